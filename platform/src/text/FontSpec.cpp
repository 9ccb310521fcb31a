#include "text/FontSpec.h"

#include <functional>

namespace vcl::text {

size_t FontSpecHash::operator()(const FontSpec& spec) const {
  size_t h = std::hash<std::string>()(spec.Family);
  h = h * 31 + std::hash<int>()(spec.Height);
  const unsigned styles = (spec.Bold ? 1u : 0u) | (spec.Italic ? 2u : 0u) |
                          (spec.Underline ? 4u : 0u) | (spec.StrikeOut ? 8u : 0u);
  return h * 31 + styles;
}

}  // namespace vcl::text
