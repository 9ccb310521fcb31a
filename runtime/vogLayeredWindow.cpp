#include "vogLayeredWindow.h"

#include "vcl/Modules.h"

using namespace vcl;

namespace vog {

namespace {

using TSetLayeredWindowAttributes = bool (*)(HWND window, TColor key, uint8_t alpha, uint32_t flags);

TSetLayeredWindowAttributes SetLayeredWindowAttributesProc = nullptr;
bool LayeredWindowCapable = false;

// Takes the layered style off a window that has it; nothing else of the window changes.
void RemoveLayeredStyle(HWND window) {
  const uint32_t exStyle = uint32_t(GetWindowLong(window, GWL_EXSTYLE));
  if (exStyle & WS_EX_LAYERED) SetWindowLong(window, GWL_EXSTYLE, int32_t(exStyle & ~WS_EX_LAYERED));
}

}  // namespace

void vogLayeredWindowInitialization() {
  SetLayeredWindowAttributesProc = nullptr;
  LayeredWindowCapable = false;
  HMODULE user32 = LoadLibrary("user32.dll");
  if (!user32) return;
  SetLayeredWindowAttributesProc =
      reinterpret_cast<TSetLayeredWindowAttributes>(GetProcAddress(user32, "SetLayeredWindowAttributes"));
  LayeredWindowCapable = SetLayeredWindowAttributesProc != nullptr;
  // The platform's user functions stay loaded: the package links them directly as well.
  FreeLibrary(user32);
}

bool IsLayeredWindowCapablePlatform() { return LayeredWindowCapable; }

// ---------------------------------------------------------------------------------------
// TvogLayeredWindow

VCL_CLASS_INFO(TvogLayeredWindow) {
  using W = TvogLayeredWindow;
  b.QuietNotification();  // it reacts only to its window going, which it subscribes to
  b.Property("Action", &W::Action, &W::SetAction).Default(TLayeredWindowAction::lwaAlpha);
  b.Property("LayerColor", &W::LayerColor, &W::SetLayerColor).Type(ColorType()).Default(clLime);
  b.Property("LayeredWindow", &W::LayeredWindow, &W::SetLayeredWindow);
  b.Property("Active", &W::Active, &W::SetActive);
  b.Property("Opacity", &W::Opacity, &W::SetOpacity).Default(200);
}

TvogLayeredWindow::TvogLayeredWindow(TComponent* owner) : TComponent(owner) {
  FLayeredWindow = dynamic_cast<TWinControl*>(owner);
  FreeNotification(FLayeredWindow);
}

void TvogLayeredWindow::SetAction(TLayeredWindowAction value) {
  if (FAction == value || size_t(value) >= LayeredWindowActionFlags.size()) return;
  FAction = value;
  UpdateLayeredAttributes();
}

void TvogLayeredWindow::SetLayerColor(TColor value) {
  if (FLayerColor == value) return;
  FLayerColor = value;
  UpdateLayeredAttributes();
}

void TvogLayeredWindow::SetLayeredWindow(TWinControl* value) {
  if (FLayeredWindow == value) return;
  // The window left behind turns opaque again, as it would if the component became inactive:
  // a form file sets Active on the owner before its reference to the real window is resolved.
  // A window without a handle has no style to take off and gets none made for it.
  if (FActive && IsLayeredWindowCapablePlatform() && FLayeredWindow && FLayeredWindow->HandleAllocated())
    RemoveLayeredStyle(FLayeredWindow->Handle());
  // Subscribed so that a window on another form cannot go unnoticed.
  RemoveFreeNotification(FLayeredWindow);
  FLayeredWindow = value;
  FreeNotification(FLayeredWindow);
  UpdateLayeredAttributes();
}

void TvogLayeredWindow::SetActive(bool value) {
  if (!IsLayeredWindowCapablePlatform()) {
    FActive = false;
    return;
  }
  if (FActive == value) return;
  FActive = value;
  UpdateLayeredAttributes();
}

void TvogLayeredWindow::SetOpacity(uint8_t value) {
  if (FOpacity == value) return;
  FOpacity = value;
  UpdateLayeredAttributes();
}

void TvogLayeredWindow::UpdateLayeredAttributes() {
  if (!IsLayeredWindowCapablePlatform() || !FLayeredWindow) return;
  const HWND window = FLayeredWindow->Handle();
  if (!IsWindow(window)) return;
  if (!FActive) {
    RemoveLayeredStyle(window);
    return;
  }
  const uint32_t exStyle = uint32_t(GetWindowLong(window, GWL_EXSTYLE));
  if (!(exStyle & WS_EX_LAYERED)) SetWindowLong(window, GWL_EXSTYLE, int32_t(exStyle | WS_EX_LAYERED));
  SetLayeredWindowAttributesProc(window, ColorToRGB(FLayerColor), FOpacity, LayeredWindowActionFlags[size_t(FAction)]);
}

void TvogLayeredWindow::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (FLayeredWindow && component == FLayeredWindow && operation == TOperation::opRemove) FLayeredWindow = nullptr;
}

}  // namespace vog
