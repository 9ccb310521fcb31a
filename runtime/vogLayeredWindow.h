// The layered window component: makes one windowed control, normally its form, translucent
// or colour-keyed through the system's layered windows, applying every change at once, in
// the designer too. Where the system lacks layered windows it does nothing.
#pragma once

#include <array>
#include <cstdint>

#include "vcl/Classes.h"
#include "vcl/Controls.h"
#include "vcl/Graphics.h"
#include "vcl/TypInfo.h"
#include "vcl/Windows.h"

namespace vog {

VCL_ENUM(TLayeredWindowAction, uint8_t, lwaColorKey, lwaAlpha, lwaColorKeyAlpha)

/// The system flags of each action, by ordinal.
inline constexpr std::array<uint32_t, 3> LayeredWindowActionFlags = {vcl::LWA_COLORKEY, vcl::LWA_ALPHA,
                                                                      vcl::LWA_COLORKEY | vcl::LWA_ALPHA};

/// The module's start-up: looks the system function up. The package runs it once when it
/// loads; running it again looks the function up again.
void vogLayeredWindowInitialization();
/// True when the start-up found SetLayeredWindowAttributes.
bool IsLayeredWindowCapablePlatform();

/// Makes its form translucent or colour-keyed where the desktop supports layered windows.
class TvogLayeredWindow : public vcl::TComponent {
  VCL_CLASS(TvogLayeredWindow, vcl::TComponent)
 public:
  /// Works on the owner when it is a windowed control; applies nothing yet.
  explicit TvogLayeredWindow(vcl::TComponent* owner);

  TLayeredWindowAction Action() const { return FAction; }
  void SetAction(TLayeredWindowAction value);
  vcl::TColor LayerColor() const { return FLayerColor; }
  void SetLayerColor(vcl::TColor value);
  vcl::TWinControl* LayeredWindow() const { return FLayeredWindow; }
  /// While active, the new window becomes layered and the one left behind opaque.
  void SetLayeredWindow(vcl::TWinControl* value);
  /// Stays False on a platform without layered windows.
  bool Active() const { return FActive; }
  void SetActive(bool value);
  uint8_t Opacity() const { return FOpacity; }
  void SetOpacity(uint8_t value);

  /// Makes the window layered with the current attributes, or takes the layered style off it.
  void UpdateLayeredAttributes();

 protected:
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

 private:
  TLayeredWindowAction FAction = TLayeredWindowAction::lwaAlpha;
  vcl::TColor FLayerColor = vcl::clLime;
  vcl::TWinControl* FLayeredWindow = nullptr;
  bool FActive = false;
  uint8_t FOpacity = 200;
};

}  // namespace vog
