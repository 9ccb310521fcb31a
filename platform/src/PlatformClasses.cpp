// The classes of the platform that form files can name.
#include "vcl/Classes.h"

namespace vcl {

void RegisterPlatformClasses() { RegisterClasses({&TComponent::StaticClass()}); }

}  // namespace vcl
