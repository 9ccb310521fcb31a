// The platform's own components on the palette, on the pages the framework puts them on:
// Standard, Additional, Win32, System and Dialogs.
#pragma once

#include <vector>

#include "vcl/DesignIntf.h"

namespace vogdesigner {

// Registers them, ahead of the packages' pages.
void RegisterStandardControls();
// Every class RegisterStandardControls put on the palette.
std::vector<const vcl::TMetaClass*> StandardControls();

}  // namespace vogdesigner
