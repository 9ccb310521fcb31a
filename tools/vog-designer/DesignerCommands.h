// Carries out the designer's own script commands (DesignerScript.h) on the designed form,
// through its designer and the editors the loaded packages registered, and reports what they
// show: verbs, the Object Inspector's rows, the file dialogs that open, the modal windows
// that open and close over the designer, and the exceptions that reach its message loop. Failures raise EInvalidOperation "Line N: ...", except
// the errors a property editor gives for a value, which are reported and the script goes on.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "DesignerWindow.h"
#include "FormStage.h"
#include "ObjectInspector.h"
#include "ObjectInspectorWindow.h"
#include "Script.h"
#include "vcl/DesignEditors.h"
#include "vcl/Dialogs.h"

namespace vogdesigner {

class DesignerCommands {
 public:
  DesignerCommands(vogform::FormStage& stage, TDesignerWindow& window, FormDesigner::Report report);
  ~DesignerCommands();
  DesignerCommands(const DesignerCommands&) = delete;
  DesignerCommands& operator=(const DesignerCommands&) = delete;

  void Execute(const vogform::ScriptCommand& command);
  // Reports the dialog's caption, file name, filter, default extension and options.
  void FileDialogOpened(vcl::TOpenDialog& dialog);

 private:
  vcl::TComponent* Component(const std::string& name, int line) const;
  // The component or the persistent a dotted path below it names; nullptr and what is
  // missing when there is none.
  vcl::TPersistent* FindPersistent(const std::string& path, std::string& missing) const;
  vcl::TPersistent* Persistent(const std::string& path, int line) const;
  // The Object Inspector's editor of COMP[.PATH].PROP, sub-properties by further dots.
  std::unique_ptr<vcl::TPropertyEditor> PropertyEditor(const std::string& path, int line);
  std::unique_ptr<vcl::TComponentEditor> ComponentEditor(const std::string& name, int line);
  void Select(const vogform::ScriptCommand& command);
  void Verbs(const vogform::ScriptCommand& command);
  void Verb(const vogform::ScriptCommand& command);
  void Props(const vogform::ScriptCommand& command);
  void SetValue(const vogform::ScriptCommand& command);
  // Deletes a component of the form, as the designer's Delete key would.
  void Delete(const vogform::ScriptCommand& command);
  // Gives the active window an outer size, as dragging its frame would.
  void Resize(const vogform::ScriptCommand& command);
  // Reports each window shown besides the designed form and the main window: class, caption, outer size, and
  // whether it is active.
  void Windows();
  // Reports the nodes of a tree view of the active window, depth first, two spaces deeper per
  // level, and which is selected.
  void Tree(const vogform::ScriptCommand& command);
  // The Object Inspector window, made and shown at its first use.
  ObjectInspectorWindow& InspectorWindow();
  void Inspector(const vogform::ScriptCommand& command);
  void PrintRows();
  // The selected row of the window's grid at the path.
  const PropertyGrid::Row& GridRow(const vogform::ScriptCommand& command);
  void Inspect(const vogform::ScriptCommand& command);
  // Presses the left button at one screen point, moves to another by way of the middle and
  // releases it there, through the desktop as a hand on the mouse would.
  void MouseDrag(vcl::TPoint from, vcl::TPoint to, uint32_t modifiers);
  void Drag(const vogform::ScriptCommand& command);
  void Handle(const vogform::ScriptCommand& command);
  void Band(const vogform::ScriptCommand& command);
  void Render(const vogform::ScriptCommand& command);
  void Save(const vogform::ScriptCommand& command);
  // Chooses the class on the palette and drops it as a click on the form would.
  void Drop(const vogform::ScriptCommand& command);
  // Shows the palette's page, the main window in front.
  void PalettePage(const vogform::ScriptCommand& command);
  // Shows the copy of the form the application would see, or closes it ("runform close").
  void RunForm(const vogform::ScriptCommand& command);

  vogform::FormStage& FStage;
  TDesignerWindow& FWindow;
  FormDesigner& FDesigner;
  ObjectInspector FInspector;
  ObjectInspectorWindow* FInspectorWindow = nullptr;
  FormDesigner::Report FReport;
  vcl::TNotifyEvent FOuterModalBegin, FOuterModalEnd;
  vcl::TExceptionEvent FOuterException;
};

}  // namespace vogdesigner
