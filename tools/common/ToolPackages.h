// Finding and loading the packages a tool hosts. A tool looks for a package, in order, in the
// folders of VOG_PACKAGE_PATH (separated by ':'), in the library folder of the build tree beside
// its own real executable (symlinks resolved), and in the library folder of the installed layout
// relative to it. Neither the current folder nor the name the tool was started by matters.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vcl/Packages.h"

namespace vogtool {

// The file of the runtime package the tools host, named by its soname ("libvogPack4.so.1"):
// the name the runtime libraries are installed under, without the development files.
inline constexpr const char* kRuntimePackage = VOG_RUNTIME_PACKAGE;
// The design package, "libvogPE4.so.1".
inline constexpr const char* kDesignPackage = VOG_DESIGN_PACKAGE;

// The folders searched for packages, in order, without repeats.
std::vector<std::string> PackageFolders();

// Loads the package `fileName` (e.g. kRuntimePackage) from the first folder that holds it.
// Raises EOSError listing every path tried, and why each failed, when none loads.
std::unique_ptr<vcl::TPackage> LoadPackage(const std::string& fileName);

}  // namespace vogtool
