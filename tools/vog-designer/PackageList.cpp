#include "PackageList.h"

#include <algorithm>
#include <filesystem>

#include "StandardPalette.h"
#include "ToolPackages.h"
#include "vcl/DesignIntf.h"
#include "vcl/SysUtils.h"

namespace vogdesigner {

using namespace vcl;

namespace {

std::vector<const TMetaClass*> PaletteClasses() {
  std::vector<const TMetaClass*> classes;
  for (const TPalettePage& page : ComponentPalette()) classes.insert(classes.end(), page.Classes.begin(), page.Classes.end());
  return classes;
}

}  // namespace

std::vector<std::string> PackageList::DefaultFiles() { return {vogtool::kRuntimePackage, vogtool::kDesignPackage}; }

PackageList::PackageList(const std::vector<std::string>& files) {
  RegisterStandardControls();
  try {
    for (const std::string& file : files) Load(file);
  } catch (...) {
    while (!FHosted.empty()) UnloadLast();
    UnregisterComponents(StandardControls());
    throw;
  }
}

PackageList::~PackageList() {
  while (!FHosted.empty()) UnloadLast();
  UnregisterComponents(StandardControls());
}

void PackageList::Load(const std::string& file) {
  std::unique_ptr<TPackage> package =
      file.find('/') == std::string::npos
          ? vogtool::LoadPackage(file)
          : std::make_unique<TPackage>(std::filesystem::absolute(file).lexically_normal().string());
  auto reg = reinterpret_cast<void (*)()>(package->Symbol("Register"));
  if (!reg) throw EOSError("The package " + package->FileName() + " has no Register");
  std::vector<const TMetaClass*> before = PaletteClasses();
  FHosted.push_back({std::move(package), {}});
  reg();
  for (const TMetaClass* cls : PaletteClasses())
    if (std::find(before.begin(), before.end(), cls) == before.end()) FHosted.back().Components.push_back(cls);
}

void PackageList::UnloadLast() {
  Hosted& last = FHosted.back();
  UnregisterModuleEditors(last.Package->Module());
  UnregisterComponents(last.Components);
  FHosted.pop_back();
}

void PackageList::Print(std::ostream& out) const {
  for (const Hosted& hosted : FHosted)
    out << std::filesystem::path(hosted.Package->FileName()).filename().string() << ": "
        << hosted.Package->Description() << "\n";
}

}  // namespace vogdesigner
