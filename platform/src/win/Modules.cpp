// Modules over the dynamic loader: handles are dlopen handles, compared through their link maps.
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "vcl/SysUtils.h"
#include "win/ModuleHandles.h"
#include "win/SystemExports.h"

namespace vcl {

namespace {

// The handle for "user32.dll": the address of this object, which no loader handle can share.
char user32Marker;

bool NamesUser32(const char* name) { return SameText(name, "user32.dll") || SameText(name, "user32"); }

void* Native(HMODULE module) { return reinterpret_cast<void*>(module); }
HMODULE FromNative(void* handle) { return reinterpret_cast<HMODULE>(handle); }

link_map* LinkMapOf(HMODULE module) {
  link_map* map = nullptr;
  if (dlinfo(Native(module), RTLD_DI_LINKMAP, &map) != 0) return nullptr;
  return map;
}

// The handle of an object that is already loaded, without keeping a reference to it.
HMODULE LoadedHandle(const char* fileName) {
  void* handle = dlopen(fileName, RTLD_LAZY | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return FromNative(handle);
}

std::string ExecutablePath() {
  std::error_code ignored;
  return std::filesystem::read_symlink("/proc/self/exe", ignored).string();
}

// The user's locale without codeset and modifier ("de_DE" of "de_DE.UTF-8@euro"); empty when it
// names no language or holds characters that do not belong in a file name.
std::string UserLocale() {
  std::string_view value;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* setting = std::getenv(variable);
    if (setting && *setting) {
      value = setting;
      break;
    }
  }
  const std::string_view locale = value.substr(0, value.find_first_of(".@"));
  if (locale == "C" || locale == "POSIX") return {};
  for (char c : locale)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return {};
  return std::string(locale);
}

// Kept for the whole process: packages remove themselves while the process ends, after
// ordinary statics may already be gone.
std::vector<HINSTANCE>& LibModuleList() {
  static auto* list = new std::vector<HINSTANCE>();
  return *list;
}

}  // namespace

namespace win {

HMODULE MainProgram() {
  static const HMODULE main = FromNative(dlopen(nullptr, RTLD_LAZY));
  return main;
}

HMODULE User32Module() { return reinterpret_cast<HMODULE>(&user32Marker); }

void* OwnSymbol(HMODULE module, const char* name) {
  if (!module || module == User32Module() || !name) return nullptr;
  void* symbol = dlsym(Native(module), name);
  if (!symbol) return nullptr;
  Dl_info info;
  link_map* owner = nullptr;
  if (!dladdr1(symbol, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP)) return nullptr;
  return owner && owner == LinkMapOf(module) ? symbol : nullptr;
}

}  // namespace win

HMODULE GetModuleHandle(const char* moduleName) {
  if (!moduleName) return win::MainProgram();
  if (NamesUser32(moduleName)) return win::User32Module();
  return LoadedHandle(moduleName);
}

HMODULE ModuleOfAddress(const void* address) {
  Dl_info info;
  link_map* owner = nullptr;
  if (!address || !dladdr1(address, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) || !owner)
    return nullptr;
  if (owner == LinkMapOf(win::MainProgram())) return win::MainProgram();
  return LoadedHandle(owner->l_name);
}

std::string GetModuleFileName(HMODULE module) {
  if (!module || module == win::User32Module()) return {};
  const link_map* map = LinkMapOf(module);
  if (!map) return {};
  if (module == win::MainProgram() || !*map->l_name) return ExecutablePath();
  return map->l_name;
}

HMODULE LoadLibrary(const char* fileName) {
  if (!fileName || !*fileName) return nullptr;
  if (NamesUser32(fileName)) return win::User32Module();
  return FromNative(dlopen(fileName, RTLD_NOW | RTLD_LOCAL));
}

FARPROC GetProcAddress(HMODULE module, const char* procName) {
  if (!procName) return nullptr;
  if (module == win::User32Module()) return win::FindSystemFunction(procName);
  return reinterpret_cast<FARPROC>(win::OwnSymbol(module, procName));
}

bool FreeLibrary(HMODULE module) {
  if (!module) return false;
  if (module == win::User32Module()) return true;
  return dlclose(Native(module)) == 0;
}

std::vector<std::string> ResourceModuleNames(const std::string& moduleFileName) {
  const std::string locale = UserLocale();
  const std::string language = locale.substr(0, locale.find('_'));
  if (moduleFileName.empty() || language.empty()) return {};
  std::vector<std::string> names = {moduleFileName + "." + locale};
  if (language != locale) names.push_back(moduleFileName + "." + language);
  return names;
}

HINSTANCE LoadResourceModule(const std::string& moduleFileName) {
  for (const std::string& name : ResourceModuleNames(moduleFileName)) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(name, ignored)) continue;
    // A name without a slash would send the loader searching the library path instead.
    const std::string path = name.find('/') == std::string::npos ? "./" + name : name;
    if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return FromNative(handle);
  }
  return nullptr;
}

HINSTANCE FindResourceHInstance(HINSTANCE module) {
  HINSTANCE language = LoadResourceModule(GetModuleFileName(module));
  return language ? language : module;
}

void AddLibModule(HINSTANCE module) {
  auto& list = LibModuleList();
  if (module && std::find(list.begin(), list.end(), module) == list.end()) list.push_back(module);
}

void RemoveLibModule(HINSTANCE module) {
  auto& list = LibModuleList();
  list.erase(std::remove(list.begin(), list.end(), module), list.end());
}

std::vector<HINSTANCE> LibModules() { return LibModuleList(); }

}  // namespace vcl
