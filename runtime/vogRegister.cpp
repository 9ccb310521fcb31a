#include "vogRegister.h"

#include "vcl/DesignIntf.h"
#include "vogButton.h"

namespace vog {

void Register() {
  // The pack's components in palette order: TvogImage, TvogButton, TvogScrollText,
  // TvogLayeredWindow, TvogMonitorRes, TvogButtonBox — those built so far.
  vcl::RegisterComponents("Solvane", {&TvogButton::StaticClass()});
}

}  // namespace vog
