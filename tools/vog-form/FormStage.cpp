#include "FormStage.h"

#include <memory>

#include "forms/WindowManager.h"
#include "raster/PngCodec.h"

namespace vogform {

using namespace vcl;

FormStage::FormStage() {
  auto desktop = std::make_unique<ScriptDesktop>();
  FDesktop = desktop.get();
  backend::ReplaceDesktop(std::move(desktop));
  Screen->DisplaysChanged();
}

void FormStage::Show(TCustomForm* form) {
  form->Show();
  Application->ProcessMessages();
  FDesktop->Wait(1);  // a timer set to 0 ms is due 1 ms later
  Application->ProcessMessages();
}

void FormStage::WriteSnapshot(TCustomForm* form, const std::string& fileName) {
  forms::TWindowRecord* window = forms::TWindowManager::Instance().Find(form->Handle());
  raster::SavePngFile(FDesktop->Snapshot(window->Native), fileName);
}

}  // namespace vogform
