// Component editors: the verbs of a component and its double-click, by default making the
// handler of its main event.
#include "vcl/DesignEditors.h"

namespace vcl {

TComponentEditor::TComponentEditor(TComponent* component, IFormDesigner* designer)
    : FComponent(component), FDesigner(designer) {}

TComponentEditor::~TComponentEditor() = default;

void TComponentEditor::Edit() {
  if (GetVerbCount() > 0) ExecuteVerb(0);
}

void TDefaultEditor::Edit() {
  bool continueSearch = true;
  GetPropertyEditors(
      {Component()}, Designer(),
      [this, &continueSearch](std::unique_ptr<TPropertyEditor> editor) {
        if (continueSearch) EditProperty(std::move(editor), continueSearch);
      },
      tkMethods);
  std::unique_ptr<TPropertyEditor> chosen = FBest ? std::move(FBest) : std::move(FFirst);
  FBest.reset();
  FFirst.reset();
  if (chosen) chosen->Edit();
}

// OnCreate beats OnChange, which beats OnClick; without them the first event is edited.
void TDefaultEditor::EditProperty(std::unique_ptr<TPropertyEditor> editor, bool& continueSearch) {
  const std::string name = editor->GetName();
  const std::string best = FBest ? FBest->GetName() : std::string();
  const bool better = SameText(name, "OnCreate") ||
                      (!SameText(best, "OnCreate") &&
                       (SameText(name, "OnChange") || (!SameText(best, "OnChange") && SameText(name, "OnClick"))));
  if (better) {
    FBest = std::move(editor);
    continueSearch = !SameText(name, "OnCreate");
  } else if (!FFirst && dynamic_cast<TMethodProperty*>(editor.get())) {
    FFirst = std::move(editor);
  }
}

}  // namespace vcl
