#include "vogPE4.h"

#include "vogButtonBoxPE.h"
#include "vogRegisterPE.h"

namespace vog::pe {

namespace {

// The modules in start-up order; none has start-up work of its own, the button box editor's
// frees its open windows at shut-down. Constant-initialised
// without a destructor, so that the library's detach still finds it.
constinit vcl::TPackageModules<4> gModules({
    {"vogCompBase", nullptr, nullptr},
    {"vogButtonBoxPE", nullptr, vog::FinalizeButtonBoxPE},
    {"vogRegisterPE", nullptr, nullptr},
    {"vogDialPE", nullptr, nullptr},
});

// The modules start when the library attaches to a process and stop when it detaches. The
// calls go to the table itself: the entry points' names are also the runtime package's, which
// a host loads first and globally.
__attribute__((constructor)) void AttachPackage() { gModules.Initialize(); }
__attribute__((destructor)) void DetachPackage() { gModules.Finalize(); }

}  // namespace

std::span<const vcl::TPackageModule> PackageModules() { return gModules.Modules(); }

}  // namespace vog::pe

extern "C" {

void Initialize() { vog::pe::gModules.Initialize(); }

void Finalize() { vog::pe::gModules.Finalize(); }

void Register() { vog::pe::Register(); }
}
