// The base of property editors: the edited instances, typed access to their property, and the
// default behaviour of the Object Inspector's row.
#include "vcl/DesignEditors.h"

namespace vcl {

TPropertyEditor::TPropertyEditor(IFormDesigner* designer, int propCount)
    : FDesigner(designer), FPropList(size_t(std::max(propCount, 1))) {}

TPropertyEditor::~TPropertyEditor() = default;

void TPropertyEditor::SetPropEntry(int index, TPersistent* instance, const TPropInfo* propInfo) {
  FPropList.at(size_t(index)) = {instance, propInfo};
}

TPersistent* TPropertyEditor::GetComponent(int index) const { return FPropList.at(size_t(index)).Instance; }

const TTypeInfo& TPropertyEditor::GetPropType() const { return *GetPropInfo().Type; }

std::string TPropertyEditor::GetName() { return GetPropInfo().Name; }

TPropertyAttributes TPropertyEditor::GetAttributes() {
  return {TPropertyAttribute::paMultiSelect, TPropertyAttribute::paRevertable};
}

bool TPropertyEditor::AllEqual() { return PropCount() == 1; }

std::string TPropertyEditor::GetValue() { return "(Unknown)"; }

void TPropertyEditor::Edit() {
  if (!GetAttributes().Contains(TPropertyAttribute::paValueList)) return;
  std::vector<std::string> values;
  GetValues([&values](const std::string& value) { values.push_back(value); });
  if (values.empty()) return;
  const std::string current = GetValue();
  size_t next = 0;
  for (size_t i = 0; i < values.size(); ++i)
    if (SameText(values[i], current)) next = (i + 1) % values.size();
  SetValue(values[next]);
}

void TPropertyEditor::Revert() {
  for (const TInstProp& entry : FPropList) FDesigner->Revert(entry.Instance, *entry.PropInfo);
}

void TPropertyEditor::Modified() {
  if (FDesigner) FDesigner->Modified();
}

namespace {

[[noreturn]] void ReadOnlyProperty(const TPropInfo& prop) {
  throw EPropertyError("Property " + prop.Name + " is read only");
}

}  // namespace

// Writes every instance, then reports one change.
template <class Write>
void TPropertyEditor::WriteEach(Write write) {
  for (const TInstProp& entry : FPropList) write(*entry.Instance, *entry.PropInfo);
  Modified();
}

int64_t TPropertyEditor::GetOrdValueAt(int index) const {
  const TInstProp& e = FPropList.at(size_t(index));
  return e.PropInfo->GetOrd ? e.PropInfo->GetOrd(e.Instance) : 0;
}

void TPropertyEditor::SetOrdValue(int64_t value) {
  for (int i = 0; i < PropCount(); ++i) SetOrdValueAt(i, value);
  Modified();
}

void TPropertyEditor::SetOrdValueAt(int index, int64_t value) {
  const TInstProp& e = FPropList.at(size_t(index));
  if (!e.PropInfo->SetOrd) ReadOnlyProperty(*e.PropInfo);
  e.PropInfo->SetOrd(e.Instance, value);
}

double TPropertyEditor::GetFloatValueAt(int index) const {
  const TInstProp& e = FPropList.at(size_t(index));
  return e.PropInfo->GetFloat ? e.PropInfo->GetFloat(e.Instance) : 0.0;
}

void TPropertyEditor::SetFloatValue(double value) {
  WriteEach([value](TPersistent& instance, const TPropInfo& prop) {
    if (!prop.SetFloat) ReadOnlyProperty(prop);
    prop.SetFloat(&instance, value);
  });
}

std::string TPropertyEditor::GetStrValueAt(int index) const {
  const TInstProp& e = FPropList.at(size_t(index));
  return e.PropInfo->GetStr ? e.PropInfo->GetStr(e.Instance) : std::string();
}

void TPropertyEditor::SetStrValue(const std::string& value) {
  WriteEach([&value](TPersistent& instance, const TPropInfo& prop) {
    if (!prop.SetStr) ReadOnlyProperty(prop);
    prop.SetStr(&instance, value);
  });
}

TMethod TPropertyEditor::GetMethodValueAt(int index) const {
  const TInstProp& e = FPropList.at(size_t(index));
  return e.PropInfo->GetMethod ? e.PropInfo->GetMethod(e.Instance) : TMethod{};
}

void TPropertyEditor::SetMethodValue(const TMethod& value) {
  WriteEach([&value](TPersistent& instance, const TPropInfo& prop) {
    if (!prop.SetMethod) ReadOnlyProperty(prop);
    prop.SetMethod(&instance, value);
  });
}

TObject* TPropertyEditor::GetObjValueAt(int index) const {
  const TInstProp& e = FPropList.at(size_t(index));
  return e.PropInfo->GetObj ? e.PropInfo->GetObj(e.Instance) : nullptr;
}

void TPropertyEditor::SetObjValue(TObject* value) {
  WriteEach([value](TPersistent& instance, const TPropInfo& prop) {
    if (!prop.SetObj) ReadOnlyProperty(prop);
    prop.SetObj(&instance, value);
  });
}

}  // namespace vcl
