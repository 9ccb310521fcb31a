#include "ScriptRunner.h"

#include "ScriptExpect.h"
#include "text/Utf8.h"

namespace vogform {

using namespace vcl;
using Kind = ScriptCommand::Kind;

void ScriptRunner::Run(std::function<void()> beforeCommand) {
  FBeforeCommand = std::move(beforeCommand);
  ScriptTargets targets(FForm);
  FTargets = &targets;
  ScriptDesktop& desktop = FStage.Desktop();
  desktop.OnQueueDry = [this] { return Feed(); };
  TFileDialogHook outerHook = SetFileDialogHook([this](TOpenDialog& dialog) { return AnswerFileDialog(dialog); });
  while (FNext < FCommands.size() && !FError) Application->ProcessMessages();
  SetFileDialogHook(std::move(outerHook));
  desktop.OnQueueDry = nullptr;
  FTargets = nullptr;
  if (FError) std::rethrow_exception(FError);
}

void ScriptRunner::SetForm(TCustomForm* form) {
  FForm = form;
  if (FTargets) FTargets->SetForm(form);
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
  FExecuting = !command.IsInput() && !command.Nests;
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

TFileDialogAnswer ScriptRunner::AnswerFileDialog(TOpenDialog& dialog) {
  if (FFileDialogOpened) FFileDialogOpened(dialog);
  FFileDialogWaiting = true;
  while (!FFileAnswer && !FError && !Application->Terminated()) Application->HandleMessage();
  FFileDialogWaiting = false;
  TFileDialogAnswer answer = FFileAnswer.value_or(TFileDialogAnswer{{}, true});
  FFileAnswer.reset();
  return answer;
}

backend::Point ScriptRunner::ScreenPoint(const ScriptCommand& command) const {
  if (!command.Control.empty()) return FTargets->ControlPoint(command);
  TPoint p = FForm->ClientToScreen({command.X, command.Y});
  return {p.X, p.Y};
}

void ScriptRunner::PressKey(uint16_t key, uint32_t modifiers, uint32_t character) {
  ScriptDesktop& desktop = FStage.Desktop();
  desktop.KeyDown(key, modifiers);
  if (character) desktop.TypeChar(character, modifiers);
  desktop.KeyUp(key, modifiers);
}

void ScriptRunner::Execute(const ScriptCommand& command) {
  ScriptDesktop& desktop = FStage.Desktop();
  if (FFileDialogWaiting && command.IsInput() && command.kind != Kind::Wait)
    throw EInvalidOperation(Format("Line %d: A file dialog is open: answer-file expected", command.Line));
  switch (command.kind) {
    case Kind::Move: desktop.MoveMouse(ScreenPoint(command)); return;
    case Kind::Down: desktop.MouseDown(ScreenPoint(command), command.Button, command.Modifiers); return;
    case Kind::Up: desktop.MouseUp(ScreenPoint(command), command.Button); return;
    case Kind::Click: desktop.Click(ScreenPoint(command)); return;
    case Kind::DblClick:
      desktop.Click(ScreenPoint(command));
      desktop.Click(ScreenPoint(command));
      return;
    case Kind::RightClick: desktop.Click(ScreenPoint(command), backend::MouseButton::Right); return;
    case Kind::Wheel:
      if (command.Control.empty() && !command.HasPoint) desktop.Wheel(command.Notches);
      else desktop.Wheel(ScreenPoint(command), command.Notches);
      return;
    case Kind::Key: desktop.TypeChar(command.Character, command.Modifiers); return;
    case Kind::Press: PressKey(command.Key, command.Modifiers, command.Character); return;
    case Kind::Type:
      for (size_t pos = 0; pos < command.Value.size();) desktop.TypeChar(uint32_t(text::DecodeUtf8(command.Value, pos)));
      return;
    case Kind::Menu:
      for (uint16_t key : FTargets->MenuKeys(command.Target, command.Texts, command.Line))
        PressKey(key, 0, TypedCharacter(key, 0));
      return;
    case Kind::Answer: desktop.Click(FTargets->DialogButtonPoint(command.Target, command.Line)); return;
    case Kind::AnswerFile:
      if (!FFileDialogWaiting) throw EInvalidOperation(Format("Line %d: No file dialog is open", command.Line));
      FFileAnswer = TFileDialogAnswer{command.Texts, command.Texts.empty()};
      return;
    case Kind::Wait: desktop.Wait(command.Ms); return;
    case Kind::Set: SetPropertyFromText(FForm, command.Target, command.Value, command.Line); return;
    case Kind::Expect: ExpectProperty(*FTargets, command.Target, command.Value, command.Line); return;
    case Kind::ExpectHint: ExpectHint(command.Texts, command.Line); return;
    case Kind::Tool:
      if (!FToolCommand) throw EInvalidOperation(Format("Line %d: No tool runs %s", command.Line, command.Name.c_str()));
      FToolCommand(command);
      return;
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
