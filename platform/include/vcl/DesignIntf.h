// The component palette that packages register their components on, as a designer host
// reads it.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "vcl/TypInfo.h"

namespace vcl {

struct TPalettePage {
  std::string Name;
  std::vector<const TMetaClass*> Classes;  // in registration order
};

// Adds the classes to the page (created on first use), in order, and registers them for
// form files.
void RegisterComponents(const std::string& page, std::initializer_list<const TMetaClass*> classes);
void RegisterComponents(const std::string& page, const std::vector<const TMetaClass*>& classes);
const std::vector<TPalettePage>& ComponentPalette();
// Takes the classes off the palette again (a package being unloaded).
void UnregisterComponents(const std::vector<const TMetaClass*>& classes);

}  // namespace vcl
