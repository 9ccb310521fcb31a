// Property editors whose value is text as it is typed: strings, captions, component names,
// characters and floating-point numbers.
#include <charconv>
#include <cmath>

#include "vcl/DesignEditors.h"

namespace vcl {

bool TFloatProperty::AllEqual() {
  for (int i = 1; i < PropCount(); ++i)
    if (GetFloatValueAt(i) != GetFloatValue()) return false;
  return true;
}

// A Single shows the shortest text of its own precision, not the digits of its double.
std::string TFloatProperty::GetValue() {
  char buffer[64];
  const double value = GetFloatValue();
  auto result = GetPropType().Name == "Single" ? std::to_chars(buffer, buffer + sizeof buffer, float(value))
                                              : std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

void TFloatProperty::SetValue(const std::string& value) {
  double number = 0;
  const char* first = value.data();
  const char* last = value.data() + value.size();
  while (first < last && *first == ' ') ++first;
  while (last > first && last[-1] == ' ') --last;
  if (first < last && *first == '+') ++first;
  auto [end, error] = std::from_chars(first, last, number);
  // Form files hold finite numbers only.
  if (first == last || error != std::errc() || end != last || !std::isfinite(number))
    throw EConvertError("'" + value + "' is not a valid floating point value");
  SetFloatValue(number);
}

bool TStringProperty::AllEqual() {
  for (int i = 1; i < PropCount(); ++i)
    if (GetStrValueAt(i) != GetStrValue()) return false;
  return true;
}

std::string TStringProperty::GetValue() { return GetStrValue(); }

void TStringProperty::SetValue(const std::string& value) { SetStrValue(value); }

std::string TCharProperty::GetValue() {
  const std::string text = GetStrValue();
  const unsigned code = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
  if (code >= 33 && code <= 127) return std::string(1, char(code));
  return std::string("#").append(std::to_string(code));
}

void TCharProperty::SetValue(const std::string& value) {
  long long code = 0;
  if (value.size() == 1) {
    code = static_cast<unsigned char>(value[0]);
  } else if (value.size() > 1) {
    if (value[0] != '#') throw EPropertyError("Invalid property value");
    auto [end, error] = std::from_chars(value.data() + 1, value.data() + value.size(), code);
    if (error != std::errc() || end != value.data() + value.size())
      throw EConvertError("'" + value.substr(1) + "' is not a valid integer value");
  }
  if (code < 0 || code > 255) throw EPropertyError("Value must be between 0 and 255");
  SetStrValue(code ? std::string(1, char(code)) : std::string());
}

TPropertyAttributes TCaptionProperty::GetAttributes() {
  return {TPropertyAttribute::paMultiSelect, TPropertyAttribute::paAutoUpdate, TPropertyAttribute::paRevertable};
}

TPropertyAttributes TComponentNameProperty::GetAttributes() { return {}; }

}  // namespace vcl
