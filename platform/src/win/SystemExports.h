// The platform's table of user functions that programs look up by name at run time.
#pragma once

#include "vcl/Modules.h"

namespace vcl::win {

// The function of that name while it is available (see vcl/SystemFunctions.h), else null.
FARPROC FindSystemFunction(const char* name);

}  // namespace vcl::win
