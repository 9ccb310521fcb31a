#include "FormDesigner.h"

#include <algorithm>

#include "vcl/Controls.h"

namespace vogdesigner {

using namespace vcl;

FormDesigner::FormDesigner(TComponent* root, Report report) : FRoot(root), FReport(std::move(report)), FSelection{root} {}

void FormDesigner::SetRoot(TComponent* root) {
  FRoot = root;
  FSelection = {root};
  FModified = false;
  for (Observer* observer : std::vector<Observer*>(FObservers)) observer->SelectionChanged();
}

// The tool first (a palette drop), then the surface.
bool FormDesigner::IsDesignMsg(TControl* sender, TMessage& message) {
  return (Tool && Tool(sender, message)) || (FSurface && FSurface->IsDesignMsg(sender, message));
}

void FormDesigner::PaintGrid() {
  if (FSurface) FSurface->PaintGrid();
}

void FormDesigner::Modified() {
  SetModified(true);
  FReport("modified");
  for (Observer* observer : std::vector<Observer*>(FObservers)) observer->DesignModified();
}

void FormDesigner::RemoveObserver(Observer* observer) { std::erase(FObservers, observer); }

void FormDesigner::SetModified(bool value) {
  FModified = value;
  if (OnModifiedChange) OnModifiedChange();
}

namespace {

// Whether the object is the component or lies inside it (a collection item of its property).
bool IsPartOf(TPersistent* object, const TComponent* component) {
  for (TPersistent* p = object; p; p = p->GetOwner())
    if (p == component) return true;
  return false;
}

}  // namespace

void FormDesigner::Notification(TComponent* component, TOperation operation) {
  if (operation != TOperation::opRemove) return;
  auto gone = std::remove_if(FSelection.begin(), FSelection.end(),
                             [component](TPersistent* selected) { return IsPartOf(selected, component); });
  if (gone == FSelection.end()) return;
  FSelection.erase(gone, FSelection.end());
  if (FSelection.empty()) FSelection.push_back(FRoot);
  ReportSelection();
}

void FormDesigner::SelectComponent(TPersistent* instance) { SetSelections({instance ? instance : FRoot}); }

void FormDesigner::SetSelections(const TDesignerSelections& selections) {
  FSelection = selections.empty() ? TDesignerSelections{FRoot} : selections;
  ReportSelection();
}

void FormDesigner::ReportSelection() {
  std::string names;
  for (TPersistent* selected : FSelection) names += (names.empty() ? "" : ", ") + GetObjectName(selected);
  FReport("selected " + names);
  for (Observer* observer : std::vector<Observer*>(FObservers)) observer->SelectionChanged();
}

TComponent* FormDesigner::CreateComponent(const TMetaClass& componentClass, TComponent* parent, int left, int top,
                                          int width, int height) {
  if (!componentClass.InheritsFrom(TComponent::StaticClass()) || !componentClass.Factory)
    throw EInvalidOperation("Cannot create a component of class " + componentClass.Name);
  auto* component = static_cast<TComponent*>(componentClass.Factory(FRoot));
  try {
    component->SetName(UniqueName(componentClass.Name));
    component->SetDesigning(true);
    if (auto* control = dynamic_cast<TControl*>(component)) {
      if (auto* container = dynamic_cast<TWinControl*>(parent)) control->SetParent(container);
      control->SetBounds(left, top, width > 0 ? width : control->Width(), height > 0 ? height : control->Height());
    }
  } catch (...) {
    component->Free();
    throw;
  }
  SelectComponent(component);
  Modified();
  return component;
}

void FormDesigner::DeleteComponent(TComponent* component) {
  Notification(component, TOperation::opRemove);
  component->Free();
}

void FormDesigner::ShowMethod(const std::string& name) { FReport("show method " + name); }

void FormDesigner::ShowCollectionEditor(TPersistent* instance, TCollection*, const std::string& propertyName) {
  FReport("collection editor " + GetObjectName(instance) + "." + propertyName);
}

}  // namespace vogdesigner
