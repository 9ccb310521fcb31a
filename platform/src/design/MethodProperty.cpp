// The event property editor: handlers by name, made and renamed through the designer.
#include "vcl/DesignEditors.h"

namespace vcl {

bool TMethodProperty::AllEqual() {
  for (int i = 1; i < PropCount(); ++i)
    if (!(GetMethodValueAt(i) == GetMethodValue())) return false;
  return true;
}

TPropertyAttributes TMethodProperty::GetAttributes() {
  return {TPropertyAttribute::paMultiSelect, TPropertyAttribute::paValueList, TPropertyAttribute::paSortList,
          TPropertyAttribute::paRevertable};
}

std::string TMethodProperty::GetValue() { return Designer()->GetMethodName(GetMethodValue()); }

void TMethodProperty::GetValues(const TGetStrProc& proc) { Designer()->GetMethods(GetPropType(), proc); }

// A new name for the assigned handler renames it (every event bound to it follows); the name
// of another handler, or any name when none is assigned, assigns that one, made if needed.
void TMethodProperty::SetValue(const std::string& value) {
  if (!value.empty() && !IsValidIdent(value)) throw EPropertyError("Invalid property value");
  const std::string current = GetValue();
  if (!current.empty() && !value.empty() && (SameText(current, value) || !Designer()->MethodExists(value))) {
    if (current == value) return;
    Designer()->RenameMethod(current, value);
    Modified();
    return;
  }
  const bool made = !value.empty() && !Designer()->MethodExists(value);
  SetMethodValue(Designer()->CreateMethod(value, GetPropType()));
  if (made) Designer()->ShowMethod(value);
}

// Setting a new handler shows it already.
void TMethodProperty::Edit() {
  const std::string current = GetValue();
  if (!current.empty()) return Designer()->ShowMethod(current);
  const std::string base = GetFormMethodName();
  std::string name = base;
  for (int n = 1; Designer()->MethodExists(name); ++n) name = base + IntToStr(n);
  SetValue(name);
}

std::string TMethodProperty::GetFormMethodName() {
  TPersistent* instance = GetComponent(0);
  std::string name;
  if (instance == Designer()->GetRoot()) {
    name = Designer()->GetRootClassName();
    if (!name.empty() && (name[0] == 'T' || name[0] == 't')) name.erase(0, 1);
  } else {
    for (char c : Designer()->GetObjectName(instance))
      if (c != '.' && c != '[' && c != ']') name += c;
  }
  if (name.empty()) throw EPropertyError("Cannot create a method for an unnamed component");
  return name + GetTrimmedEventName();
}

std::string TMethodProperty::GetTrimmedEventName() {
  std::string name = GetName();
  if (name.size() > 2 && SameText(name.substr(0, 2), "On")) name.erase(0, 2);
  return name;
}

}  // namespace vcl
