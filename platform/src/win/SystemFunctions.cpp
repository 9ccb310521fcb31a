// The platform's user functions by name, each with a switch that hides it from run-time lookup.
#include "vcl/SystemFunctions.h"

#include <cstring>

#include "vcl/Windows.h"
#include "win/SystemExports.h"

namespace vcl {

namespace {

struct SystemExport {
  const char* Name;
  FARPROC Function;
  bool Available;
};

SystemExport* Find(const char* name) {
  static SystemExport exports[] = {
      {"SetLayeredWindowAttributes", reinterpret_cast<FARPROC>(&SetLayeredWindowAttributes), true},
  };
  for (SystemExport& e : exports)
    if (std::strcmp(e.Name, name) == 0) return &e;
  return nullptr;
}

}  // namespace

bool SetSystemFunctionAvailable(const std::string& name, bool available) {
  SystemExport* e = Find(name.c_str());
  if (!e) return false;
  e->Available = available;
  return true;
}

bool SystemFunctionAvailable(const std::string& name) {
  const SystemExport* e = Find(name.c_str());
  return e && e->Available;
}

namespace win {

// Names compare exactly, as exported names do.
FARPROC FindSystemFunction(const char* name) {
  const SystemExport* e = Find(name);
  return e && e->Available ? e->Function : nullptr;
}

}  // namespace win

}  // namespace vcl
