// vog-designer: the designer host of the pack's packages.
//   vog-designer [FORM]            opens the designer's windows on the desktop: the main window
//                                  with the menus and the component palette, and the form (a
//                                  new one, or the form file) under design
//   vog-designer packages          loads the packages in order, printing "FILE: description" for
//                                  each, registers them, and unloads them in reverse order
//   vog-designer palette           prints each palette page as "PAGE: Class1 Class2 ..." in
//                                  registration order
//   vog-designer run FORM SCRIPT   opens the form in design mode on the headless desktop and runs
//                                  the script (DesignerScript.h), printing what the designer
//                                  selects and every modification as it happens
//   --package FILE (any command)   loads FILE after the runtime and design packages
//   --base-key KEY (any command)   the settings key editors keep their settings below
//                                  (default Software/Solvane/Designer)
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "DesignerRun.h"
#include "DesignerWindow.h"
#include "ObjectInspectorWindow.h"
#include "PackageList.h"
#include "Printable.h"
#include "backend/headless/HeadlessDesktop.h"
#include "vcl/DesignIntf.h"

using namespace vcl;

namespace {

const char kUsage[] =
    "usage: vog-designer [FORM.dfm]\n"
    "       vog-designer packages\n"
    "       vog-designer palette\n"
    "       vog-designer run FORM SCRIPT\n"
    "every command takes --package FILE (repeatable) to load a package after the pack's own,\n"
    "and --base-key KEY for the settings key of the editors (default Software/Solvane/Designer)\n";

int Palette(const std::vector<std::string>& files) {
  vogdesigner::PackageList packages(files);
  for (const TPalettePage& page : ComponentPalette()) {
    std::cout << page.Name << ":";
    for (const TMetaClass* cls : page.Classes) std::cout << " " << cls->Name;
    std::cout << "\n";
  }
  return 0;
}

int Design(const std::vector<std::string>& files, const std::vector<std::string>& words) {
  if (dynamic_cast<backend::HeadlessDesktop*>(&backend::CurrentDesktop())) {
    std::cerr << "vog-designer: no display to show the designer on (vog-designer run FORM SCRIPT designs "
                 "without one)\n";
    return 1;
  }
  vogdesigner::PackageList packages(files);
  auto window = std::make_unique<vogdesigner::TDesignerWindow>(nullptr, [](const std::string&) {});
  window->Show();
  // The Object Inspector below the main window, gone before the designer it watches.
  auto* inspector = new vogdesigner::ObjectInspectorWindow(window->Document().Designer());
  inspector->SetBounds(window->Left(), window->Top() + window->Height(), inspector->Width(), inspector->Height());
  inspector->Show();
  if (!words.empty()) window->OpenForm(words[0]);
  Application->Run();
  inspector->Free();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> files = vogdesigner::PackageList::DefaultFiles();
  vogtool::CommandLine line("vog-designer", kUsage);
  line.Option("--package", [&](const std::string& file) {
    files.push_back(file);
    return !file.empty();
  });
  line.Option("--base-key", [](const std::string& key) {
    ToolServices()->SetBaseRegistryKey(key);
    return !key.empty();
  });
  if (std::optional<int> status = line.Parse(argc, argv)) return *status;
  const std::vector<std::string>& words = line.Words();
  const bool known = !words.empty() && (words[0] == "packages" || words[0] == "palette" || words[0] == "run");
  if (!known) {
    if (words.size() > 1) return line.Wrong("unknown command " + words[0]);
    try {
      return Design(files, words);
    } catch (const std::exception& e) {
      std::cerr << "vog-designer: " << vogtool::Printable(e.what()) << "\n";
      return 1;
    }
  }
  const std::string& command = words[0];
  const size_t arguments = command == "run" ? 2 : 0;
  if (words.size() - 1 != arguments)
    return line.Wrong(command + (arguments ? " takes a form and a script" : " takes no arguments"));
  std::string where;  // the file that errors belong to, once there is one
  try {
    if (command == "palette") return Palette(files);
    if (command == "run") return vogdesigner::RunScript(files, words[1], words[2], where);
    vogdesigner::PackageList packages(files);
    packages.Print(std::cout);
    return 0;
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << "vog-designer: " << (where.empty() ? "" : vogtool::Printable(where) + ": ")
              << vogtool::Printable(e.what()) << "\n";
    return 1;
  }
}
