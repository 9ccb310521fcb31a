#include "vcl/Packages.h"

#include <dlfcn.h>

#include "vcl/Classes.h"
#include "vcl/Resources.h"

namespace vcl {

TPackage::TPackage(const std::string& fileName) : FFileName(fileName) {
  FHandle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!FHandle) {
    const char* why = dlerror();
    throw EOSError("Cannot load package " + fileName + ": " + (why ? why : "unknown error"));
  }
  for (const TMetaClass* cls : Classes()) RegisterClass(*cls);
  if (auto init = reinterpret_cast<void (*)()>(Symbol("Initialize"))) init();
}

TPackage::~TPackage() {
  if (auto finalize = reinterpret_cast<void (*)()>(Symbol("Finalize"))) finalize();
  for (const TMetaClass* cls : Classes()) UnRegisterClass(*cls);
  dlclose(FHandle);
}

void* TPackage::Symbol(const char* name) const { return dlsym(FHandle, name); }

HMODULE TPackage::Module() const { return GetModuleHandle(FFileName.c_str()); }

std::string TPackage::Description() const {
  std::optional<std::span<const uint8_t>> bytes = ResourceBytes(Module(), "DESCRIPTION", RT_RCDATA);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

std::vector<const TMetaClass*> TPackage::Classes() const {
  std::vector<const TMetaClass*> result;
  auto table = reinterpret_cast<TPackageInfoFunction>(Symbol("GetPackageInfoTable"));
  if (!table) return result;
  const TPackageInfoTable* info = table();
  for (int i = 0; info && i < info->Count; ++i) result.push_back(&info->Classes[i]());
  return result;
}

}  // namespace vcl
