#include "DesignerRun.h"

#include <iostream>

#include "DesignerCommands.h"
#include "DesignerScript.h"
#include "EventTrace.h"
#include "FormLoading.h"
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
  where = formFile;
  vogform::FormSession session(false);
  vogform::TraceLog log(std::cout, stage.Desktop());
  auto report = [&log](const std::string& line) { log.Write(line); };
  vogform::RootGuard root{session.Load(formFile, true)};
  TCustomForm* form = vogform::AsForm(root.Root);
  FormDesigner designer(form, report);
  DesignerCommands commands(stage, session, designer, form->Visible(), report);
  stage.Show(form);
  where = scriptFile;
  vogform::ScriptRunner runner(
      stage, form, std::move(script), [&](const vogform::ScriptCommand& command) { commands.Execute(command); },
      [&](TOpenDialog& dialog) { commands.FileDialogOpened(dialog); });
  log.Record([&] { runner.Run(); });
  return 0;
}

}  // namespace vogdesigner
