// The registrations of property and component editors, the choice of the editor for a
// property or a component, and the editors of a selection.
#include <algorithm>
#include <tuple>

#include "vcl/Controls.h"
#include "vcl/DesignEditors.h"
#include "vcl/Graphics.h"

namespace vcl {

namespace {

struct TPropertyRegistration {
  const TTypeInfo* Type;
  const TMetaClass* ComponentClass;
  std::string PropertyName;
  TPropertyEditorClass Editor;
  HMODULE Module;
};

struct TComponentRegistration {
  const TMetaClass* ComponentClass;
  TComponentEditorClass Editor;
  HMODULE Module;
};

struct TEditorRegistry {
  std::vector<TPropertyRegistration> Properties;
  std::vector<TComponentRegistration> Components;
};

void RegisterStandardEditors(TEditorRegistry& registry);

// Kept for the whole process: packages unregister while the process ends, after ordinary
// statics may be gone. The platform's own editors come first, so that any package's win.
TEditorRegistry& Registry() {
  static TEditorRegistry* registry = [] {
    auto* r = new TEditorRegistry();
    RegisterStandardEditors(*r);
    return r;
  }();
  return *registry;
}

HMODULE PlatformModule() { return ModuleOfAddress(reinterpret_cast<const void*>(&PlatformModule)); }

void AddPropertyEditor(TEditorRegistry& registry, const TTypeInfo& type, const TMetaClass* componentClass,
                       const std::string& propertyName, const TPropertyEditorClass& editor, HMODULE module) {
  registry.Properties.push_back({&type, componentClass, propertyName, editor, module});
}

void RegisterStandardEditors(TEditorRegistry& r) {
  const HMODULE platform = PlatformModule();
  AddPropertyEditor(r, ColorType(), nullptr, "", PropertyEditorClass<TColorProperty>(), platform);
  AddPropertyEditor(r, CursorType(), nullptr, "", PropertyEditorClass<TCursorProperty>(), platform);
  AddPropertyEditor(r, CaptionType(), nullptr, "", PropertyEditorClass<TCaptionProperty>(), platform);
  AddPropertyEditor(r, StringType("Char"), nullptr, "", PropertyEditorClass<TCharProperty>(), platform);
  AddPropertyEditor(r, StringType("TComponentName"), &TComponent::StaticClass(), "Name",
                    PropertyEditorClass<TComponentNameProperty>(), platform);
  AddPropertyEditor(r, TypeInfoFor<TComponent*>(), nullptr, "", PropertyEditorClass<TComponentProperty>(), platform);
  AddPropertyEditor(r, TypeInfoFor<TCollection*>(), nullptr, "", PropertyEditorClass<TCollectionProperty>(),
                    platform);
  AddPropertyEditor(r, TypeInfoFor<TStrings*>(), nullptr, "", PropertyEditorClass<TStringsProperty>(), platform);
  AddPropertyEditor(r, TypeInfoFor<TFont*>(), nullptr, "", PropertyEditorClass<TFontProperty>(), platform);
  AddPropertyEditor(r, TypeInfoFor<TPicture*>(), nullptr, "", PropertyEditorClass<TPictureProperty>(), platform);
}

int Depth(const TMetaClass* cls) {
  int depth = 0;
  for (; cls && cls->Parent; cls = cls->Parent) ++depth;
  return depth;
}

bool IsClassType(const TTypeInfo& type) { return type.Kind == TTypeKind::tkClass && type.ClassRef; }

// Type descriptions may be repeated in each library that names a type; they stand for the
// same type when kind and name agree.
bool SameType(const TTypeInfo& a, const TTypeInfo& b) {
  if (&a == &b) return true;
  if (IsClassType(a) && IsClassType(b)) return a.ClassType() == b.ClassType();
  return a.Kind == b.Kind && TypeNameOf(a) == TypeNameOf(b);
}

bool TypeMatches(const TTypeInfo& registered, const TTypeInfo& property) {
  if (IsClassType(registered) && IsClassType(property))
    return property.ClassType()->InheritsFrom(*registered.ClassType());
  return SameType(registered, property);
}

// How specific a matching registration is; the greater wins.
auto Specificity(const TPropertyRegistration& r) {
  return std::make_tuple(r.ComponentClass != nullptr, !r.PropertyName.empty(),
                         r.ComponentClass ? Depth(r.ComponentClass) : -1,
                         IsClassType(*r.Type) ? Depth(r.Type->ClassType()) : 0);
}

// The editor of a property no registration names: one per kind of type.
const TPropertyEditorClass* StandardEditorClass(const TTypeInfo& type) {
  static const TPropertyEditorClass integer = PropertyEditorClass<TIntegerProperty>();
  static const TPropertyEditorClass identInteger = PropertyEditorClass<TIdentIntegerProperty>();
  static const TPropertyEditorClass enumeration = PropertyEditorClass<TEnumProperty>();
  static const TPropertyEditorClass set = PropertyEditorClass<TSetProperty>();
  static const TPropertyEditorClass floating = PropertyEditorClass<TFloatProperty>();
  static const TPropertyEditorClass string = PropertyEditorClass<TStringProperty>();
  static const TPropertyEditorClass object = PropertyEditorClass<TClassProperty>();
  static const TPropertyEditorClass method = PropertyEditorClass<TMethodProperty>();
  switch (type.Kind) {
    case TTypeKind::tkInteger: return type.IntToIdent ? &identInteger : &integer;
    case TTypeKind::tkEnumeration:
    case TTypeKind::tkBool: return &enumeration;
    case TTypeKind::tkSet: return &set;
    case TTypeKind::tkFloat: return &floating;
    case TTypeKind::tkString: return &string;
    case TTypeKind::tkClass: return &object;
    case TTypeKind::tkMethod: return &method;
  }
  return nullptr;
}

}  // namespace

bool TPropertyEditorClass::operator==(const TPropertyEditorClass& other) const {
  return Type && other.Type ? *Type == *other.Type : Type == other.Type;
}

bool TComponentEditorClass::operator==(const TComponentEditorClass& other) const {
  return Type && other.Type ? *Type == *other.Type : Type == other.Type;
}

TPropertyEditorClass HiddenProperty() { return {}; }

// Both take the module of their caller, the package whose Register runs.
void RegisterPropertyEditor(const TTypeInfo& propertyType, const TMetaClass* componentClass,
                            const std::string& propertyName, const TPropertyEditorClass& editorClass) {
  HMODULE module = ModuleOfAddress(__builtin_return_address(0));
  AddPropertyEditor(Registry(), propertyType, componentClass, propertyName, editorClass, module);
}

void RegisterComponentEditor(const TMetaClass& componentClass, const TComponentEditorClass& editorClass) {
  HMODULE module = ModuleOfAddress(__builtin_return_address(0));
  Registry().Components.push_back({&componentClass, editorClass, module});
}

void UnregisterModuleEditors(HMODULE module) {
  TEditorRegistry& r = Registry();
  std::erase_if(r.Properties, [module](const TPropertyRegistration& p) { return p.Module == module; });
  std::erase_if(r.Components, [module](const TComponentRegistration& c) { return c.Module == module; });
}

const TPropertyEditorClass* GetEditorClass(const TPropInfo& propInfo, const TPersistent& instance) {
  const TPropertyRegistration* best = nullptr;
  for (const TPropertyRegistration& r : Registry().Properties) {
    if (!TypeMatches(*r.Type, *propInfo.Type)) continue;
    if (r.ComponentClass && !instance.InheritsFrom(*r.ComponentClass)) continue;
    if (!r.PropertyName.empty() && !SameText(r.PropertyName, propInfo.Name)) continue;
    if (!best || Specificity(r) >= Specificity(*best)) best = &r;
  }
  return best ? &best->Editor : StandardEditorClass(*propInfo.Type);
}

void GetPropertyEditors(const TDesignerSelections& selection, IFormDesigner* designer, const TGetPropEditProc& proc,
                        TTypeKinds filter) {
  if (selection.empty() || std::find(selection.begin(), selection.end(), nullptr) != selection.end()) return;
  const TPersistent& first = *selection.front();
  for (const auto& prop : first.ClassType().Properties) {
    if (!filter.Contains(prop->Kind())) continue;
    const TPropertyEditorClass* editorClass = GetEditorClass(*prop, first);
    if (!editorClass || !editorClass->Create) continue;
    std::vector<const TPropInfo*> props{prop.get()};
    for (size_t i = 1; i < selection.size(); ++i) {
      const TPropInfo* other = selection[i]->ClassType().FindProperty(prop->Name);
      if (!other || !SameType(*other->Type, *prop->Type)) break;
      const TPropertyEditorClass* otherClass = GetEditorClass(*other, *selection[i]);
      if (!otherClass || !(*otherClass == *editorClass)) break;
      props.push_back(other);
    }
    if (props.size() != selection.size()) continue;
    std::unique_ptr<TPropertyEditor> editor = editorClass->Create(designer, int(selection.size()));
    if (!editor) continue;
    for (size_t i = 0; i < selection.size(); ++i) editor->SetPropEntry(int(i), selection[i], props[i]);
    editor->Initialize();
    if (selection.size() > 1 && !editor->GetAttributes().Contains(TPropertyAttribute::paMultiSelect)) continue;
    proc(std::move(editor));
  }
}

std::unique_ptr<TComponentEditor> GetComponentEditor(TComponent* component, IFormDesigner* designer) {
  const TComponentRegistration* best = nullptr;
  for (const TComponentRegistration& r : Registry().Components)
    if (component->InheritsFrom(*r.ComponentClass) && (!best || Depth(r.ComponentClass) >= Depth(best->ComponentClass)))
      best = &r;
  if (best && best->Editor.Create) return best->Editor.Create(component, designer);
  return std::make_unique<TDefaultEditor>(component, designer);
}

}  // namespace vcl
