// vog-designer: the designer host of the pack's packages.
//   vog-designer palette   loads the runtime package, registers it and prints each palette
//                          page as "PAGE: Class1 Class2 ..." in registration order
#include <filesystem>
#include <iostream>
#include <string>

#include "vcl/DesignIntf.h"
#include "vcl/Packages.h"

using namespace vcl;

namespace {

std::string LibraryDir(const char* toolPath) {
  return (std::filesystem::path(toolPath).parent_path() / ".." / "lib").string();
}

int Palette(const char* toolPath) {
  TPackage runtime(LibraryDir(toolPath) + "/libvogPack4.so");
  auto reg = reinterpret_cast<void (*)()>(runtime.Symbol("Register"));
  if (!reg) throw EOSError("The package " + runtime.FileName() + " has no Register");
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
  std::string command = argc > 1 ? argv[1] : "";
  try {
    if (command == "palette") return Palette(argv[0]);
  } catch (const std::exception& e) {
    std::cerr << "vog-designer: " << e.what() << "\n";
    return 1;
  }
  std::cerr << "usage: vog-designer palette\n";
  return 2;
}
