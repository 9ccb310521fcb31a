// Module handles inside the platform: dlopen handles of the process, plus one handle that stands
// for the platform's own user functions ("user32.dll").
#pragma once

#include "vcl/Modules.h"

namespace vcl::win {

HMODULE MainProgram();
HMODULE User32Module();
// A symbol defined by the module itself, not by a library it depends on; null when there is none
// (always for the user functions' handle).
void* OwnSymbol(HMODULE module, const char* name);

}  // namespace vcl::win
