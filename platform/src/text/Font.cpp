#include "text/Font.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "text/Utf8.h"

namespace vcl::text {

Font::Font(FontRequest request, FontMetrics metrics, std::string family, std::shared_ptr<SizedFace> face)
    : FRequest(std::move(request)), FMetrics(metrics), FFamily(std::move(family)), FFace(std::move(face)) {}

int Font::TextWidth(std::string_view text) const {
  int64_t width = 0;
  for (size_t pos = 0; pos < text.size();) width += Advance(DecodeUtf8(text, pos));
  return int(std::min<int64_t>(width, INT_MAX));
}

}  // namespace vcl::text
