#include "Printable.h"

#include "text/Utf8.h"

namespace vogtool {

std::string Printable(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t next = i;
    char32_t c = vcl::text::DecodeUtf8(text, next);
    // A byte that is no character decodes alone as U+FFFD; the character itself takes three.
    bool broken = c == vcl::text::kReplacementChar && next == i + 1;
    bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
    if (broken || control) {
      for (; i < next; ++i) {
        unsigned char byte = static_cast<unsigned char>(text[i]);
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
      }
    } else {
      out.append(text.substr(i, next - i));
      i = next;
    }
  }
  return out;
}

}  // namespace vogtool
