// Packages: shared libraries of components. A package exports, with C linkage,
// GetPackageInfoTable (its classes), Initialize, Finalize and Register; hosts load it,
// register its classes for form files, and may call its entry points.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "vcl/Modules.h"
#include "vcl/TypInfo.h"

namespace vcl {

struct TPackageInfoTable {
  int Count = 0;
  const TMetaClass& (*const* Classes)() = nullptr;  // StaticClass functions
};

using TPackageInfoFunction = const TPackageInfoTable* (*)();

// A module of a package with its start-up and shut-down (nullptr: nothing to do), and whether
// it has started.
struct TPackageModule {
  const char* Name;
  void (*Initialize)();
  void (*Finalize)();
  bool Initialized = false;
  int Runs = 0;
};

// A package's modules in start-up order, started and stopped by counted calls: the first
// Initialize runs the start-ups in order, later ones only count, and the Finalize that matches
// the first runs the shut-downs in reverse. It needs no constructor or destructor at run time,
// so a package can use it from its library's attach and detach, after ordinary statics are gone.
template <size_t N>
class TPackageModules {
 public:
  constexpr explicit TPackageModules(const TPackageModule (&modules)[N]) {
    for (size_t i = 0; i < N; ++i) FModules[i] = modules[i];
  }

  void Initialize() {
    if (FCount++ > 0) return;
    for (TPackageModule& module : FModules) {
      module.Initialized = true;
      ++module.Runs;
      if (module.Initialize) module.Initialize();
    }
  }
  void Finalize() {
    if (FCount == 0 || --FCount > 0) return;
    for (size_t i = N; i-- > 0;) {
      FModules[i].Initialized = false;
      if (FModules[i].Finalize) FModules[i].Finalize();
    }
  }
  std::span<const TPackageModule> Modules() const { return FModules; }

 private:
  TPackageModule FModules[N] = {};
  int FCount = 0;  // Initialize calls not yet matched by a Finalize
};

class TPackage {
 public:
  // Opens the library, registers the classes of its table and runs Initialize when present.
  // Raises EOSError naming the file when it cannot be loaded.
  explicit TPackage(const std::string& fileName);
  // Runs Finalize when present, unregisters the classes and closes the library.
  ~TPackage();
  TPackage(const TPackage&) = delete;
  TPackage& operator=(const TPackage&) = delete;

  const std::string& FileName() const { return FFileName; }
  void* Handle() const { return FHandle; }
  HMODULE Module() const;
  // The text a host shows for the package in its package list: the RCDATA resource
  // DESCRIPTION of the library; empty when it has none.
  std::string Description() const;
  // An exported function of the package, or nullptr.
  void* Symbol(const char* name) const;
  std::vector<const TMetaClass*> Classes() const;

 private:
  std::string FFileName;
  void* FHandle = nullptr;
};

}  // namespace vcl
