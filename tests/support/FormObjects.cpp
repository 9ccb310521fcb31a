#include "support/FormObjects.h"

namespace vcl::test {

const TFormObject* FindFormObject(const TFormObject& root, const std::string& name) {
  if (root.Name == name) return &root;
  for (const TFormObject& child : root.Children)
    if (const TFormObject* found = FindFormObject(child, name)) return found;
  return nullptr;
}

std::string FormObjectBounds(const TFormObject& object) {
  std::string text;
  for (const char* name : {"Left", "Top", "Width", "Height"})
    for (const TFormProperty& p : object.Properties)
      if (p.Name == name) text.append(text.empty() ? "" : " ").append(std::to_string(p.Value.Int));
  return text;
}

}  // namespace vcl::test
