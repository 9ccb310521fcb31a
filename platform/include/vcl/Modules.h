// Modules: the main program and the shared libraries of the process as instance handles,
// loading libraries and finding their functions at run time, and the language resource
// libraries that may stand in for a module's resources.
#pragma once

#include <string>
#include <vector>

namespace vcl {

struct TModule;
// A module of the process: the main program or a shared library. Null is no module.
using HMODULE = TModule*;
using HINSTANCE = HMODULE;
// An exported function; cast it to its real type before calling.
using FARPROC = void (*)();

// Null: the main program. Otherwise the library loaded under that file name, or null when it is
// not loaded; the handle adds no reference. "user32.dll" (any case, ".dll" optional) names the
// platform's own user functions, as with LoadLibrary.
HMODULE GetModuleHandle(const char* moduleName);
// The module whose code or data holds the address; null for an address in no module.
HMODULE ModuleOfAddress(const void* address);
// The module's file as it was loaded (the main program: its executable); empty for none.
std::string GetModuleFileName(HMODULE module);

// "user32.dll" (any case, ".dll" optional) gives the platform's table of user functions by name
// (SetLayeredWindowAttributes; see vcl/SystemFunctions.h); other names are shared libraries,
// loaded with their functions bound now. Null when the library cannot be loaded.
HMODULE LoadLibrary(const char* fileName);
// The function or exported object of that name, or null.
FARPROC GetProcAddress(HMODULE module, const char* procName);
// Drops a reference of LoadLibrary; false for a null handle or a failed unload.
bool FreeLibrary(HMODULE module);

// Language resource libraries. A module's translated resources live in a library next to it,
// named after the module's file with the user's locale appended: for /path/libvogPack4.so and
// LANG=de_DE.UTF-8 that is /path/libvogPack4.so.de_DE, else /path/libvogPack4.so.de. The locale
// comes from the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty, without its
// codeset and modifier; "C" and "POSIX" have no language libraries.

// The candidate files in the order they are tried; empty when the locale has no language.
std::vector<std::string> ResourceModuleNames(const std::string& moduleFileName);
// The first candidate that loads, or null; the caller frees it with FreeLibrary.
HINSTANCE LoadResourceModule(const std::string& moduleFileName);
// What the module's resources are read from: its language resource library, loaded (the caller
// frees it with FreeLibrary when it is not the module itself), or the module when there is none.
HINSTANCE FindResourceHInstance(HINSTANCE module);

// The packages loaded into the process, in the order their entry points added themselves; adding
// one twice or a null handle, or removing one that is not listed, changes nothing.
void AddLibModule(HINSTANCE module);
void RemoveLibModule(HINSTANCE module);
std::vector<HINSTANCE> LibModules();

}  // namespace vcl
