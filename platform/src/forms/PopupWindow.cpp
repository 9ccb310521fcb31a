// Popup windows: frameless top-level windows above the others that show without taking the
// activation.
#include "backend.h"
#include "forms/WindowManager.h"
#include "vcl/Forms.h"

namespace vcl {

VCL_CLASS_INFO(TPopupWindow) {}

TPopupWindow::TPopupWindow(TComponent* owner) : TCustomControl(owner) {
  FControlStyle += {TControlStyleItem::csOpaque};
  SetVisible(false);
}

TPopupWindow::~TPopupWindow() = default;

void TPopupWindow::CreateHandle() {
  auto record = std::make_unique<forms::TWindowRecord>();
  record->ClassName = ClassName();
  record->Control = this;
  record->TopLevel = true;
  record->Style = WS_POPUP | (Visible() ? WS_VISIBLE : 0);
  record->ExStyle = WS_EX_TOPMOST;
  backend::WindowParams params;
  params.Bounds = {Left(), Top(), Left() + Width(), Top() + Height()};
  params.Borderless = true;
  params.Topmost = true;
  record->Native = backend::CurrentDesktop().CreateWindow(params);
  raster::Allocate(record->Surface, Width(), Height(), 32);
  record->Invalid = raster::Region(raster::Rect{0, 0, Width(), Height()});
  FHandle = forms::TWindowManager::Instance().Register(std::move(record));
}

void TPopupWindow::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  TCustomControl::SetBounds(left, top, width, height);
  if (forms::TWindowRecord* w = forms::TWindowManager::Instance().Find(FHandle)) forms::PlaceTopLevel(*w, BoundsRect());
}

// Shown, the window goes above the others without becoming the one the keys go to.
void TPopupWindow::Dispatch(TMessage& m) {
  if (m.Msg == CM_VISIBLECHANGED) {
    if (m.WParam) HandleNeeded();
    if (forms::TWindowRecord* w = forms::TWindowManager::Instance().Find(FHandle)) {
      if (m.WParam) {
        w->Style |= WS_VISIBLE;
        w->Invalid = raster::Region(raster::Rect{0, 0, Width(), Height()});
      } else {
        w->Style &= ~WS_VISIBLE;
      }
      backend::CurrentDesktop().SetVisible(w->Native, m.WParam != 0);
    }
    return;
  }
  TCustomControl::Dispatch(m);
}

}  // namespace vcl
