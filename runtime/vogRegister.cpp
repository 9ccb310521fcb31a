#include "vogRegister.h"

#include "vcl/DesignIntf.h"
#include "vogButton.h"
#include "vogButtonBox.h"
#include "vogImage.h"
#include "vogLayeredWindow.h"
#include "vogMonitorRes.h"
#include "vogScrollText.h"

namespace vog {

void Register() {
  // The pack's components in palette order.
  vcl::RegisterComponents("Solvane", {&TvogImage::StaticClass(), &TvogButton::StaticClass(), &TvogScrollText::StaticClass(),
                                      &TvogLayeredWindow::StaticClass(), &TvogMonitorRes::StaticClass(),
                                      &TvogButtonBox::StaticClass()});
}

}  // namespace vog
