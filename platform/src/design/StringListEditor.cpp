// The string-list property editor and its window: the lines in a memo, given to every edited
// list on OK.
#include "forms/DialogForms.h"
#include "vcl/DesignEditors.h"

namespace vcl {

// "String List Editor": the lines in "Memo", above OK and Cancel.
class TStringListEditorForm : public TForm {
  VCL_CLASS(TStringListEditorForm, TForm)
 public:
  explicit TStringListEditorForm(const TStrings& lines) : TForm(nullptr) {
    const TDialogButtons buttons = MakeDialogForm(*this, "String List Editor", 420, 300);
    FMemo = new TMemo(this);
    FMemo->SetName("Memo");
    FMemo->SetParent(this);
    FMemo->SetBounds(8, 8, ClientWidth() - 16, buttons.Top - 16);
    FMemo->SetAnchors({TAnchorKind::akLeft, TAnchorKind::akTop, TAnchorKind::akRight, TAnchorKind::akBottom});
    FMemo->SetWordWrap(false);
    FMemo->SetScrollBars(TScrollStyle::ssBoth);
    FMemo->Lines()->Assign(&lines);
    SetActiveControl(FMemo);
  }
  TMemo* Memo() const { return FMemo; }

 private:
  TMemo* FMemo;
};

VCL_CLASS_INFO(TStringListEditorForm) {}

TPropertyAttributes TStringsProperty::GetAttributes() {
  return {TPropertyAttribute::paMultiSelect, TPropertyAttribute::paDialog, TPropertyAttribute::paReadOnly};
}

void TStringsProperty::Edit() {
  auto* lines = dynamic_cast<TStrings*>(GetObjValue());
  if (!lines) return;
  auto* form = new TStringListEditorForm(*lines);
  RunDialogForm(form, [this, form] {
    const TStrings& edited = *form->Memo()->Lines();
    std::vector<std::string> result;
    for (int i = 0; i < edited.Count(); ++i) result.push_back(edited.Strings(i));
    for (int i = 0; i < PropCount(); ++i)
      if (auto* target = dynamic_cast<TStrings*>(GetObjValueAt(i))) target->SetLines(result);
    Modified();
  });
}

}  // namespace vcl
