// Which of the platform's user functions run-time lookup offers. A program looks them up with
// GetProcAddress(LoadLibrary("user32.dll"), name); a test switches one off to run as on a system
// that lacks it.
#pragma once

#include <string>

namespace vcl {

// Returns false, changing nothing, for a name the platform does not export by name.
bool SetSystemFunctionAvailable(const std::string& name, bool available);
bool SystemFunctionAvailable(const std::string& name);

}  // namespace vcl
