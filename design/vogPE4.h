// The package module of vogPE4, the design package: the start-up and shut-down of its modules
// and the entry points the designer host calls (C linkage).
#pragma once

#include <span>

#include "vcl/Packages.h"

namespace vog::pe {

/// The modules of the package in start-up order, and whether each has started.
std::span<const vcl::TPackageModule> PackageModules();

}  // namespace vog::pe

extern "C" {
/// Counted, as the runtime package's: the first call starts the modules, the matching last
/// Finalize stops them. The library calls it itself when it attaches to a process.
void Initialize();
void Finalize();
/// Registers the pack's component and property editors with the designer.
void Register();
}
