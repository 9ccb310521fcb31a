#include "vogCompBase.h"

#include "vcl/Dialogs.h"
#include "vogAbout.h"

namespace vog {

using namespace vcl;

void TvogDefaultEditor::ExecuteVerb(int index) {
  if (index != 0) return;
  UseAndFree(new TfrmvogAbout(nullptr), [](TfrmvogAbout& about) { about.ShowModal(); });
}

std::string TvogDefaultEditor::GetVerb(int index) { return index == 0 ? "&About" : std::string(); }

int TvogDefaultEditor::GetVerbCount() { return 1; }

void TvogFileNameProperty::Edit() {
  UseAndFree(new TOpenDialog(nullptr), [this](TOpenDialog& dialog) {
    dialog.SetFileName(GetValue());
    dialog.SetFilter("Wav Files *.WAV|*.wav|All files (*.*)|*.*");
    dialog.SetDefaultExt("*.wav");
    dialog.SetOptions(dialog.Options() + TOpenOptions{TOpenOption::ofPathMustExist, TOpenOption::ofFileMustExist,
                                                      TOpenOption::ofNoDereferenceLinks});
    if (dialog.Execute()) SetValue(dialog.FileName());
  });
}

TPropertyAttributes TvogFileNameProperty::GetAttributes() {
  return {TPropertyAttribute::paDialog, TPropertyAttribute::paRevertable};
}

}  // namespace vog
