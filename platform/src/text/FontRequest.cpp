#include "text/FontRequest.h"

#include <functional>

namespace vcl::text {

size_t FontRequestHash::operator()(const FontRequest& request) const {
  size_t h = std::hash<std::string>()(request.Family);
  h = h * 31 + std::hash<int>()(request.Height);
  const unsigned styles = (request.Bold ? 1u : 0u) | (request.Italic ? 2u : 0u) |
                          (request.Underline ? 4u : 0u) | (request.StrikeOut ? 8u : 0u);
  return h * 31 + styles;
}

}  // namespace vcl::text
