#include "vogPack4.h"

#include <array>

#include "vogAbout.h"
#include "vogButton.h"
#include "vogButtonBox.h"
#include "vogImage.h"
#include "vogLayeredWindow.h"
#include "vogMonitorRes.h"
#include "vogRegister.h"
#include "vogScrollText.h"

namespace vog {

namespace {

vcl::HINSTANCE gModuleInstance = nullptr;
vcl::HINSTANCE gResourceInstance = nullptr;

// The modules in start-up order. A constant table without a destructor: the library's
// detach runs after the process has destroyed its ordinary statics.
constinit std::array<TPackageModule, 8> gModules = {{
    {"vogAbout", nullptr, nullptr},
    {"vogLayeredWindow", &vogLayeredWindowInitialization, nullptr},
    {"vogMonitorRes", nullptr, nullptr},
    {"vogImage", nullptr, nullptr},
    {"vogButton", nullptr, nullptr},
    {"vogScrollText", nullptr, nullptr},
    {"vogButtonBox", nullptr, nullptr},
    {"vogRegister", nullptr, nullptr},
}};
// Initialize calls not yet matched by a Finalize; the modules run while it is above zero.
int gInitializeCount = 0;

// Attaching the library to a process records its instances and a language resource
// library, and starts the modules, whether a host loads the library or the dynamic linker
// maps it into a program linked against it. Detaching mirrors that, so the modules stop
// once, when the library really goes, however many hosts initialised it meanwhile.
__attribute__((constructor)) void AttachPackage() {
  gModuleInstance = vcl::ModuleOfAddress(reinterpret_cast<const void*>(&AttachPackage));
  gResourceInstance = vcl::FindResourceHInstance(gModuleInstance);
  vcl::AddLibModule(gModuleInstance);
  Initialize();
}

__attribute__((destructor)) void DetachPackage() {
  Finalize();
  vcl::RemoveLibModule(gModuleInstance);
  if (gResourceInstance && gResourceInstance != gModuleInstance) vcl::FreeLibrary(gResourceInstance);
  gResourceInstance = nullptr;
}

// The component classes of the package, for form files.
const std::vector<const vcl::TMetaClass& (*)()>& Classes() {
  static const std::vector<const vcl::TMetaClass& (*)()> classes = {
      &TvogImage::StaticClass,         &TvogButton::StaticClass,     &TvogScrollText::StaticClass,
      &TvogLayeredWindow::StaticClass,
      &TvogMonitorRes::StaticClass,    &TvogButtonBox::StaticClass,  &TfrmvogAbout::StaticClass};
  return classes;
}

}  // namespace

vcl::HINSTANCE ModuleInstance() { return gModuleInstance; }
vcl::HINSTANCE ResourceInstance() { return gResourceInstance; }

std::span<const TPackageModule> PackageModules() { return gModules; }

}  // namespace vog

extern "C" {

void Initialize() {
  if (vog::gInitializeCount++ > 0) return;
  for (auto& module : vog::gModules) {
    module.Initialized = true;
    ++module.Runs;
    if (module.Initialize) module.Initialize();
  }
}

void Finalize() {
  if (vog::gInitializeCount == 0 || --vog::gInitializeCount > 0) return;
  for (auto it = vog::gModules.rbegin(); it != vog::gModules.rend(); ++it) {
    it->Initialized = false;
    if (it->Finalize) it->Finalize();
  }
}

const vcl::TPackageInfoTable* GetPackageInfoTable() {
  static const vcl::TPackageInfoTable table{int(vog::Classes().size()), vog::Classes().data()};
  return &table;
}

void Register() { vog::Register(); }
}
