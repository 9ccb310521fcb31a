#include "ScriptExpect.h"

#include <vector>

#include "vcl/FormFile.h"
#include "vcl/Forms.h"
#include "vcl/SysUtils.h"
#include "vcl/TypInfo.h"

namespace vogform {

using namespace vcl;

namespace {

[[noreturn]] void Fail(int line, const std::string& message) {
  throw EInvalidOperation(Format("Line %d: %s", line, message.c_str()));
}

std::string IntegerText(const TTypeInfo& type, int64_t value) {
  std::string ident;
  if (type.IntToIdent && type.IntToIdent(value, ident)) return ident;
  return std::to_string(value);
}

// The property's value as a form file writes it; empty for a kind that has no such text.
std::string ActualText(const TObject* instance, const TPropInfo& p) {
  switch (p.Kind()) {
    case TTypeKind::tkInteger: return IntegerText(*p.Type, p.GetOrd(instance));
    case TTypeKind::tkEnumeration: return GetEnumName(*p.Type, p.GetOrd(instance));
    case TTypeKind::tkBool: return p.GetOrd(instance) ? "True" : "False";
    case TTypeKind::tkSet: return SetToString(*p.Type, uint64_t(p.GetOrd(instance)));
    case TTypeKind::tkFloat: return EventArgumentText(p.GetFloat(instance));
    case TTypeKind::tkString: return FormStringLiteral(p.GetStr(instance));
    case TTypeKind::tkClass: {
      const TObject* object = p.GetObj(instance);
      if (!object) return "nil";
      return dynamic_cast<const TComponent*>(object) ? EventArgumentText(object) : "";
    }
    case TTypeKind::tkMethod: return "";
  }
  return "";
}

// The expected value written the same way for a property of the type, so that clRed and 255,
// or [b, a] and [a, b], compare equal.
std::string ExpectedText(const TTypeInfo& type, const TFormValue& value, int line) {
  using Kind = TFormValue::Kind;
  switch (value.kind) {
    case Kind::String: return FormStringLiteral(value.Text());
    case Kind::Integer: return type.Kind == TTypeKind::tkFloat ? EventArgumentText(double(value.Int)) : IntegerText(type, value.Int);
    case Kind::Float: return EventArgumentText(value.Float);
    case Kind::True: return "True";
    case Kind::False: return "False";
    case Kind::Nil: return "nil";
    case Kind::Ident: {
      int64_t number = 0;
      if (type.Kind == TTypeKind::tkInteger && type.IdentToInt && type.IdentToInt(value.Text(), number))
        return IntegerText(type, number);
      return value.Text();
    }
    case Kind::Set: {
      std::string names;
      for (const std::string& name : value.Names()) names += (names.empty() ? "" : ", ") + name;
      try {
        return SetToString(type, StringToSet(type, "[" + names + "]"));
      } catch (const EConvertError& e) {
        Fail(line, e.what());
      }
    }
    default: Fail(line, "A value expect can compare expected");
  }
}

}  // namespace

void ExpectProperty(const ScriptTargets& targets, const std::string& path, const std::string& valueText, int line) {
  std::vector<std::string> segments;
  for (size_t start = 0;;) {
    const size_t dot = path.find('.', start);
    segments.push_back(path.substr(start, dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  // The component is the longest leading part of the path that names one; the rest are
  // properties, each but the last holding an object.
  TComponent* component = nullptr;
  size_t used = segments.size();
  while (!component && --used > 0) {
    std::string prefix = segments[0];
    for (size_t i = 1; i < used; ++i) prefix += "." + segments[i];
    component = targets.Find(prefix);
  }
  if (!component) Fail(line, "Component of " + path + " not found");
  TObject* instance = component;
  const TPropInfo* property = nullptr;
  for (size_t i = used; i < segments.size(); ++i) {
    if (i > used && (property->Kind() != TTypeKind::tkClass || !(instance = property->GetObj(instance))))
      Fail(line, path + ": " + segments[i - 1] + " holds no properties");
    property = GetPropInfo(instance, segments[i]);
    if (!property) Fail(line, path + ": " + instance->ClassName() + " has no property " + segments[i]);
  }
  const std::string actual = ActualText(instance, *property);
  if (actual.empty()) Fail(line, path + " has no value a script can compare");
  const std::string expected = ExpectedText(*property->Type, ParseFormValue(valueText, line), line);
  const bool same = property->Kind() == TTypeKind::tkString ? actual == expected : SameText(actual, expected);
  if (!same) Fail(line, path + " is " + actual + ", not " + expected);
}

void ExpectHint(const std::vector<std::string>& texts, int line) {
  const THintWindow* window = Application->HintWindow();
  const std::string shown = window ? "the hint " + FormStringLiteral(window->Caption()) : "no hint";
  const std::string expected = texts.empty() ? "no hint" : "the hint " + FormStringLiteral(texts[0]);
  if (shown != expected) Fail(line, "Expected " + expected + ", but " + shown + " shows");
}

}  // namespace vogform
