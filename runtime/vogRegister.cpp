#include "vogRegister.h"

#include "vcl/DesignIntf.h"
#include "vogButton.h"
#include "vogButtonBox.h"
#include "vogLayeredWindow.h"
#include "vogMonitorRes.h"
#include "vogScrollText.h"

namespace vog {

void Register() {
  // The pack's components in palette order: TvogImage, TvogButton, TvogScrollText,
  // TvogLayeredWindow, TvogMonitorRes, TvogButtonBox — those built so far.
  vcl::RegisterComponents("Solvane", {&TvogButton::StaticClass(), &TvogScrollText::StaticClass(),
                                      &TvogLayeredWindow::StaticClass(), &TvogMonitorRes::StaticClass(),
                                      &TvogButtonBox::StaticClass()});
}

}  // namespace vog
