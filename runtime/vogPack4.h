// The package module of vogPack4: its module and resource instances, the start-up and
// shut-down of its modules, and the entry points hosts call (C linkage).
#pragma once

#include <span>

#include "vcl/Messages.h"
#include "vcl/Modules.h"
#include "vcl/Packages.h"

namespace vog {

/// The two messages the pack's controls exchange, delivered synchronously.
/// VOGMOUSELEAVE: a button became hot; every other button of the parent drops its hot state
/// (WParam 1, LParam the sender). VOGSPINDIAL: a circular dial starts its spin loop.
constexpr uint32_t VOGMOUSELEAVE = vcl::WM_USER + 100;
constexpr uint32_t VOGSPINDIAL = vcl::WM_USER + 101;

/// The package library itself; the click sound is always read from here.
vcl::HINSTANCE ModuleInstance();
/// Where the other resources are read from: a language resource library of the package when
/// one is there for the user's locale, else the package itself.
vcl::HINSTANCE ResourceInstance();

/// The modules of the package in start-up order, and whether each has started.
std::span<const vcl::TPackageModule> PackageModules();

}  // namespace vog

extern "C" {
/// Counted: the first call runs the modules' start-ups in order, later ones only count. The
/// library calls it itself when it attaches to a process, however it arrives.
void Initialize();
/// Matches one Initialize; the last runs the modules' shut-downs in reverse order, which the
/// library's own call at detach makes happen when it unloads.
void Finalize();
/// The classes of the package, for hosts that load form files.
const vcl::TPackageInfoTable* GetPackageInfoTable();
/// Puts the components on the palette.
void Register();
}
