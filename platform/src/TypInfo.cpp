#include "vcl/TypInfo.h"

#include <charconv>
#include <map>
#include <mutex>

#include "vcl/Classes.h"

namespace vcl {

static std::vector<std::string> SplitNames(const char* text) {
  std::vector<std::string> names;
  std::string current;
  for (const char* p = text; *p; ++p) {
    if (*p == ',') {
      names.push_back(current);
      current.clear();
    } else if (*p == '=') {
      // Explicit values are not used by streamed enumerations; keep the name only.
      while (p[1] && p[1] != ',') ++p;
    } else if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '"') {
      current += *p;
    }
  }
  if (!current.empty()) names.push_back(current);
  return names;
}

TTypeInfo MakeEnumTypeInfo(const char* name, const char* members) {
  TTypeInfo t;
  t.Name = name;
  t.Kind = TTypeKind::tkEnumeration;
  t.EnumNames = SplitNames(members);
  return t;
}

TTypeInfo MakeEventTypeInfo(const char* name, const char* paramNames, const std::type_info* signature) {
  TTypeInfo t;
  t.Name = name;
  t.Kind = TTypeKind::tkMethod;
  t.ParamNames = SplitNames(paramNames);
  t.Signature = signature;
  return t;
}

std::string GetEnumName(const TTypeInfo& type, int64_t value) {
  if (type.Kind == TTypeKind::tkBool) return value ? "True" : "False";
  if (value < 0 || value >= int64_t(type.EnumNames.size())) return IntToStr(value);
  return type.EnumNames[size_t(value)];
}

int64_t GetEnumValue(const TTypeInfo& type, const std::string& name) {
  if (type.Kind == TTypeKind::tkBool) {
    if (SameText(name, "True")) return 1;
    if (SameText(name, "False")) return 0;
    return -1;
  }
  for (size_t i = 0; i < type.EnumNames.size(); ++i)
    if (SameText(type.EnumNames[i], name)) return int64_t(i);
  return -1;
}

std::string SetToString(const TTypeInfo& setType, uint64_t bits, bool brackets) {
  std::string text;
  const TTypeInfo& element = *setType.ElementType;
  for (size_t i = 0; i < element.EnumNames.size() && i < 64; ++i) {
    if (!(bits & (uint64_t(1) << i))) continue;
    if (!text.empty()) text += ", ";
    text += element.EnumNames[i];
  }
  return brackets ? "[" + text + "]" : text;
}

uint64_t StringToSet(const TTypeInfo& setType, const std::string& text) {
  uint64_t bits = 0;
  std::string name;
  auto flush = [&] {
    if (name.empty()) return;
    int64_t v = GetEnumValue(*setType.ElementType, name);
    if (v < 0) throw EConvertError("Invalid set element: " + name);
    bits |= uint64_t(1) << v;
    name.clear();
  };
  for (char c : text) {
    if (c == '[' || c == ']' || c == ',' || c == ' ' || c == '\t') flush();
    else name += c;
  }
  flush();
  return bits;
}

// Named plain types live for the whole process; looked up by name so that every property
// of, say, type TCaption shares one description.
static const TTypeInfo& NamedType(TTypeKind kind, const char* name) {
  static std::mutex mutex;
  static std::map<std::pair<int, std::string>, std::unique_ptr<TTypeInfo>> types;
  std::lock_guard<std::mutex> lock(mutex);
  auto& slot = types[{int(kind), name}];
  if (!slot) {
    slot = std::make_unique<TTypeInfo>();
    slot->Name = name;
    slot->Kind = kind;
  }
  return *slot;
}

const TTypeInfo& IntegerType(const char* name) { return NamedType(TTypeKind::tkInteger, name); }
const TTypeInfo& BooleanType() { return NamedType(TTypeKind::tkBool, "Boolean"); }
const TTypeInfo& FloatType(const char* name) { return NamedType(TTypeKind::tkFloat, name); }
const TTypeInfo& StringType(const char* name) { return NamedType(TTypeKind::tkString, name); }

const TTypeInfo& IdentIntegerType(const char* name, std::function<bool(const std::string&, int64_t&)> identToInt,
                                  std::function<bool(int64_t, std::string&)> intToIdent,
                                  std::vector<std::string> identNames) {
  TTypeInfo& t = const_cast<TTypeInfo&>(NamedType(TTypeKind::tkInteger, name));
  if (!t.IdentToInt) {
    t.IdentToInt = std::move(identToInt);
    t.IntToIdent = std::move(intToIdent);
    t.IdentNames = std::move(identNames);
  }
  return t;
}

const TTypeInfo& SubrangeType(const char* name, int64_t minValue, int64_t maxValue) {
  TTypeInfo& t = const_cast<TTypeInfo&>(NamedType(TTypeKind::tkInteger, name));
  if (t.MinValue == INT64_MIN && t.MaxValue == INT64_MAX) {
    t.MinValue = minValue;
    t.MaxValue = maxValue;
  }
  return t;
}

std::string TypeNameOf(const TTypeInfo& type) {
  if (type.Kind == TTypeKind::tkClass && type.Name.empty() && type.ClassRef) return type.ClassRef().Name;
  return type.Name;
}

std::string EventArgumentText(const TObject* object) {
  if (!object) return "nil";
  auto* component = dynamic_cast<const TComponent*>(object);
  if (component && !component->Name().empty()) return component->Name();
  return object->ClassName();
}

std::string EventArgumentText(double value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string EventArgumentText(char character) {
  auto code = static_cast<unsigned char>(character);
  if (code < 0x80) return FormStringLiteral(std::string(1, character));
  std::string text = "#";
  text += std::to_string(code);
  return text;
}

bool TPropInfo::IsReadOnly() const {
  return !SetOrd && !SetFloat && !SetStr && !SetObj && !SetMethod;
}

bool TMetaClass::InheritsFrom(const TMetaClass& other) const {
  for (const TMetaClass* c = this; c; c = c->Parent)
    if (c == &other) return true;
  return false;
}

const TPropInfo* TMetaClass::FindProperty(const std::string& name) const {
  for (auto& p : Properties)
    if (SameText(p->Name, name)) return p.get();
  return nullptr;
}

const TMethodInfo* TMetaClass::FindMethod(const std::string& name) const {
  for (const TMetaClass* c = this; c; c = c->Parent)
    for (auto& m : c->Methods)
      if (SameText(m.Name, name)) return &m;
  return nullptr;
}

const TMethodInfo* TMetaClass::FindMethodOf(const TMethod& handler, const TObject* instance) const {
  if (!handler) return nullptr;
  for (const TMetaClass* c = this; c; c = c->Parent)
    for (auto& m : c->Methods)
      if (m.Code == handler.Code && m.Signature == handler.Signature &&
          handler.Data == m.Make(const_cast<TObject*>(instance)).Data)
        return &m;
  return nullptr;
}

const TPropInfo* GetPropInfo(const TObject* instance, const std::string& name) {
  return instance ? instance->ClassType().FindProperty(name) : nullptr;
}

}  // namespace vcl
