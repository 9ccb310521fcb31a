// vog-designer: the designer host of the pack's packages.
//   vog-designer palette   loads the runtime package, registers it and prints each palette
//                          page as "PAGE: Class1 Class2 ..." in registration order
#include <iostream>
#include <string>

#include "CommandLine.h"
#include "Printable.h"
#include "ToolPackages.h"
#include "vcl/DesignIntf.h"
#include "vcl/Packages.h"

using namespace vcl;

namespace {

const char kUsage[] = "usage: vog-designer palette\n";

int Palette() {
  std::unique_ptr<TPackage> runtime = vogtool::LoadPackage("libvogPack4.so");
  auto reg = reinterpret_cast<void (*)()>(runtime->Symbol("Register"));
  if (!reg) throw EOSError("The package " + runtime->FileName() + " has no Register");
  reg();
  for (const TPalettePage& page : ComponentPalette()) {
    std::cout << page.Name << ":";
    for (const TMetaClass* cls : page.Classes) std::cout << " " << cls->Name;
    std::cout << "\n";
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  vogtool::CommandLine line("vog-designer", kUsage);
  if (std::optional<int> status = line.Parse(argc, argv)) return *status;
  if (line.Words().empty()) return line.Wrong("no command");
  if (line.Words()[0] != "palette") return line.Wrong("unknown command " + line.Words()[0]);
  if (line.Words().size() > 1) return line.Wrong("palette takes no arguments");
  try {
    return Palette();
  } catch (const std::exception& e) {
    std::cerr << "vog-designer: " << vogtool::Printable(e.what()) << "\n";
    return 1;
  }
}
