// The editors of the designer: property editors turn a published property of the selected
// objects into the text, value list, sub-properties and dialog the Object Inspector shows, and
// component editors give a component its context-menu verbs and double-click action. The
// standard editors below serve every property type; packages derive their own and register
// them (DesignIntf.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vcl/DesignIntf.h"

namespace vcl {

class TPropertyEditor;
using TGetPropEditProc = std::function<void(std::unique_ptr<TPropertyEditor>)>;

// One edited property: the instance and its property.
struct TInstProp {
  TPersistent* Instance = nullptr;
  const TPropInfo* PropInfo = nullptr;
};

// Edits one property of PropCount instances at once. Values read from the first instance;
// setting writes every instance and then reports the change to the designer (Modified).
class TPropertyEditor {
 public:
  TPropertyEditor(IFormDesigner* designer, int propCount);
  virtual ~TPropertyEditor();
  TPropertyEditor(const TPropertyEditor&) = delete;
  TPropertyEditor& operator=(const TPropertyEditor&) = delete;

  // Called when the Object Inspector row gets the focus.
  virtual void Activate() {}
  // True when every instance holds the same value (the Object Inspector shows it only then).
  virtual bool AllEqual();
  // Whether typing completes to an entry of the value list.
  virtual bool AutoFill() { return true; }
  // The ellipsis button or a double-click: by default steps to the next value of the list.
  virtual void Edit();
  // By default [paMultiSelect, paRevertable].
  virtual TPropertyAttributes GetAttributes();
  TPersistent* GetComponent(int index) const;
  virtual int GetEditLimit() { return 255; }
  virtual std::string GetName();
  // The sub-properties (paSubProperties), each handed over to proc.
  virtual void GetProperties(const TGetPropEditProc&) {}
  const TTypeInfo& GetPropType() const;
  const TPropInfo& GetPropInfo() const { return *FPropList.at(0).PropInfo; }
  // The value as text; by default "(Unknown)".
  virtual std::string GetValue();
  // The values of the list (paValueList), in order.
  virtual void GetValues(const TGetStrProc&) {}
  // Called once the instances are set, before the editor is used.
  virtual void Initialize() {}
  // Sets the property of every instance back through the designer (IFormDesigner::Revert).
  void Revert();
  // Sets the value from text; raises EPropertyError (or EConvertError) for text the type refuses.
  virtual void SetValue(const std::string&) {}
  IFormDesigner* Designer() const { return FDesigner; }
  int PropCount() const { return int(FPropList.size()); }
  std::string Value() { return GetValue(); }
  // Used by GetPropertyEditors and by editors that make sub-property editors.
  void SetPropEntry(int index, TPersistent* instance, const TPropInfo* propInfo);

 protected:
  int64_t GetOrdValue() const { return GetOrdValueAt(0); }
  int64_t GetOrdValueAt(int index) const;
  void SetOrdValue(int64_t value);
  // One instance only, without reporting the change.
  void SetOrdValueAt(int index, int64_t value);
  double GetFloatValue() const { return GetFloatValueAt(0); }
  double GetFloatValueAt(int index) const;
  void SetFloatValue(double value);
  std::string GetStrValue() const { return GetStrValueAt(0); }
  std::string GetStrValueAt(int index) const;
  void SetStrValue(const std::string& value);
  TMethod GetMethodValue() const { return GetMethodValueAt(0); }
  TMethod GetMethodValueAt(int index) const;
  void SetMethodValue(const TMethod& value);
  TObject* GetObjValue() const { return GetObjValueAt(0); }
  TObject* GetObjValueAt(int index) const;
  void SetObjValue(TObject* value);
  // Tells the designer that the form changed.
  void Modified();
  const std::vector<TInstProp>& PropList() const { return FPropList; }

 private:
  template <class Write>
  void WriteEach(Write write);
  IFormDesigner* FDesigner;
  std::vector<TInstProp> FPropList;
};

// ---------------------------------------------------------------------------------------
// Standard property editors

// Integers, enumerations, sets and characters: compares the ordinal values.
class TOrdinalProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  bool AllEqual() override;
  int GetEditLimit() override { return 63; }
};

// A decimal (or $hex) integer within the bounds of the property's type: a subrange type's
// own, else those of the C++ type. Outside them: "Value must be between MIN and MAX".
class TIntegerProperty : public TOrdinalProperty {
 public:
  using TOrdinalProperty::TOrdinalProperty;
  std::string GetValue() override;
  void SetValue(const std::string& value) override;

 protected:
  void SetInRange(int64_t value);
};

// An integer type with identifiers (TColor, TCursor, TFontCharset): the identifier when the
// value has one, else the number; the identifiers as the value list.
class TIdentIntegerProperty : public TIntegerProperty {
 public:
  using TIntegerProperty::TIntegerProperty;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  void GetValues(const TGetStrProc& proc) override;
  void SetValue(const std::string& value) override;

 protected:
  // The number of a value without an identifier.
  virtual std::string NumberText(int64_t value);
};

// Colours: clRed and the other names, else $00BBGGRR; Edit chooses one in the colour dialog.
class TColorProperty : public TIdentIntegerProperty {
 public:
  using TIdentIntegerProperty::TIdentIntegerProperty;
  TPropertyAttributes GetAttributes() override;
  void Edit() override;

 protected:
  std::string NumberText(int64_t value) override;
};

// Cursors by name, sorted.
class TCursorProperty : public TIdentIntegerProperty {
 public:
  using TIdentIntegerProperty::TIdentIntegerProperty;
  TPropertyAttributes GetAttributes() override;
};

// Enumerations (and Boolean) by member name; the members as a sorted value list.
class TEnumProperty : public TOrdinalProperty {
 public:
  using TOrdinalProperty::TOrdinalProperty;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  void GetValues(const TGetStrProc& proc) override;
  void SetValue(const std::string& value) override;
};

// Sets: "[akLeft,akTop]", each element a True/False sub-property.
class TSetProperty : public TOrdinalProperty {
 public:
  using TOrdinalProperty::TOrdinalProperty;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  void GetProperties(const TGetPropEditProc& proc) override;
  // "[a, b]" as form files write sets.
  void SetValue(const std::string& value) override;
};

// One element of a set property: True when the set holds it.
class TSetElementProperty : public TPropertyEditor {
 public:
  TSetElementProperty(IFormDesigner* designer, int propCount, int element);
  bool AllEqual() override;
  TPropertyAttributes GetAttributes() override;
  std::string GetName() override;
  std::string GetValue() override;
  void GetValues(const TGetStrProc& proc) override;
  void SetValue(const std::string& value) override;

 private:
  uint64_t Bit() const { return uint64_t(1) << FElement; }
  int FElement;
};

// Floating-point numbers in the shortest text that reads back.
class TFloatProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  bool AllEqual() override;
  std::string GetValue() override;
  void SetValue(const std::string& value) override;
};

// Strings as they are.
class TStringProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  bool AllEqual() override;
  std::string GetValue() override;
  void SetValue(const std::string& value) override;
};

// A character property kept as a string of at most one byte: the character itself when it
// is printable ASCII (33 to 127), else #code; set from a character, #code or nothing (#0).
class TCharProperty : public TStringProperty {
 public:
  using TStringProperty::TStringProperty;
  std::string GetValue() override;
  void SetValue(const std::string& value) override;
  int GetEditLimit() override { return 4; }
};

// Captions and texts: the control follows each keystroke.
class TCaptionProperty : public TStringProperty {
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() override;
};

// A component's Name: one component at a time; the component refuses a name that is no
// identifier or that its owner already has.
class TComponentNameProperty : public TStringProperty {
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() override;
  int GetEditLimit() override { return 63; }
};

// Events: the handler's name. Setting a name creates the handler through the designer, or
// renames the one assigned; Edit makes a handler named after the component and the event
// (Button1Click) when there is none, and shows it.
class TMethodProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  bool AllEqual() override;
  void Edit() override;
  TPropertyAttributes GetAttributes() override;
  int GetEditLimit() override { return 63; }
  std::string GetValue() override;
  void GetValues(const TGetStrProc& proc) override;
  void SetValue(const std::string& value) override;
  // "Button1Click": the component's name (the root's class name without its T for the root)
  // and the event's name without its "On".
  std::string GetFormMethodName();
  std::string GetTrimmedEventName();
};

// The value text of an object-valued property: the class name in parentheses, "(TFont)".
std::string ObjectValueText(const std::string& className);

// An object-valued property: "(TFont)", its published properties as sub-properties.
class TClassProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  void GetProperties(const TGetPropEditProc& proc) override;
};

// A font: its properties as sub-properties; Edit chooses the font in the font dialog.
class TFontProperty : public TClassProperty {
 public:
  using TClassProperty::TClassProperty;
  TPropertyAttributes GetAttributes() override;
  void Edit() override;
};

// A reference to another component: its name; the value list holds the names of the root's
// components of the property's class.
class TComponentProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  bool AllEqual() override;
  TPropertyAttributes GetAttributes() override;
  int GetEditLimit() override { return 127; }
  std::string GetValue() override;
  void GetValues(const TGetStrProc& proc) override;
  void SetValue(const std::string& value) override;
};

// A collection: "(TCollection)"; Edit opens the designer's collection editor.
class TCollectionProperty : public TClassProperty {
 public:
  using TClassProperty::TClassProperty;
  TPropertyAttributes GetAttributes() override;
  void Edit() override;
};

// A string list: "(TStrings)"; Edit opens a string-list editor (a memo with OK and Cancel).
class TStringsProperty : public TClassProperty {
 public:
  using TClassProperty::TClassProperty;
  TPropertyAttributes GetAttributes() override;
  void Edit() override;
};

// A picture: "(None)" or "(TBitmap)"; Edit opens a picture editor that loads, saves and
// clears a copy and gives it to the property on OK. Setting the empty text clears it.
class TPictureProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  void Edit() override;
  void SetValue(const std::string& value) override;
};

// ---------------------------------------------------------------------------------------
// Component editors

// The verbs of a component's context menu and its double-click action in the designer.
// Virtual operations in the framework's slot order: Edit, ExecuteVerb, GetVerb, GetVerbCount,
// Copy; construction takes the component and its designer.
class TComponentEditor {
 public:
  TComponentEditor(TComponent* component, IFormDesigner* designer);
  virtual ~TComponentEditor();
  TComponentEditor(const TComponentEditor&) = delete;
  TComponentEditor& operator=(const TComponentEditor&) = delete;

  // The double-click: by default the first verb, when there is one.
  virtual void Edit();
  virtual void ExecuteVerb(int) {}
  virtual std::string GetVerb(int) { return {}; }
  virtual int GetVerbCount() { return 0; }
  // Copies the component to the clipboard in a form of its own; by default nothing.
  virtual void Copy() {}

  TComponent* Component() const { return FComponent; }
  IFormDesigner* Designer() const { return FDesigner; }

 private:
  TComponent* FComponent;
  IFormDesigner* FDesigner;
};

// The editor of components without one of their own: its Edit gives the default event
// (OnCreate, else OnChange, else OnClick, else the first event) a handler through the
// designer, as the method editor's Edit does.
class TDefaultEditor : public TComponentEditor {
 public:
  using TComponentEditor::TComponentEditor;
  void Edit() override;

 protected:
  // Sees each event editor of the component in turn; clear `continueSearch` to stop.
  virtual void EditProperty(std::unique_ptr<TPropertyEditor> editor, bool& continueSearch);

 private:
  std::unique_ptr<TPropertyEditor> FFirst;
  std::unique_ptr<TPropertyEditor> FBest;
};

}  // namespace vcl
