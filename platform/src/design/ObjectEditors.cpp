// Property editors of object-valued properties: sub-objects with their own properties,
// fonts, references to other components, and collections.
#include "vcl/DesignEditors.h"
#include "vcl/Dialogs.h"

namespace vcl {

TPropertyAttributes TClassProperty::GetAttributes() {
  return {TPropertyAttribute::paMultiSelect, TPropertyAttribute::paSubProperties, TPropertyAttribute::paReadOnly};
}

std::string ObjectValueText(const std::string& className) {
  return std::string("(").append(className).append(")");
}

std::string TClassProperty::GetValue() { return ObjectValueText(TypeNameOf(GetPropType())); }

void TClassProperty::GetProperties(const TGetPropEditProc& proc) {
  TDesignerSelections objects;
  for (int i = 0; i < PropCount(); ++i) {
    auto* object = dynamic_cast<TPersistent*>(GetObjValueAt(i));
    if (!object) return;
    objects.push_back(object);
  }
  GetPropertyEditors(objects, Designer(), proc, tkProperties);
}

TPropertyAttributes TFontProperty::GetAttributes() {
  return TClassProperty::GetAttributes() + TPropertyAttributes{TPropertyAttribute::paDialog};
}

void TFontProperty::Edit() {
  auto* font = dynamic_cast<TFont*>(GetObjValue());
  if (!font) return;
  TFontDialog dialog(nullptr);
  dialog.SetFont(font);
  if (!dialog.Execute()) return;
  for (int i = 0; i < PropCount(); ++i)
    if (auto* target = dynamic_cast<TFont*>(GetObjValueAt(i))) target->Assign(dialog.Font());
  Modified();
}

bool TComponentProperty::AllEqual() {
  for (int i = 1; i < PropCount(); ++i)
    if (GetObjValueAt(i) != GetObjValue()) return false;
  return true;
}

TPropertyAttributes TComponentProperty::GetAttributes() {
  return {TPropertyAttribute::paMultiSelect, TPropertyAttribute::paValueList, TPropertyAttribute::paSortList,
          TPropertyAttribute::paRevertable};
}

std::string TComponentProperty::GetValue() {
  auto* component = dynamic_cast<TComponent*>(GetObjValue());
  return component ? Designer()->GetComponentName(component) : std::string();
}

void TComponentProperty::GetValues(const TGetStrProc& proc) {
  Designer()->GetComponentNames(*GetPropType().ClassType(), proc);
}

void TComponentProperty::SetValue(const std::string& value) {
  if (value.empty()) return SetObjValue(nullptr);
  TComponent* component = Designer()->GetComponent(value);
  if (!component || !component->InheritsFrom(*GetPropType().ClassType())) throw EPropertyError("Invalid property value");
  SetObjValue(component);
}

TPropertyAttributes TCollectionProperty::GetAttributes() {
  return {TPropertyAttribute::paDialog, TPropertyAttribute::paReadOnly};
}

void TCollectionProperty::Edit() {
  auto* collection = dynamic_cast<TCollection*>(GetObjValue());
  if (collection) Designer()->ShowCollectionEditor(GetComponent(0), collection, GetName());
}

}  // namespace vcl
