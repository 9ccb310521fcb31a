// Property editors of ordinal values: integers within their type's bounds, integers with
// identifiers (colours, cursors), enumerations, sets and their elements.
#include <cctype>
#include <charconv>

#include "vcl/DesignEditors.h"
#include "vcl/Dialogs.h"

namespace vcl {

namespace {

[[noreturn]] void InvalidValue() { throw EPropertyError("Invalid property value"); }

std::string Trimmed(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
  return text.substr(first, last - first);
}

// Decimal or $hex text as the language reads it; a hex value written in 32 bits stands for
// the negative number of a 32-bit signed property ($80000005 is a system colour).
int64_t ParseInteger(const std::string& text, const TPropInfo& prop) {
  const std::string t = Trimmed(text);
  const bool hex = !t.empty() && t[0] == '$';
  const char* first = t.data() + (hex ? 1 : 0);
  const char* last = t.data() + t.size();
  bool negative = !hex && first < last && *first == '-';
  if (negative || (!hex && first < last && *first == '+')) ++first;
  uint64_t magnitude = 0;
  auto [end, error] = std::from_chars(first, last, magnitude, hex ? 16 : 10);
  if (first == last || error != std::errc() || end != last || magnitude > uint64_t(INT64_MAX) + (negative ? 1 : 0))
    throw EConvertError("'" + text + "' is not a valid integer value");
  int64_t value = negative ? int64_t(0 - magnitude) : int64_t(magnitude);
  if (hex && value > prop.MaxValue && value <= int64_t(UINT32_MAX) && prop.MinValue == INT32_MIN)
    value -= int64_t(1) << 32;
  return value;
}

}  // namespace

bool TOrdinalProperty::AllEqual() {
  for (int i = 1; i < PropCount(); ++i)
    if (GetOrdValueAt(i) != GetOrdValue()) return false;
  return true;
}

std::string TIntegerProperty::GetValue() { return IntToStr(GetOrdValue()); }

void TIntegerProperty::SetValue(const std::string& value) { SetInRange(ParseInteger(value, GetPropInfo())); }

// Within the subrange of the property's type and the range of its C++ type.
void TIntegerProperty::SetInRange(int64_t value) {
  const TPropInfo& prop = GetPropInfo();
  const int64_t lowest = std::max(prop.MinValue, GetPropType().MinValue);
  const int64_t highest = std::min(prop.MaxValue, GetPropType().MaxValue);
  if (value < lowest || value > highest)
    throw EPropertyError(Format("Value must be between %lld and %lld", (long long)lowest, (long long)highest));
  SetOrdValue(value);
}

TPropertyAttributes TIdentIntegerProperty::GetAttributes() {
  return {TPropertyAttribute::paMultiSelect, TPropertyAttribute::paValueList, TPropertyAttribute::paRevertable};
}

std::string TIdentIntegerProperty::GetValue() {
  std::string ident;
  if (GetPropType().IntToIdent && GetPropType().IntToIdent(GetOrdValue(), ident)) return ident;
  return NumberText(GetOrdValue());
}

std::string TIdentIntegerProperty::NumberText(int64_t value) { return IntToStr(value); }

void TIdentIntegerProperty::GetValues(const TGetStrProc& proc) {
  for (const std::string& name : GetPropType().IdentNames) proc(name);
}

void TIdentIntegerProperty::SetValue(const std::string& value) {
  int64_t number = 0;
  if (GetPropType().IdentToInt && GetPropType().IdentToInt(Trimmed(value), number))
    SetOrdValue(number);
  else
    TIntegerProperty::SetValue(value);
}

std::string TColorProperty::NumberText(int64_t value) { return Format("$%.8X", unsigned(uint32_t(value))); }

TPropertyAttributes TColorProperty::GetAttributes() {
  return TIdentIntegerProperty::GetAttributes() + TPropertyAttributes{TPropertyAttribute::paDialog};
}

void TColorProperty::Edit() {
  TColorDialog dialog(nullptr);
  dialog.SetColor(TColor(GetOrdValue()));
  if (dialog.Execute()) SetOrdValue(dialog.Color());
}

TPropertyAttributes TCursorProperty::GetAttributes() {
  return TIdentIntegerProperty::GetAttributes() + TPropertyAttributes{TPropertyAttribute::paSortList};
}

// ---------------------------------------------------------------------------------------
// Enumerations

TPropertyAttributes TEnumProperty::GetAttributes() {
  return {TPropertyAttribute::paMultiSelect, TPropertyAttribute::paValueList, TPropertyAttribute::paSortList,
          TPropertyAttribute::paRevertable};
}

std::string TEnumProperty::GetValue() { return GetEnumName(GetPropType(), GetOrdValue()); }

void TEnumProperty::GetValues(const TGetStrProc& proc) {
  if (GetPropType().Kind == TTypeKind::tkBool) {
    proc("False");
    proc("True");
    return;
  }
  for (const std::string& name : GetPropType().EnumNames) proc(name);
}

void TEnumProperty::SetValue(const std::string& value) {
  const int64_t ordinal = GetEnumValue(GetPropType(), Trimmed(value));
  if (ordinal < 0) InvalidValue();
  SetOrdValue(ordinal);
}

// ---------------------------------------------------------------------------------------
// Sets

TPropertyAttributes TSetProperty::GetAttributes() {
  return {TPropertyAttribute::paMultiSelect, TPropertyAttribute::paSubProperties, TPropertyAttribute::paReadOnly,
          TPropertyAttribute::paRevertable};
}

std::string TSetProperty::GetValue() {
  const std::vector<std::string>& names = GetPropType().ElementType->EnumNames;
  const uint64_t bits = uint64_t(GetOrdValue());
  std::string text;
  for (size_t i = 0; i < names.size() && i < 64; ++i)
    if (bits & (uint64_t(1) << i)) text += (text.empty() ? "" : ",") + names[i];
  return "[" + text + "]";
}

void TSetProperty::GetProperties(const TGetPropEditProc& proc) {
  const size_t count = std::min<size_t>(GetPropType().ElementType->EnumNames.size(), 64);
  for (size_t element = 0; element < count; ++element) {
    auto editor = std::make_unique<TSetElementProperty>(Designer(), PropCount(), int(element));
    for (int i = 0; i < PropCount(); ++i) editor->SetPropEntry(i, GetComponent(i), PropList()[size_t(i)].PropInfo);
    proc(std::move(editor));
  }
}

void TSetProperty::SetValue(const std::string& value) {
  uint64_t bits = 0;
  try {
    bits = StringToSet(GetPropType(), value);
  } catch (const EConvertError&) {
    InvalidValue();
  }
  SetOrdValue(int64_t(bits));
}

TSetElementProperty::TSetElementProperty(IFormDesigner* designer, int propCount, int element)
    : TPropertyEditor(designer, propCount), FElement(element) {}

bool TSetElementProperty::AllEqual() {
  const bool first = (uint64_t(GetOrdValue()) & Bit()) != 0;
  for (int i = 1; i < PropCount(); ++i)
    if (((uint64_t(GetOrdValueAt(i)) & Bit()) != 0) != first) return false;
  return true;
}

TPropertyAttributes TSetElementProperty::GetAttributes() {
  return {TPropertyAttribute::paMultiSelect, TPropertyAttribute::paValueList, TPropertyAttribute::paSortList};
}

std::string TSetElementProperty::GetName() { return GetPropType().ElementType->EnumNames[size_t(FElement)]; }

std::string TSetElementProperty::GetValue() { return (uint64_t(GetOrdValue()) & Bit()) ? "True" : "False"; }

void TSetElementProperty::GetValues(const TGetStrProc& proc) {
  proc("False");
  proc("True");
}

// Each instance keeps its other elements.
void TSetElementProperty::SetValue(const std::string& value) {
  const int64_t on = GetEnumValue(BooleanType(), Trimmed(value));
  if (on < 0) InvalidValue();
  for (int i = 0; i < PropCount(); ++i) {
    const uint64_t bits = uint64_t(GetOrdValueAt(i));
    SetOrdValueAt(i, int64_t(on ? bits | Bit() : bits & ~Bit()));
  }
  Modified();
}

}  // namespace vcl
