#include "DesignerCommands.h"

#include <charconv>

#include "vcl/ComCtrls.h"
#include "vcl/FormFile.h"
#include "vcl/SysUtils.h"

namespace vogdesigner {

using namespace vcl;
using vogform::ScriptCommand;

namespace {

[[noreturn]] void Fail(int line, const std::string& message) {
  throw EInvalidOperation(Format("Line %d: %s", line, message.c_str()));
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

bool IsIndex(const std::string& text, int& index) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
  return error == std::errc() && end == text.data() + text.size() && index >= 0;
}

std::string AttributesText(TPropertyAttributes attributes) {
  return SetToString(VclSetTypeInfo(static_cast<TPropertyAttribute*>(nullptr)), attributes.Bits()) + " " +
         std::to_string(attributes.Bits());
}

}  // namespace

DesignerCommands::DesignerCommands(vogform::FormStage& stage, TDesignerWindow& window, FormDesigner::Report report)
    : FStage(stage), FWindow(window), FDesigner(window.Document().Designer()), FInspector(FDesigner),
      FReport(std::move(report)),
      FOuterModalBegin(Application->OnModalBegin), FOuterModalEnd(Application->OnModalEnd),
      FOuterException(Application->OnException) {
  // An exception that reaches the message loop (an editor's file that does not load) is shown
  // in an error message, as the development environment shows it, and the editor stays open.
  Application->OnException = [this](TObject*, const std::exception& e) {
    FReport("exception " + FormStringLiteral(e.what()));
    MessageDlg(e.what(), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
  };
  // Modal windows over the designer: an editor's dialog, a message it shows.
  Application->OnModalBegin = [this](TObject* sender) {
    if (auto* form = dynamic_cast<TCustomForm*>(sender))
      FReport("modal " + form->ClassName() + " " + FormStringLiteral(form->Caption()));
    FOuterModalBegin(sender);
  };
  Application->OnModalEnd = [this](TObject* sender) {
    if (auto* form = dynamic_cast<TCustomForm*>(sender))
      FReport("closed " + form->ClassName() + ", modal result " + std::to_string(form->ModalResult()));
    FOuterModalEnd(sender);
  };
}

DesignerCommands::~DesignerCommands() {
  if (FInspectorWindow) FInspectorWindow->Free();
  Application->OnModalBegin = FOuterModalBegin;
  Application->OnModalEnd = FOuterModalEnd;
  Application->OnException = FOuterException;
}

void DesignerCommands::FileDialogOpened(TOpenDialog& dialog) {
  FReport("file dialog " + FormStringLiteral(dialog.Caption()) + " file name " + FormStringLiteral(dialog.FileName()) +
          " filter " + FormStringLiteral(dialog.Filter()) + " default ext " + FormStringLiteral(dialog.DefaultExt()) +
          " options " + SetToString(VclSetTypeInfo(static_cast<TOpenOption*>(nullptr)), dialog.Options().Bits()) +
          Format(" $%X", unsigned(dialog.Options().Bits())));
}

TComponent* DesignerCommands::Component(const std::string& name, int line) const {
  TComponent* component = FDesigner.GetComponent(name);
  if (!component) Fail(line, "The form has no component " + name);
  return component;
}

TPersistent* DesignerCommands::FindPersistent(const std::string& path, std::string& missing) const {
  std::vector<std::string> names = Split(path, '.');
  TPersistent* object = FDesigner.GetComponent(names[0]);
  if (!object) missing = "The form has no component " + names[0];
  for (size_t i = 1; object && i < names.size(); ++i) {
    int index = 0;
    if (auto* collection = dynamic_cast<TCollection*>(object); collection && IsIndex(names[i], index)) {
      if (index >= collection->Count()) missing = path + ": the collection has no item " + names[i];
      object = index < collection->Count() ? collection->Items(index) : nullptr;
      continue;
    }
    const TPropInfo* property = GetPropInfo(object, names[i]);
    TObject* value = property && property->Kind() == TTypeKind::tkClass ? property->GetObj(object) : nullptr;
    object = dynamic_cast<TPersistent*>(value);
    if (!object) missing = path + ": " + names[i] + " holds no object";
  }
  return object;
}

TPersistent* DesignerCommands::Persistent(const std::string& path, int line) const {
  std::string missing;
  TPersistent* object = FindPersistent(path, missing);
  if (!object) Fail(line, missing);
  return object;
}

// The object is the shortest leading part of the path after which the Object Inspector shows
// the rest: a component's property (Font.Name) or a collection item's (Box.Buttons.0.Buttons).
std::unique_ptr<TPropertyEditor> DesignerCommands::PropertyEditor(const std::string& path, int line) {
  Component(path.substr(0, path.find('.')), line);
  for (size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', dot + 1)) {
    std::string missing;
    TPersistent* object = FindPersistent(path.substr(0, dot), missing);
    if (!object) break;
    if (std::unique_ptr<TPropertyEditor> editor = FInspector.Editor({object}, path.substr(dot + 1))) return editor;
  }
  Fail(line, "The Object Inspector shows no property " + path);
}

std::unique_ptr<TComponentEditor> DesignerCommands::ComponentEditor(const std::string& name, int line) {
  return GetComponentEditor(Component(name, line), &FDesigner);
}

void DesignerCommands::Execute(const ScriptCommand& command) {
  const std::string& name = command.Name;
  if (name == "select") return Select(command);
  if (name == "verbs") return Verbs(command);
  if (name == "verb") return Verb(command);
  if (name == "dblclick") return ComponentEditor(command.Target, command.Line)->Edit();
  if (name == "props") return Props(command);
  if (name == "edit") return PropertyEditor(command.Target, command.Line)->Edit();
  if (name == "set") return SetValue(command);
  if (name == "render") return Render(command);
  if (name == "save") return Save(command);
  if (name == "delete") return Delete(command);
  if (name == "resize") return Resize(command);
  if (name == "windows") return Windows();
  if (name == "tree") return Tree(command);
  if (name == "inspector") return Inspector(command);
  if (name == "rows") return PrintRows();
  if (name == "inspect") return Inspect(command);
  if (name == "expand") return InspectorWindow().Toggle(GridRow(command));
  if (name == "cycle") return InspectorWindow().DoubleClickValue(GridRow(command));
  if (name == "revert") return InspectorWindow().Revert(GridRow(command));
  if (name == "drop") return Drop(command);
  if (name == "open") return FWindow.OpenForm(command.Target);
  if (name == "saveas") return void(FWindow.SaveFormAs(command.Target));
  if (name == "new") return FWindow.NewForm();
  if (name == "runform") return RunForm(command);
  if (name == "title") return FReport("title " + FormStringLiteral(FWindow.Caption()));
  if (name == "palette-page") return PalettePage(command);
  if (name == "drag") return Drag(command);
  if (name == "handle") return Handle(command);
  if (name == "band") return Band(command);
  if (name == "undo") return FWindow.Surface().Undo();
  if (name == "redo") return FWindow.Surface().Redo();
  if (name == "copy") return FWindow.Surface().CopySelection();
  if (name == "cut") return FWindow.Surface().CutSelection();
  if (name == "paste") return FWindow.Surface().Paste();
  Fail(command.Line, "Unknown command '" + name + "'");
}

void DesignerCommands::Select(const ScriptCommand& command) {
  TDesignerSelections selection;
  for (const std::string& path : Split(command.Target, ' '))
    if (!path.empty()) selection.push_back(Persistent(path, command.Line));
  FDesigner.SetSelections(selection);
}

void DesignerCommands::Verbs(const ScriptCommand& command) {
  std::unique_ptr<TComponentEditor> editor = ComponentEditor(command.Target, command.Line);
  const int count = editor->GetVerbCount();
  if (count == 0) FReport(command.Target + " has no verbs");
  for (int i = 0; i < count; ++i) FReport("verb " + std::to_string(i) + " " + FormStringLiteral(editor->GetVerb(i)));
}

void DesignerCommands::Verb(const ScriptCommand& command) {
  std::unique_ptr<TComponentEditor> editor = ComponentEditor(command.Target, command.Line);
  if (command.Index >= editor->GetVerbCount())
    Fail(command.Line, command.Target + " has no verb " + std::to_string(command.Index));
  editor->ExecuteVerb(command.Index);
}

// The rows of the Object Inspector for the object (the selection when none is named).
void DesignerCommands::Props(const ScriptCommand& command) {
  TDesignerSelections selection = command.Target.empty() ? FDesigner.GetSelections()
                                                         : TDesignerSelections{Persistent(command.Target, command.Line)};
  for (const ObjectInspector::Row& row : FInspector.Rows(selection))
    FReport("prop " + row.Name + " " + FormStringLiteral(row.Value) + " " + AttributesText(row.Attributes));
}

void DesignerCommands::SetValue(const ScriptCommand& command) {
  std::unique_ptr<TPropertyEditor> editor = PropertyEditor(command.Target, command.Line);
  try {
    editor->SetValue(command.Value);
  } catch (const Exception& e) {
    FReport("error " + command.Target + ": " + e.what());
  }
}

void DesignerCommands::Delete(const ScriptCommand& command) {
  TComponent* component = Component(command.Target, command.Line);
  if (component == FDesigner.GetRoot()) Fail(command.Line, "The designed form cannot be deleted");
  FDesigner.DeleteComponent(component);
  FDesigner.Modified();
}

void DesignerCommands::Resize(const ScriptCommand& command) {
  TCustomForm* form = Screen->ActiveForm();
  if (!form) Fail(command.Line, "No window is active");
  form->SetBounds(form->Left(), form->Top(), command.X, command.Y);
}

void DesignerCommands::Windows() {
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* form = Screen->Forms(i);
    if (form == FDesigner.GetRoot() || form == &FWindow || !form->Visible()) continue;
    FReport("window " + form->ClassName() + " " + FormStringLiteral(form->Caption()) + " " +
            std::to_string(form->Width()) + "x" + std::to_string(form->Height()) + (form->Active() ? " active" : ""));
  }
}

void DesignerCommands::Tree(const ScriptCommand& command) {
  TCustomForm* active = Screen->ActiveForm();
  auto* tree = dynamic_cast<TTreeView*>(active ? active->FindComponent(command.Target) : nullptr);
  if (!tree) Fail(command.Line, "The active window has no tree view " + command.Target);
  TTreeNodes* nodes = tree->Items();
  for (int i = 0; i < nodes->Count(); ++i) {
    TTreeNode* node = nodes->Item(i);
    FReport("node " + std::string(size_t(2 * node->Level()), ' ') + FormStringLiteral(node->Text()) +
            (node == tree->Selected() ? " selected" : ""));
  }
}

ObjectInspectorWindow& DesignerCommands::InspectorWindow() {
  if (!FInspectorWindow) {
    FInspectorWindow = new ObjectInspectorWindow(FDesigner);
    FInspectorWindow->Show();
  }
  return *FInspectorWindow;
}

void DesignerCommands::Inspector(const ScriptCommand& command) {
  ObjectInspectorWindow& window = InspectorWindow();
  if (!command.Target.empty()) window.ShowPage(command.Target == "events" ? 1 : 0);
  window.Show();
}

void DesignerCommands::PrintRows() {
  ObjectInspectorWindow& window = InspectorWindow();
  FReport("inspecting " + FormStringLiteral(window.ComponentList().Caption()));
  const PropertyGrid& grid = window.Grid();
  for (size_t i = 0; i < grid.Rows().size(); ++i) {
    const PropertyGrid::Row& row = grid.Rows()[i];
    const bool sub = row.Attributes.Contains(TPropertyAttribute::paSubProperties);
    FReport("row " + std::string(size_t(2 * row.Depth), ' ') + (sub ? (row.Expanded ? "-" : "+") : "") + row.Name + " " +
            FormStringLiteral(row.Value) + (int(i) == grid.Selected() ? " selected" : ""));
  }
}

const PropertyGrid::Row& DesignerCommands::GridRow(const ScriptCommand& command) {
  PropertyGrid& grid = InspectorWindow().Grid();
  const int index = grid.FindRow(command.Target);
  if (index < 0) Fail(command.Line, "The Object Inspector shows no row " + command.Target);
  grid.SelectRow(index);
  return grid.Rows()[size_t(grid.FindRow(command.Target))];
}

// Types the value into the row's edit as the keyboard does, and presses Enter there.
void DesignerCommands::Inspect(const ScriptCommand& command) {
  GridRow(command);
  TCustomEdit* edit = InspectorWindow().Grid().ValueEdit();
  if (edit->ReadOnly()) Fail(command.Line, "The row " + command.Target + " is read-only");
  edit->SelectAll();
  edit->SetSelText(command.Value);
  edit->SetModified(true);
  edit->Perform(WM_KEYDOWN, VK_RETURN);
}

void DesignerCommands::MouseDrag(TPoint from, TPoint to, uint32_t modifiers) {
  vogform::ScriptDesktop& desktop = FStage.Desktop();
  desktop.MouseDown({from.X, from.Y}, backend::MouseButton::Left, modifiers);
  desktop.MoveMouse({(from.X + to.X) / 2, (from.Y + to.Y) / 2}, modifiers);
  desktop.MoveMouse({to.X, to.Y}, modifiers);
  desktop.MouseUp({to.X, to.Y}, backend::MouseButton::Left, modifiers);
  Application->ProcessMessages();
}

void DesignerCommands::Drag(const ScriptCommand& command) {
  TComponent* component = Component(command.Target, command.Line);
  if (component == FDesigner.GetRoot()) Fail(command.Line, "The designed form is dragged by its frame");
  const TRect place = FWindow.Surface().ScreenPlace(component);
  const TPoint from{(place.Left + place.Right) / 2, (place.Top + place.Bottom) / 2};
  MouseDrag(from, {from.X + command.X, from.Y + command.Y}, command.Modifiers);
}

void DesignerCommands::Handle(const ScriptCommand& command) {
  auto* control = dynamic_cast<TControl*>(Component(command.Target, command.Line));
  if (!control || control == FDesigner.GetRoot()) Fail(command.Line, command.Target + " is no control on the form");
  if (FDesigner.GetSelections() != TDesignerSelections{control}) FDesigner.SelectComponent(control);
  const TPoint from = FWindow.Surface().HandleCentre(control, GrabHandle(command.Index));
  MouseDrag(from, {from.X + command.X, from.Y + command.Y}, command.Modifiers);
}

// A band started on a container other than the form holds Ctrl, as a hand does to keep the
// container from moving.
void DesignerCommands::Band(const ScriptCommand& command) {
  TCustomForm* form = vogform::AsForm(FDesigner.GetRoot());
  const TPoint from = form->ClientToScreen({command.X, command.Y});
  TWinControl* container = form;
  while (auto* inner = dynamic_cast<TWinControl*>(container->ControlAtPos(container->ScreenToClient(from), false, true)))
    container = inner;
  while (container != form && !container->ControlStyle().Contains(TControlStyleItem::csAcceptsControls))
    container = container->Parent();
  MouseDrag(from, form->ClientToScreen({command.X2, command.Y2}), container != form ? uint32_t(backend::ModCtrl) : 0u);
}

void DesignerCommands::Render(const ScriptCommand& command) {
  Application->ProcessMessages();  // paints what is pending
  TCustomForm* form = Screen->ActiveForm();
  if (!form) form = vogform::AsForm(FDesigner.GetRoot());
  try {
    FStage.WriteSnapshot(form, command.Target);
  } catch (const std::exception& e) {
    throw EFCreateError(Format("Line %d: %s", command.Line, e.what()));
  }
}

void DesignerCommands::Save(const ScriptCommand& command) {
  const std::string text = FWindow.Document().Text();
  try {
    WriteFileBytes(command.Target, std::vector<uint8_t>(text.begin(), text.end()));
  } catch (const std::exception& e) {
    throw EFCreateError(Format("Line %d: %s", command.Line, e.what()));
  }
}

void DesignerCommands::Drop(const ScriptCommand& command) {
  const TMetaClass* cls = nullptr;
  for (const TPalettePage& page : ComponentPalette())
    for (const TMetaClass* candidate : page.Classes)
      if (SameText(candidate->Name, command.Target)) cls = candidate;
  if (!cls) Fail(command.Line, "The palette has no class " + command.Target);
  TWinControl* parent = nullptr;
  if (!command.Value.empty()) {
    parent = dynamic_cast<TWinControl*>(Component(command.Value, command.Line));
    if (!parent) Fail(command.Line, command.Value + " is no windowed control to drop on");
  }
  FWindow.Palette().Choose(cls, false);
  FWindow.Drop().Drop(*cls, parent, {command.X, command.Y}, {command.Width, command.Height});
}

void DesignerCommands::PalettePage(const ScriptCommand& command) {
  try {
    FWindow.Palette().ShowPage(command.Target);
  } catch (const EInvalidOperation& e) {
    Fail(command.Line, e.what());
  }
  FWindow.SetFocus();  // clicking its tab brings the main window to the front
}

void DesignerCommands::RunForm(const ScriptCommand& command) {
  if (command.Target.empty()) return FWindow.RunForm();
  if (!FWindow.RunningForm()) Fail(command.Line, "No form is running");
  FWindow.RunningForm()->Close();
}

}  // namespace vogdesigner
