#include "vogPack4.h"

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

// Attaching the library to a process records its instances and a language resource
// library; detaching lets that go again.
__attribute__((constructor)) void AttachPackage() {
  gModuleInstance = vcl::ModuleOfAddress(reinterpret_cast<const void*>(&AttachPackage));
  gResourceInstance = vcl::FindResourceHInstance(gModuleInstance);
  vcl::AddLibModule(gModuleInstance);
}

__attribute__((destructor)) void DetachPackage() {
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

std::vector<TPackageModule>& PackageModules() {
  static std::vector<TPackageModule> modules = {
      {"vogAbout", nullptr, nullptr},
      {"vogLayeredWindow", &vogLayeredWindowInitialization, nullptr},
      {"vogMonitorRes", nullptr, nullptr},
      {"vogImage", nullptr, nullptr},
      {"vogButton", nullptr, nullptr},
      {"vogScrollText", nullptr, nullptr},
      {"vogButtonBox", nullptr, nullptr},
      {"vogRegister", nullptr, nullptr},
  };
  return modules;
}

}  // namespace vog

extern "C" {

void Initialize() {
  for (auto& module : vog::PackageModules()) {
    if (module.Initialized) continue;
    module.Initialized = true;
    ++module.Runs;
    if (module.Initialize) module.Initialize();
  }
}

void Finalize() {
  auto& modules = vog::PackageModules();
  for (auto it = modules.rbegin(); it != modules.rend(); ++it) {
    if (!it->Initialized) continue;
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
