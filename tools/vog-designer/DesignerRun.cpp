#include "DesignerRun.h"

#include <iostream>

#include "DesignerCommands.h"
#include "DesignerScript.h"
#include "EventTrace.h"
#include "DesignerWindow.h"
#include "FormStage.h"
#include "InputFile.h"
#include "PackageList.h"
#include "ScriptRunner.h"

namespace vogdesigner {

using namespace vcl;

int RunScript(const std::vector<std::string>& packageFiles, const std::string& formFile, const std::string& scriptFile,
              std::string& where) {
  vogform::FormStage stage;  // before the packages, so that they meet the tool's desktop
  PackageList packages(packageFiles);
  where = scriptFile;
  std::vector<uint8_t> text = vogtool::ReadInputFile(scriptFile);
  std::vector<vogform::ScriptCommand> script =
      vogform::ParseScript(std::string(text.begin(), text.end()), ParseDesignerCommand);
  vogform::TraceLog log(std::cout, stage.Desktop());
  auto report = [&log](const std::string& line) { log.Write(line); };
  std::unique_ptr<TDesignerWindow> window = std::make_unique<TDesignerWindow>(nullptr, report);
  where = formFile;
  window->Document().Open(formFile);
  DesignerCommands commands(stage, *window, report);
  stage.Show(window.get());
  stage.Show(window->Document().Form());
  where = scriptFile;
  vogform::ScriptRunner runner(
      stage, window->Document().Form(), std::move(script),
      [&](const vogform::ScriptCommand& command) { commands.Execute(command); },
      [&](TOpenDialog& dialog) { commands.FileDialogOpened(dialog); });
  window->OnFormChanged = [&] { runner.SetForm(window->Document().Form()); };
  log.Record([&] { runner.Run(); });
  return 0;
}

}  // namespace vogdesigner
