// Packages: shared libraries of components. A package exports, with C linkage,
// GetPackageInfoTable (its classes), Initialize, Finalize and Register; hosts load it,
// register its classes for form files, and may call its entry points.
#pragma once

#include <string>
#include <vector>

#include "vcl/TypInfo.h"

namespace vcl {

struct TPackageInfoTable {
  int Count = 0;
  const TMetaClass& (*const* Classes)() = nullptr;  // StaticClass functions
};

using TPackageInfoFunction = const TPackageInfoTable* (*)();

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
  // An exported function of the package, or nullptr.
  void* Symbol(const char* name) const;
  std::vector<const TMetaClass*> Classes() const;

 private:
  std::string FFileName;
  void* FHandle = nullptr;
};

}  // namespace vcl
