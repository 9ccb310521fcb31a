// The picture property editor and its window: a copy of the picture to load, save or clear,
// given to every edited picture on OK.
#include "forms/DialogForms.h"
#include "vcl/DesignEditors.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"

namespace vcl {

// "Picture Editor": the copy shown in "Preview", with "LoadButton", "SaveButton" and
// "ClearButton" below it, above OK and Cancel.
class TPictureEditorForm : public TForm {
  VCL_CLASS(TPictureEditorForm, TForm)
 public:
  explicit TPictureEditorForm(const TPicture& picture) : TForm(nullptr), FPicture(std::make_unique<TPicture>()) {
    const TDialogButtons buttons = MakeDialogForm(*this, "Picture Editor", 330, 290);
    auto* frame = new TPanel(this);
    frame->SetParent(this);
    frame->SetBevelOuter(TPanelBevel::bvLowered);
    frame->SetColor(clWindow);
    frame->SetBounds(8, 8, ClientWidth() - 16, buttons.Top - 49);
    FPreview = new TImage(this);
    FPreview->SetName("Preview");
    FPreview->SetParent(frame);
    FPreview->SetAlign(TAlign::alClient);
    FPreview->SetCenter(true);
    FPreview->SetProportional(true);
    const int row = buttons.Top - 33;
    AddFormButton(*this, "LoadButton", "&Load...", 8, row)->OnClick = [this](TObject*) { Load(); };
    AddFormButton(*this, "SaveButton", "&Save...", 88, row)->OnClick = [this](TObject*) { Save(); };
    AddFormButton(*this, "ClearButton", "&Clear", 168, row)->OnClick = [this](TObject*) { ShowPicture(nullptr); };
    ShowPicture(&picture);
  }
  const TPicture& Picture() const { return *FPicture; }

 private:
  void ShowPicture(const TPicture* picture) {
    if (picture) FPicture->Assign(picture);
    else FPicture->SetGraphic(nullptr);
    FPreview->SetPicture(FPicture.get());
  }
  void Load() {
    TOpenPictureDialog dialog(nullptr);
    if (!dialog.Execute()) return;
    TPicture loaded;
    loaded.LoadFromFile(dialog.FileName());
    ShowPicture(&loaded);
  }
  void Save() {
    if (!FPicture->Graphic() || FPicture->Graphic()->Empty()) return;
    TSavePictureDialog dialog(nullptr);
    dialog.SetOptions(dialog.Options() + TOpenOptions{TOpenOption::ofOverwritePrompt});
    if (dialog.Execute()) FPicture->SaveToFile(dialog.FileName());
  }

  std::unique_ptr<TPicture> FPicture;
  TImage* FPreview;
};

VCL_CLASS_INFO(TPictureEditorForm) {}

TPropertyAttributes TPictureProperty::GetAttributes() { return {TPropertyAttribute::paDialog}; }

std::string TPictureProperty::GetValue() {
  auto* picture = dynamic_cast<TPicture*>(GetObjValue());
  TGraphic* graphic = picture ? picture->Graphic() : nullptr;
  return graphic && !graphic->Empty() ? ObjectValueText(graphic->ClassName()) : "(None)";
}

void TPictureProperty::Edit() {
  auto* picture = dynamic_cast<TPicture*>(GetObjValue());
  if (!picture) return;
  auto* form = new TPictureEditorForm(*picture);
  RunDialogForm(form, [this, form] {
    for (int i = 0; i < PropCount(); ++i)
      if (auto* target = dynamic_cast<TPicture*>(GetObjValueAt(i))) target->Assign(&form->Picture());
    Modified();
  });
}

void TPictureProperty::SetValue(const std::string& value) {
  if (!value.empty()) throw EPropertyError("Invalid property value");
  for (int i = 0; i < PropCount(); ++i)
    if (auto* target = dynamic_cast<TPicture*>(GetObjValueAt(i))) target->SetGraphic(nullptr);
  Modified();
}

}  // namespace vcl
