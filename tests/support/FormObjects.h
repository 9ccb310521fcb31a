// Reading what a saved form file holds: objects found by name, their places as text.
#pragma once

#include <string>

#include "vcl/FormFile.h"

namespace vcl::test {

// The object of that name in the tree below `root` (root included), or nullptr.
const TFormObject* FindFormObject(const TFormObject& root, const std::string& name);
// The object's Left, Top, Width and Height that the file states, "L T W H".
std::string FormObjectBounds(const TFormObject& object);

}  // namespace vcl::test
