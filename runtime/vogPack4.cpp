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

// The modules in start-up order. Constant-initialised without a destructor: the library's
// detach runs after the process has destroyed its ordinary statics.
constinit vcl::TPackageModules<8> gModules({
    {"vogAbout", nullptr, nullptr},
    {"vogLayeredWindow", &vogLayeredWindowInitialization, nullptr},
    {"vogMonitorRes", nullptr, nullptr},
    {"vogImage", nullptr, nullptr},
    {"vogButton", nullptr, nullptr},
    {"vogScrollText", nullptr, nullptr},
    {"vogButtonBox", nullptr, nullptr},
    {"vogRegister", nullptr, nullptr},
});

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

std::span<const vcl::TPackageModule> PackageModules() { return gModules.Modules(); }

}  // namespace vog

extern "C" {

void Initialize() { vog::gModules.Initialize(); }

void Finalize() { vog::gModules.Finalize(); }

const vcl::TPackageInfoTable* GetPackageInfoTable() {
  static const vcl::TPackageInfoTable table{int(vog::Classes().size()), vog::Classes().data()};
  return &table;
}

void Register() { vog::Register(); }
}
