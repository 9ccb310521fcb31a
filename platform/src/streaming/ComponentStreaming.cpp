// Maps form trees onto components and back through the published properties.
#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "streaming/FormSyntax.h"
#include "vcl/Classes.h"

namespace vcl {

namespace {

using Kind = TFormValue::Kind;

// Collects what an object defines beyond its published properties.
class TDefinitionFiler : public TFiler {
 public:
  struct Definition {
    std::string Name;
    std::function<void(const TFormValue&)> Reader;
    std::function<void(const std::vector<uint8_t>&)> BinaryReader;
    std::function<TFormValue()> Writer;
    std::function<std::vector<uint8_t>()> BinaryWriter;
    bool HasData = false;
  };
  void DefineProperty(const std::string& name, std::function<void(const TFormValue&)> reader,
                      std::function<TFormValue()> writer, bool hasData) override {
    Definitions.push_back({name, std::move(reader), nullptr, std::move(writer), nullptr, hasData});
  }
  void DefineBinaryProperty(const std::string& name, std::function<void(const std::vector<uint8_t>&)> reader,
                            std::function<std::vector<uint8_t>()> writer, bool hasData) override {
    Definitions.push_back({name, nullptr, std::move(reader), nullptr, std::move(writer), hasData});
  }
  const Definition* Find(const std::string& name) const {
    for (auto& d : Definitions)
      if (SameText(d.Name, name)) return &d;
    return nullptr;
  }
  std::vector<Definition> Definitions;
};

std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : path) {
    if (c == '.') {
      parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  parts.push_back(current);
  return parts;
}

const char* KindName(Kind k) {
  switch (k) {
    case Kind::Integer: return "an integer";
    case Kind::Float: return "a number";
    case Kind::Currency: return "a currency value";
    case Kind::Ident: return "an identifier";
    case Kind::True:
    case Kind::False: return "a boolean";
    case Kind::Nil: return "nil";
    case Kind::Null: return "Null";
    case Kind::Set: return "a set";
    case Kind::String: return "a string";
    case Kind::List: return "a list";
    case Kind::Collection: return "a collection";
    case Kind::Binary: return "binary data";
  }
  return "a value";
}

[[noreturn]] void WrongKind(const TPropInfo& p, const TFormValue& v) {
  throw EReadError(std::string("Invalid property value: ") + KindName(v.kind) + " for a property of type " +
                   TypeNameOf(*p.Type));
}

// A read error that already names its line and property path; outer levels pass it on.
class ELocatedReadError : public EReadError {
 public:
  using EReadError::EReadError;
};

// Objects that a read frees itself (a collection read twice clears the items of the first)
// are forgotten at once: their pending references are dropped, and they are neither freed
// again after a failure nor told that loading ended.
// The name of a root read from a layout: a further instance of a form whose owner already
// has one of that name is called NAME_1, then NAME_2 and so on, as forms made twice from one
// resource are; a designed root keeps the name.
std::string RootName(const TComponent& root, const std::string& name) {
  const TComponent* owner = root.Owner();
  if (!owner || root.IsDesigning()) return name;
  auto taken = [&](const std::string& candidate) {
    const TComponent* existing = owner->FindComponent(candidate);
    return existing && existing != &root;
  };
  if (!taken(name)) return name;
  for (int n = 1;; ++n)
    if (!taken(name + "_" + std::to_string(n))) return name + "_" + std::to_string(n);
}

class TFormReader : private TDestructionWatch {
 public:
  TFormReader(const TReadOptions& options) : FOptions(options) {}

  TComponent* Read(const TFormObject& form, TComponent* root, TComponent* owner) {
    bool createdRoot = root == nullptr;
    try {
      if (!root) root = CreateRoot(form, owner);
      FRoot = root;
      Keep(FLoaded, root);
      root->SetLoading(true);
      root->SetStreamedAs(form.kind, form.ChildPos);
      if (!form.Name.empty()) Guard(form.Line, form.Name, [&] { root->SetName(RootName(*root, form.Name)); });
      ReadProperties(root, form.Properties, form.Name);
      for (auto& child : form.Children) ReadChild(child, root);
      ResolveReferences();
    } catch (...) {
      Cleanup(createdRoot ? root : nullptr);
      throw;
    }
    for (size_t i = 0; i < FLoaded.size(); ++i)
      if (FLoaded[i]) FLoaded[i]->Loaded();
    return root;
  }

  // Sets one property of a component of `root` at run time, as reading it would.
  void Assign(TComponent* root, TComponent* instance, const TFormProperty& property, const std::string& path) {
    FRoot = root;
    FVerb = "setting";
    Guard(property.Line, path, [&] {
      ReadProperty(instance, property, path);
      ResolveReferences();
    });
  }

 private:
  TComponent* CreateRoot(const TFormObject& form, TComponent* owner) {
    const TMetaClass* cls = GetClass(form.ClassName);
    if (!cls) throw EClassNotFound(Format("Line %d: Class %s not found", form.Line, form.ClassName.c_str()));
    return NewComponent(*cls, owner, form.Line);
  }

  TComponent* NewComponent(const TMetaClass& cls, TComponent* owner, int line) {
    if (!cls.InheritsFrom(TComponent::StaticClass()) || !cls.Factory)
      throw EReadError(Format("Line %d: Class %s is not a component that can be created", line, cls.Name.c_str()));
    return static_cast<TComponent*>(cls.Factory(owner));
  }

  void ReadChild(const TFormObject& form, TComponent* parent) {
    const TMetaClass* cls = GetClass(form.ClassName);
    if (!cls) throw EClassNotFound(Format("Line %d: Class %s not found", form.Line, form.ClassName.c_str()));
    TComponent* component = NewComponent(*cls, FRoot, form.Line);
    Keep(FCreated, component);
    Keep(FLoaded, component);
    component->SetLoading(true);
    component->SetStreamedAs(form.kind, form.ChildPos);
    std::string path = FRoot->Name().empty() ? form.Name : FRoot->Name() + "." + form.Name;
    Guard(form.Line, path, [&] {
      component->SetName(form.Name);
      component->SetParentComponent(parent);
    });
    ReadProperties(component, form.Properties, path);
    for (auto& child : form.Children) ReadChild(child, component);
  }

  template <class F>
  void Guard(int line, const std::string& path, F action) {
    try {
      action();
    } catch (const ELocatedReadError&) {
      throw;
    } catch (const EParserError&) {
      throw;
    } catch (const std::exception& e) {
      throw ELocatedReadError(Format("Line %d: Error %s %s: %s", line, FVerb, path.c_str(), e.what()));
    }
  }

  void ReadProperties(TPersistent* instance, const std::vector<TFormProperty>& properties, const std::string& path) {
    for (auto& p : properties) ReadLocated(instance, p, path.empty() ? p.Name : path + "." + p.Name);
  }

  // Reads one property, its errors naming the line and path; a value out of range is
  // skipped when the caller's handler says so.
  void ReadLocated(TPersistent* instance, const TFormProperty& property, const std::string& fullPath) {
    Guard(property.Line, fullPath, [&] {
      try {
        ReadProperty(instance, property, fullPath);
      } catch (const ERangeError& e) {
        if (!FOptions.OnValueOutOfRange || !FOptions.OnValueOutOfRange(instance, fullPath, property.Line, e.Message()))
          throw;
      }
    });
  }

  void ReadProperty(TPersistent* instance, const TFormProperty& property, const std::string& fullPath) {
    std::vector<std::string> segments = SplitPath(property.Name);
    TPersistent* target = instance;
    for (size_t i = 0; i + 1 < segments.size(); ++i) {
      const TPropInfo* p = target->ClassType().FindProperty(segments[i]);
      TPersistent* sub = nullptr;
      if (p && p->Kind() == TTypeKind::tkClass && p->GetObj) sub = dynamic_cast<TPersistent*>(p->GetObj(target));
      if (!sub) {
        Unknown(target, fullPath, property.Line);
        return;
      }
      target = sub;
    }
    const std::string& last = segments.back();
    if (const TPropInfo* p = target->ClassType().FindProperty(last)) {
      SetValue(target, *p, property.Value, fullPath);
      return;
    }
    TDefinitionFiler filer;
    target->DefineProperties(filer);
    if (const auto* d = filer.Find(last)) {
      if (d->BinaryReader) {
        if (property.Value.kind != Kind::Binary) throw EReadError("Invalid property value: binary data expected");
        d->BinaryReader(property.Value.Bytes());
      } else {
        d->Reader(property.Value);
      }
      return;
    }
    Unknown(target, fullPath, property.Line);
  }

  void Unknown(TPersistent* instance, const std::string& path, int line) {
    if (FOptions.OnPropertyNotFound && FOptions.OnPropertyNotFound(instance, path, line)) return;
    throw EReadError("Property does not exist");
  }

  void SetValue(TPersistent* instance, const TPropInfo& p, const TFormValue& v, const std::string& path) {
    const TTypeInfo& type = *p.Type;
    switch (type.Kind) {
      case TTypeKind::tkInteger: {
        if (!p.SetOrd) throw EReadError("Property is read-only");
        int64_t value = 0;
        if (v.kind == Kind::Integer) value = v.Int;
        else if (v.kind == Kind::Ident && type.IdentToInt && type.IdentToInt(v.Text(), value)) {}
        else WrongKind(p, v);
        if (value < p.MinValue || value > p.MaxValue)
          throw ERangeError(Format("Invalid property value: %lld is out of the range of %s (%lld..%lld)",
                                   (long long)value, TypeNameOf(type).c_str(), (long long)p.MinValue,
                                   (long long)p.MaxValue));
        p.SetOrd(instance, value);
        return;
      }
      case TTypeKind::tkEnumeration: {
        if (!p.SetOrd) throw EReadError("Property is read-only");
        if (v.kind != Kind::Ident) WrongKind(p, v);
        int64_t value = GetEnumValue(type, v.Text());
        if (value < 0) throw EReadError("Invalid property value: " + v.Text() + " is not a " + type.Name);
        p.SetOrd(instance, value);
        return;
      }
      case TTypeKind::tkBool:
        if (!p.SetOrd) throw EReadError("Property is read-only");
        if (v.kind != Kind::True && v.kind != Kind::False) WrongKind(p, v);
        p.SetOrd(instance, v.kind == Kind::True ? 1 : 0);
        return;
      case TTypeKind::tkSet: {
        if (!p.SetOrd) throw EReadError("Property is read-only");
        if (v.kind != Kind::Set) WrongKind(p, v);
        uint64_t bits = 0;
        for (auto& name : v.Names()) {
          int64_t e = GetEnumValue(*type.ElementType, name);
          if (e < 0 || e >= 64) throw EReadError("Invalid property value: " + name + " is not a " + type.ElementType->Name);
          bits |= uint64_t(1) << e;
        }
        p.SetOrd(instance, int64_t(bits));
        return;
      }
      case TTypeKind::tkFloat:
        if (!p.SetFloat) throw EReadError("Property is read-only");
        if (v.kind == Kind::Float) p.SetFloat(instance, v.Float);
        else if (v.kind == Kind::Currency) p.SetFloat(instance, formfile::CurrencyToDouble(v.Int));
        else if (v.kind == Kind::Integer) p.SetFloat(instance, double(v.Int));
        else WrongKind(p, v);
        return;
      case TTypeKind::tkString:
        if (!p.SetStr) throw EReadError("Property is read-only");
        if (v.kind != Kind::String) WrongKind(p, v);
        p.SetStr(instance, v.Text());
        return;
      case TTypeKind::tkMethod: SetMethod(instance, p, v); return;
      case TTypeKind::tkClass: SetObject(instance, p, v, path); return;
    }
  }

  void SetMethod(TPersistent* instance, const TPropInfo& p, const TFormValue& v) {
    if (v.kind == Kind::Nil) {
      p.SetMethod(instance, TMethod{});
      return;
    }
    if (v.kind != Kind::Ident) WrongKind(p, v);
    const TMethodInfo* m = FRoot->ClassType().FindMethod(v.Text());
    if (!m) {
      auto* component = dynamic_cast<TComponent*>(instance);
      if (FOptions.OnMethodNotFound && FOptions.OnMethodNotFound(component, p.Name, v.Text(), v.Line)) return;
      throw EReadError("Method " + v.Text() + " not found in " + FRoot->ClassName());
    }
    if (m->Signature != p.Type->Signature)
      throw EReadError("Method " + v.Text() + " does not fit an event of type " + p.Type->Name);
    p.SetMethod(instance, m->Make(FRoot));
  }

  void SetObject(TPersistent* instance, const TPropInfo& p, const TFormValue& v, const std::string& path) {
    const TMetaClass* cls = p.Type->ClassType();
    if (cls->InheritsFrom(TCollection::StaticClass())) {
      if (v.kind != Kind::Collection) WrongKind(p, v);
      auto* collection = static_cast<TCollection*>(p.GetObj(instance));
      if (!collection) throw EReadError("Collection is not assigned");
      ReadCollection(collection, v, path);
      return;
    }
    if (cls->InheritsFrom(TComponent::StaticClass())) {
      if (!p.SetObj) throw EReadError("Property is read-only");
      if (v.kind == Kind::Nil) {
        p.SetObj(instance, nullptr);
        return;
      }
      if (v.kind != Kind::Ident) WrongKind(p, v);
      if (FIndexed) FFixupPlaces.emplace(instance, FFixups.size());
      FFixups.push_back({instance, &p, v.Text(), v.Line, path});
      return;
    }
    WrongKind(p, v);
  }

  void ReadCollection(TCollection* collection, const TFormValue& v, const std::string& path) {
    collection->BeginUpdate();
    try {
      if (!v.CollectionItems().empty()) collection->Clear();
      int index = 0;
      for (auto& item : v.CollectionItems()) {
        TCollectionItem* created = collection->Add();
        std::string itemPath = path + "[" + IntToStr(index++) + "]";
        for (auto& p : item.Properties) ReadLocated(created, p, itemPath + "." + p.Name);
      }
    } catch (...) {
      collection->EndUpdate();
      throw;
    }
    collection->EndUpdate();
  }

  TComponent* FindReference(const std::string& reference) const {
    std::vector<std::string> segments = SplitPath(reference);
    TComponent* current = nullptr;
    for (size_t i = 0; i < segments.size(); ++i) {
      const std::string& s = segments[i];
      if (i == 0) {
        if (SameText(s, "Owner") || (!FRoot->Name().empty() && SameText(s, FRoot->Name()))) current = FRoot;
        else current = FRoot->FindComponent(s);
      } else {
        current = current ? current->FindComponent(s) : nullptr;
      }
      if (!current) return nullptr;
    }
    return current;
  }

  void ResolveReferences() {
    for (auto& f : FFixups) {
      if (!f.Instance) continue;
      std::string where = f.Path;
      Guard(f.Line, where, [&] {
        TComponent* target = FindReference(f.Reference);
        if (!target) throw EReadError("Unresolved reference to " + f.Reference);
        if (!target->InheritsFrom(*f.Property->Type->ClassType()))
          throw EReadError(f.Reference + " is a " + target->ClassName() + ", not a " + TypeNameOf(*f.Property->Type));
        f.Property->SetObj(f.Instance, target);
      });
    }
  }

  void Cleanup(TComponent* createdRoot) {
    if (createdRoot) {
      createdRoot->Free();
      return;
    }
    while (!FCreated.empty()) {
      TComponent* created = FCreated.back();
      FCreated.pop_back();
      if (created) created->Free();
    }
    if (FRoot) FRoot->SetLoading(false);
  }

  // Compared as addresses: the object is no longer a whole component (single inheritance
  // keeps a component at the address of its persistent part).
  void Destroyed(const TPersistent* object) override {
    if (!FIndexed) IndexPlaces();
    const void* address = object;
    auto [first, last] = FFixupPlaces.equal_range(address);
    for (auto it = first; it != last; ++it) FFixups[it->second].Instance = nullptr;
    FFixupPlaces.erase(first, last);
    auto it = FPlaces.find(address);
    if (it == FPlaces.end()) return;
    Forget(FCreated, it->second.Created, address);
    Forget(FLoaded, it->second.Loaded, address);
    FPlaces.erase(it);
  }

  void Keep(std::vector<TComponent*>& list, TComponent* component) {
    if (FIndexed) Place(list, list.size(), component);
    list.push_back(component);
  }

  void Place(const std::vector<TComponent*>& list, size_t index, const TComponent* component) {
    Places& places = FPlaces[static_cast<const void*>(component)];
    (&list == &FCreated ? places.Created : places.Loaded) = index;
  }

  // Cleanup pops FCreated as it frees, so a place may lie past the end or hold another.
  static void Forget(std::vector<TComponent*>& list, size_t index, const void* address) {
    if (index < list.size() && static_cast<const void*>(list[index]) == address) list[index] = nullptr;
  }

  // Indexes what the read keeps by address when the first object goes during it: a read that
  // frees nothing pays nothing, and one that frees many (a failed read's cleanup) stays linear.
  void IndexPlaces() {
    FIndexed = true;
    for (auto* list : {&FCreated, &FLoaded})
      for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i]) Place(*list, i, (*list)[i]);
    for (size_t i = 0; i < FFixups.size(); ++i)
      if (FFixups[i].Instance) FFixupPlaces.emplace(FFixups[i].Instance, i);
  }

  struct Places {
    size_t Created = SIZE_MAX;
    size_t Loaded = SIZE_MAX;
  };

  struct Fixup {
    TPersistent* Instance;
    const TPropInfo* Property;
    std::string Reference;
    int Line;
    std::string Path;
  };

  const TReadOptions& FOptions;
  const char* FVerb = "reading";
  TComponent* FRoot = nullptr;
  std::vector<TComponent*> FCreated;
  std::vector<TComponent*> FLoaded;
  std::vector<Fixup> FFixups;
  bool FIndexed = false;
  std::unordered_map<const void*, Places> FPlaces;
  std::unordered_multimap<const void*, size_t> FFixupPlaces;
};

// ---------------------------------------------------------------------------------------

class TFormWriter {
 public:
  TFormWriter(const TComponent* root, const TWriteOptions& options) : FRoot(root), FOptions(options) {}

  TFormObject Write() { return WriteObject(FRoot); }

 private:
  TFormObject WriteObject(const TComponent* component) {
    TFormObject object;
    object.kind = component->StreamedKind();
    object.ChildPos = component->StreamedChildPos();
    object.Name = component->Name();
    object.ClassName = component->ClassName();
    WriteProperties(component, "", object.Properties);
    component->GetChildren([&](TComponent* child) { object.Children.push_back(WriteObject(child)); },
                           const_cast<TComponent*>(FRoot));
    return object;
  }

  static TFormProperty Make(const std::string& name, TFormValue value) {
    TFormProperty p;
    p.Name = name;
    p.Value = std::move(value);
    return p;
  }
  static TFormValue Value(Kind kind) {
    TFormValue v;
    v.kind = kind;
    return v;
  }

  void WriteProperties(const TPersistent* instance, const std::string& prefix, std::vector<TFormProperty>& out) {
    for (auto& holder : instance->ClassType().Properties) {
      const TPropInfo& p = *holder;
      if (!p.IsStored(instance)) continue;
      WriteProperty(instance, p, prefix, out);
    }
    TDefinitionFiler filer;
    const_cast<TPersistent*>(instance)->DefineProperties(filer);
    for (auto& d : filer.Definitions) {
      if (!d.HasData) continue;
      if (d.BinaryWriter) {
        TFormValue v = Value(Kind::Binary);
        v.Bytes() = d.BinaryWriter();
        out.push_back(Make(prefix + d.Name, std::move(v)));
      } else if (d.Writer) {
        out.push_back(Make(prefix + d.Name, d.Writer()));
      }
    }
  }

  void WriteProperty(const TPersistent* instance, const TPropInfo& p, const std::string& prefix,
                     std::vector<TFormProperty>& out) {
    const TTypeInfo& type = *p.Type;
    const std::string name = prefix + p.Name;
    switch (type.Kind) {
      case TTypeKind::tkInteger:
      case TTypeKind::tkEnumeration:
      case TTypeKind::tkBool:
      case TTypeKind::tkSet: {
        if (!p.GetOrd || !p.SetOrd) return;
        int64_t value = p.GetOrd(instance);
        if (p.HasDefault && value == p.Default) return;
        out.push_back(Make(name, OrdinalValue(type, value)));
        return;
      }
      case TTypeKind::tkFloat: {
        if (!p.GetFloat || !p.SetFloat) return;
        double value = p.GetFloat(instance);
        if (value == 0) return;
        TFormValue v = Value(Kind::Float);
        v.Float = value;
        out.push_back(Make(name, std::move(v)));
        return;
      }
      case TTypeKind::tkString: {
        if (!p.GetStr || !p.SetStr) return;
        std::string value = p.GetStr(instance);
        if (value.empty() && !p.StoresEmpty) return;
        TFormValue v = Value(Kind::String);
        v.Text() = std::move(value);
        out.push_back(Make(name, std::move(v)));
        return;
      }
      case TTypeKind::tkMethod: {
        if (!p.GetMethod) return;
        TMethod m = p.GetMethod(instance);
        const TMethodInfo* info = FRoot->ClassType().FindMethodOf(m, FRoot);
        std::string methodName = info ? info->Name : (m && FOptions.MethodName ? FOptions.MethodName(m) : "");
        if (methodName.empty()) return;
        TFormValue v = Value(Kind::Ident);
        v.Text() = methodName;
        out.push_back(Make(name, std::move(v)));
        return;
      }
      case TTypeKind::tkClass: WriteObjectProperty(instance, p, name, out); return;
    }
  }

  static TFormValue OrdinalValue(const TTypeInfo& type, int64_t value) {
    switch (type.Kind) {
      case TTypeKind::tkBool: return Value(value ? Kind::True : Kind::False);
      case TTypeKind::tkEnumeration: {
        TFormValue v = Value(Kind::Ident);
        v.Text() = GetEnumName(type, value);
        return v;
      }
      case TTypeKind::tkSet: {
        TFormValue v = Value(Kind::Set);
        const TTypeInfo& element = *type.ElementType;
        for (size_t i = 0; i < element.EnumNames.size() && i < 64; ++i)
          if (uint64_t(value) & (uint64_t(1) << i)) v.Names().push_back(element.EnumNames[i]);
        return v;
      }
      default: {
        std::string ident;
        if (type.IntToIdent && type.IntToIdent(value, ident)) {
          TFormValue v = Value(Kind::Ident);
          v.Text() = ident;
          return v;
        }
        TFormValue v = Value(Kind::Integer);
        v.Int = value;
        return v;
      }
    }
  }

  void WriteObjectProperty(const TPersistent* instance, const TPropInfo& p, const std::string& name,
                           std::vector<TFormProperty>& out) {
    if (!p.GetObj) return;
    TObject* object = p.GetObj(instance);
    const TMetaClass* cls = p.Type->ClassType();
    if (cls->InheritsFrom(TCollection::StaticClass())) {
      auto* collection = static_cast<TCollection*>(object);
      if (!collection) return;
      TFormValue v = Value(Kind::Collection);
      for (int i = 0; i < collection->Count(); ++i) {
        TFormValue::CollectionItem item;
        WriteProperties(collection->Items(i), "", item.Properties);
        v.CollectionItems().push_back(std::move(item));
      }
      out.push_back(Make(name, std::move(v)));
      return;
    }
    if (cls->InheritsFrom(TComponent::StaticClass())) {
      auto* component = static_cast<TComponent*>(object);
      if (!component || !p.SetObj) return;
      std::string reference = ReferenceName(component);
      if (reference.empty()) return;
      TFormValue v = Value(Kind::Ident);
      v.Text() = reference;
      out.push_back(Make(name, std::move(v)));
      return;
    }
    if (auto* sub = dynamic_cast<const TPersistent*>(object)) WriteProperties(sub, name + ".", out);
  }

  // The name a reference is written under: the root itself is "Owner", a component of the
  // root its name, a component of another root the path up its owner chain.
  std::string ReferenceName(const TComponent* component) const {
    if (component == FRoot) return "Owner";
    if (component->Name().empty()) return "";
    if (component->Owner() == FRoot) return component->Name();
    std::string path = component->Name();
    for (const TComponent* c = component->Owner(); c; c = c->Owner()) {
      if (c->Name().empty()) break;
      path = c->Name() + "." + path;
      if (!c->Owner() || c->Owner()->Owner() == nullptr) break;
    }
    return path;
  }

  const TComponent* FRoot;
  const TWriteOptions& FOptions;
};

}  // namespace

TComponent* ReadComponent(const TFormObject& form, TComponent* root, TComponent* owner, const TReadOptions& options) {
  TPictureBudget pictures(options.PictureBudget);  // for every picture the form holds
  TFormReader reader(options);
  return reader.Read(form, root, owner);
}

TComponent* ReadComponentFile(const std::string& fileName, TComponent* root, TComponent* owner,
                              const TReadOptions& options) {
  return ReadComponent(ParseForm(ReadFileBytes(fileName), options.Binary), root, owner, options);
}

// The component a property path starts with: the root by its name, then components owned
// along the path for as long as a segment is no property of the component reached.
static TComponent* PathComponent(TComponent* root, const std::vector<std::string>& segments, size_t& used) {
  TComponent* component = nullptr;
  if (!root->Name().empty() && SameText(segments[0], root->Name())) component = root;
  else component = root->FindComponent(segments[0]);
  if (!component) return nullptr;
  used = 1;
  while (used + 1 < segments.size() && !component->ClassType().FindProperty(segments[used])) {
    TComponent* owned = component->FindComponent(segments[used]);
    if (!owned) break;
    component = owned;
    ++used;
  }
  return component;
}

void SetPropertyFromText(TComponent* root, const std::string& path, const std::string& valueText, int line) {
  std::vector<std::string> segments = SplitPath(path);
  size_t used = 0;
  TComponent* component = PathComponent(root, segments, used);
  if (!component)
    throw EReadError(Format("Line %d: Error setting %s: Component %s not found", line, path.c_str(), segments[0].c_str()));
  if (used == segments.size())
    throw EReadError(Format("Line %d: Error setting %s: Property name expected", line, path.c_str()));
  TFormProperty property;
  property.Line = line;
  property.Value = ParseFormValue(valueText, line);
  for (size_t i = used; i < segments.size(); ++i) property.Name += (i > used ? "." : "") + segments[i];
  TReadOptions options;
  TFormReader(options).Assign(root, component, property, path);
}

TFormObject WriteComponent(const TComponent* root, const TWriteOptions& options) {
  return TFormWriter(root, options).Write();
}

std::string ComponentToText(const TComponent* root) { return WriteFormText(WriteComponent(root)); }

}  // namespace vcl
