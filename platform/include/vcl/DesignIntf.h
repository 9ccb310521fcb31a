// The design-time interfaces a designer host and the packages it loads share: the component
// palette, the form designer a form under design talks to, the attributes and registration of
// property and component editors, and the tool services. The editor classes themselves are in
// DesignEditors.h.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Modules.h"

namespace vcl {

class TControl;
class TComponentEditor;
class TPropertyEditor;

// ---------------------------------------------------------------------------------------
// The component palette

struct TPalettePage {
  std::string Name;
  std::vector<const TMetaClass*> Classes;  // in registration order
};

// Adds the classes to the page (created on first use), in order, and registers them for
// form files.
void RegisterComponents(const std::string& page, std::initializer_list<const TMetaClass*> classes);
void RegisterComponents(const std::string& page, const std::vector<const TMetaClass*>& classes);
const std::vector<TPalettePage>& ComponentPalette();
// Takes the classes off the palette again (a package being unloaded).
void UnregisterComponents(const std::vector<const TMetaClass*>& classes);

// ---------------------------------------------------------------------------------------
// The form designer

VCL_DECLARE_EXCEPTION(EPropertyError, Exception)

// The objects selected in a designer: components, or persistent objects such as collection
// items whose properties the Object Inspector shows.
using TDesignerSelections = std::vector<TPersistent*>;
using TGetStrProc = std::function<void(const std::string&)>;

// What a form under design tells its designer, and what the designer decides for it.
class IDesigner {
 public:
  virtual ~IDesigner() = default;
  // A mouse or key message for the form or one of its controls: true when the designer
  // takes it (select, drag, resize, drop), false to let the control handle it.
  virtual bool IsDesignMsg(TControl* sender, TMessage& message) = 0;
  // The form under design changed: the Object Inspector refreshes, the form needs saving.
  virtual void Modified() = 0;
  // A component was inserted into or removed from the form under design.
  virtual void Notification(TComponent* component, TOperation operation) = 0;
  // The component the designer edits: the form (or data module) under design.
  virtual TComponent* GetRoot() = 0;
  // Paints the form's design-time background (a grid of dots, the icons of non-visual
  // components) on its canvas, in place of the form's OnPaint; none by default.
  virtual void PaintGrid() {}
};

// The designer as editors use it: selection, names, event handlers and components of the
// form under design. The methods with a body work through GetRoot and the designer's table
// of event handlers; a host overrides them where it knows better.
class IFormDesigner : public IDesigner {
 public:
  IFormDesigner();
  ~IFormDesigner() override;

  // Selection. SelectComponent selects one object (nullptr selects the root).
  virtual void SelectComponent(TPersistent* instance) = 0;
  virtual TDesignerSelections GetSelections() = 0;
  virtual void SetSelections(const TDesignerSelections& selections) = 0;

  // Components. A new component is owned by the root, placed on `parent` when it is a control.
  virtual TComponent* CreateComponent(const TMetaClass& componentClass, TComponent* parent, int left, int top,
                                      int width, int height) = 0;
  // A name the root does not use yet: the base (its leading T dropped) followed by the
  // lowest number from 1 that is free ("Button" gives Button1, then Button2).
  virtual std::string UniqueName(const std::string& baseName);
  // The root (by its name) or a component it owns; nullptr when there is none.
  virtual TComponent* GetComponent(const std::string& name);
  virtual std::string GetComponentName(TComponent* component);
  // The names of the components the root owns whose class is `classType` or derives from it.
  virtual void GetComponentNames(const TMetaClass& classType, const TGetStrProc& proc);
  // The dotted path of an object below the root ("Button1", "Box1.Buttons[0]").
  virtual std::string GetObjectName(TPersistent* instance);
  // The class name the root's own event handlers are named after ("TForm": FormCreate).
  virtual std::string GetRootClassName();
  // Sets the property of the instance back to its default value.
  virtual void Revert(TPersistent* instance, const TPropInfo& propInfo);

  // Event handlers of the form under design, by name. CreateMethod makes a handler of the
  // event type (or finds the one of that name; an empty name is no handler), which does
  // nothing when called and which GetMethodName names, so that the form writer writes the
  // name. The root's published methods count as existing handlers.
  virtual TMethod CreateMethod(const std::string& name, const TTypeInfo& eventType);
  virtual bool MethodExists(const std::string& name);
  virtual std::string GetMethodName(const TMethod& method);
  virtual void GetMethods(const TTypeInfo& eventType, const TGetStrProc& proc);
  virtual void RenameMethod(const std::string& currentName, const std::string& newName);
  // Shows the handler's code; a host without a code editor may just note it.
  virtual void ShowMethod(const std::string& name) = 0;

  // Opens the host's editor of a collection property of an instance (a component or a
  // collection item): the collection property editor's Edit.
  virtual void ShowCollectionEditor(TPersistent* instance, TCollection* collection,
                                    const std::string& propertyName) = 0;

 private:
  struct TMethodTable;
  std::unique_ptr<TMethodTable> FMethods;
};

// ---------------------------------------------------------------------------------------
// Property editor attributes and classes

// What the Object Inspector offers for a property, in the framework's bit order.
VCL_ENUM(TPropertyAttribute, uint8_t, paValueList, paSubProperties, paDialog, paMultiSelect, paAutoUpdate,
         paSortList, paReadOnly, paRevertable)
VCL_SET(TPropertyAttributes, TPropertyAttribute)

using TTypeKinds = Set<TTypeKind>;
inline constexpr TTypeKinds tkAny{TTypeKind::tkInteger, TTypeKind::tkEnumeration, TTypeKind::tkSet,
                                  TTypeKind::tkBool,    TTypeKind::tkFloat,       TTypeKind::tkString,
                                  TTypeKind::tkClass,   TTypeKind::tkMethod};
inline constexpr TTypeKinds tkProperties = tkAny - TTypeKinds{TTypeKind::tkMethod};
inline constexpr TTypeKinds tkMethods{TTypeKind::tkMethod};

// A class of property editors as registrations name it: its identity and how to make one
// for `propCount` edited instances. A class without a maker hides the properties it is
// registered for.
struct TPropertyEditorClass {
  const std::type_info* Type = nullptr;
  std::function<std::unique_ptr<TPropertyEditor>(IFormDesigner* designer, int propCount)> Create;
  bool operator==(const TPropertyEditorClass& other) const;
};
template <class Editor>
TPropertyEditorClass PropertyEditorClass() {
  return {&typeid(Editor), [](IFormDesigner* designer, int propCount) -> std::unique_ptr<TPropertyEditor> {
            return std::make_unique<Editor>(designer, propCount);
          }};
}
// Registered to hide a property from the Object Inspector.
TPropertyEditorClass HiddenProperty();

struct TComponentEditorClass {
  const std::type_info* Type = nullptr;
  std::function<std::unique_ptr<TComponentEditor>(TComponent* component, IFormDesigner* designer)> Create;
  bool operator==(const TComponentEditorClass& other) const;
};
template <class Editor>
TComponentEditorClass ComponentEditorClass() {
  return {&typeid(Editor), [](TComponent* component, IFormDesigner* designer) -> std::unique_ptr<TComponentEditor> {
            return std::make_unique<Editor>(component, designer);
          }};
}

// ---------------------------------------------------------------------------------------
// Registration

// Registrations remember the module whose code made the call (ModuleOfAddress of the caller),
// so that a package's registrations go when it unloads: call these from the package's own code.
//
// Edits properties of `propertyType` (a class type: of that class or a descendant) on
// instances of `componentClass` or a descendant (nullptr: any class) named `propertyName`
// (empty: any name). The most specific registration wins: one with a class filter beats one
// without, then one with a name filter beats one without, then the more derived class filter,
// then the exact type over an ancestor class type; among equals the later one.
void RegisterPropertyEditor(const TTypeInfo& propertyType, const TMetaClass* componentClass,
                            const std::string& propertyName, const TPropertyEditorClass& editorClass);
// Edits components of the class or a descendant; the most derived registered class wins,
// among equals the later registration.
void RegisterComponentEditor(const TMetaClass& componentClass, const TComponentEditorClass& editorClass);
// Removes every registration that code of the module made (its palette pages stay to
// UnregisterComponents).
void UnregisterModuleEditors(HMODULE module);

// The property editor class for the property of an instance: the best registration, else the
// standard editor of its type (nullptr for a property no editor can show).
const TPropertyEditorClass* GetEditorClass(const TPropInfo& propInfo, const TPersistent& instance);
// The editors of the published properties of the selection whose kinds are in `filter`, in
// published order, working for `designer` (which the editors need). For several objects only properties they all have, of one type, with
// one editor class whose attributes include paMultiSelect.
void GetPropertyEditors(const TDesignerSelections& selection, IFormDesigner* designer,
                        const std::function<void(std::unique_ptr<TPropertyEditor>)>& proc,
                        TTypeKinds filter = tkAny);
// The editor of a component: its registered class, else TDefaultEditor.
std::unique_ptr<TComponentEditor> GetComponentEditor(TComponent* component, IFormDesigner* designer);

// ---------------------------------------------------------------------------------------
// Tool services

// What the development environment tells design packages about itself.
class TIToolServices {
 public:
  // The settings key below which editors keep their settings ("Software/Solvane/Designer"
  // unless the host sets its own); used with TRegIniFile.
  const std::string& GetBaseRegistryKey() const { return FBaseRegistryKey; }
  void SetBaseRegistryKey(const std::string& key) { FBaseRegistryKey = key; }

 private:
  std::string FBaseRegistryKey = "Software/Solvane/Designer";
};
TIToolServices* ToolServices();

}  // namespace vcl
