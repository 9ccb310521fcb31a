#include "ScriptRunner.h"

namespace vogform {

using namespace vcl;
using Kind = ScriptCommand::Kind;

void ScriptRunner::Run(std::function<void()> beforeCommand) {
  FBeforeCommand = std::move(beforeCommand);
  ScriptDesktop& desktop = FStage.Desktop();
  desktop.OnQueueDry = [this] { return Feed(); };
  while (FNext < FCommands.size() && !FError) Application->ProcessMessages();
  desktop.OnQueueDry = nullptr;
  if (FError) std::rethrow_exception(FError);
}

bool ScriptRunner::Feed() {
  if (FExecuting || FError) return false;
  if (FNext == FCommands.size()) {
    // Only a loop inside a command's handling asks once the script is over: the run ends, which
    // ends modal and spin loops.
    Application->Terminate();
    return false;
  }
  const ScriptCommand& command = FCommands[FNext++];
  FExecuting = !command.IsInput();
  try {
    if (FBeforeCommand) FBeforeCommand();
    Execute(command);
  } catch (...) {
    FError = std::current_exception();
    Application->Terminate();  // ends the loops that wait for more
  }
  FExecuting = false;
  return !FError;
}

backend::Point ScriptRunner::ScreenPoint(const ScriptCommand& command) const {
  TPoint p = FForm->ClientToScreen({command.X, command.Y});
  return {p.X, p.Y};
}

void ScriptRunner::Execute(const ScriptCommand& command) {
  ScriptDesktop& desktop = FStage.Desktop();
  switch (command.kind) {
    case Kind::Move: desktop.MoveMouse(ScreenPoint(command)); return;
    case Kind::Down: desktop.MouseDown(ScreenPoint(command), command.Button, command.Modifiers); return;
    case Kind::Up: desktop.MouseUp(ScreenPoint(command), command.Button); return;
    case Kind::Click: desktop.Click(ScreenPoint(command)); return;
    case Kind::DblClick:
      desktop.Click(ScreenPoint(command));
      desktop.Click(ScreenPoint(command));
      return;
    case Kind::Key: desktop.TypeChar(command.Character, command.Modifiers); return;
    case Kind::Wait: desktop.Wait(command.Ms); return;
    case Kind::Set: SetPropertyFromText(FForm, command.Target, command.Value, command.Line); return;
    case Kind::Render:
      Application->ProcessMessages();  // paints what is pending
      try {
        FStage.WriteSnapshot(FForm, command.Target);
      } catch (const std::exception& e) {
        throw EFCreateError(Format("Line %d: %s", command.Line, e.what()));
      }
      return;
  }
}

}  // namespace vogform
