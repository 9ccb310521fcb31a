#include "vogRegisterPE.h"

#include "vcl/DesignIntf.h"
#include "vogButton.h"
#include "vogCompBase.h"
#include "vogImage.h"
#include "vogLayeredWindow.h"
#include "vogMonitorRes.h"
#include "vogScrollText.h"

namespace vog::pe {

using namespace vcl;

void Register() {
  const TComponentEditorClass about = ComponentEditorClass<TvogDefaultEditor>();
  RegisterComponentEditor(TvogButton::StaticClass(), about);
  RegisterComponentEditor(TvogImage::StaticClass(), about);
  RegisterComponentEditor(TvogMonitorRes::StaticClass(), about);
  RegisterComponentEditor(TvogScrollText::StaticClass(), about);
  RegisterComponentEditor(TvogLayeredWindow::StaticClass(), about);
  // Every file name of every component, the pack's or not, while the package is loaded.
  RegisterPropertyEditor(StringType("TFileName"), nullptr, "", PropertyEditorClass<TvogFileNameProperty>());
}

}  // namespace vog::pe
