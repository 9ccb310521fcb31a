#include "vogRegisterPE.h"

#include "vcl/DesignIntf.h"
#include "vogButton.h"
#include "vogButtonBoxPE.h"
#include "vogCompBase.h"
#include "vogDialPE.h"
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
  RegisterComponentEditor(TvogButtonBox::StaticClass(), ComponentEditorClass<TvogButtonBoxComponentEditor>());
  const TPropertyEditorClass buttons = PropertyEditorClass<TvogButtonBoxEditor>();
  RegisterPropertyEditor(TypeInfoFor<TvogButtonCollection*>(), &TvogButtonBox::StaticClass(), "", buttons);
  RegisterPropertyEditor(TypeInfoFor<TvogButtonCollection*>(), &TvogButtonItem::StaticClass(), "", buttons);
  RegisterPropertyEditor(TypeInfoFor<TvogDial*>(), nullptr, "", PropertyEditorClass<TvogDialEditor>());
  // Every file name of every component, the pack's or not, while the package is loaded.
  RegisterPropertyEditor(StringType("TFileName"), nullptr, "", PropertyEditorClass<TvogFileNameProperty>());
}

}  // namespace vog::pe
