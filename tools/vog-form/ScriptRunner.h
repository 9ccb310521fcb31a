// Runs a script against a form on the stage. Commands are fed to the desktop when its queue
// runs dry, whichever message loop is asking: the main one, a modal dialog's loop opened by a
// click, a popup menu's, or a loop pumping ProcessMessages. So input drives nested loops as it
// drives the form, and set and render run right after the input before them has been handled.
// A file dialog waits for its answer the same way, taking commands until answer-file comes.
// When a nested loop still asks after the last command, the application terminates, as on the
// scripted desktop.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "FormStage.h"
#include "Script.h"
#include "ScriptTargets.h"
#include "vcl/Dialogs.h"

namespace vogform {

class ScriptRunner {
 public:
  // Carries out a command of the tool running the script (Kind::Tool).
  using ToolCommand = std::function<void(const ScriptCommand& command)>;
  // Told of every file dialog that asks for its answer, before the script answers it.
  using FileDialogOpened = std::function<void(vcl::TOpenDialog& dialog)>;

  ScriptRunner(FormStage& stage, vcl::TCustomForm* form, std::vector<ScriptCommand> commands,
               ToolCommand toolCommand = nullptr, FileDialogOpened fileDialogOpened = nullptr)
      : FStage(stage), FForm(form), FCommands(std::move(commands)), FToolCommand(std::move(toolCommand)),
        FFileDialogOpened(std::move(fileDialogOpened)) {}

  // Runs every command and lets the application handle what they caused, calling
  // `beforeCommand` (when given) right before each. Raises the first error of a command
  // (naming its line); the commands after it do not run.
  void Run(std::function<void()> beforeCommand = nullptr);
  // The commands after this one act on another form, which took the place of the one before.
  void SetForm(vcl::TCustomForm* form);

 private:
  // Runs the next command; false when none was left or it failed.
  bool Feed();
  // Queues the input of the command, or carries it out.
  void Execute(const ScriptCommand& command);
  vcl::backend::Point ScreenPoint(const ScriptCommand& command) const;
  // A key's press, the character it types (when not 0) and its release.
  void PressKey(uint16_t key, uint32_t modifiers, uint32_t character);
  // Takes commands until one answers the file dialog, or the script ends (a cancel).
  vcl::TFileDialogAnswer AnswerFileDialog(vcl::TOpenDialog& dialog);

  FormStage& FStage;
  vcl::TCustomForm* FForm;
  std::vector<ScriptCommand> FCommands;
  ToolCommand FToolCommand;
  FileDialogOpened FFileDialogOpened;
  size_t FNext = 0;
  std::function<void()> FBeforeCommand;
  ScriptTargets* FTargets = nullptr;  // while Run runs
  bool FExecuting = false;  // while set, render or a tool command that does not nest runs, the loops it pumps take no commands
  bool FFileDialogWaiting = false;
  std::optional<vcl::TFileDialogAnswer> FFileAnswer;
  std::exception_ptr FError;
};

}  // namespace vogform
