#include "text/Utf8.h"

#include <locale.h>
#include <wctype.h>

namespace vcl::text {

static bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

char32_t DecodeUtf8(std::string_view text, size_t& pos) {
  const unsigned char lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int length;
  char32_t cp;
  char32_t minimum;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, minimum = 0x10000;
  } else {
    ++pos;
    return kReplacementChar;
  }
  if (pos + length > text.size()) {
    ++pos;
    return kReplacementChar;
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[pos + i]);
    if (!IsContinuation(c)) {
      ++pos;
      return kReplacementChar;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return kReplacementChar;
  }
  pos += length;
  return cp;
}

size_t ByteOffsetOfPlace(std::string_view text, int place) {
  size_t pos = 0;
  for (int i = 0; i < place && pos < text.size(); ++i) DecodeUtf8(text, pos);
  return pos;
}

int CodePointCount(std::string_view text) {
  int count = 0;
  for (size_t pos = 0; pos < text.size(); ++count) DecodeUtf8(text, pos);
  return count;
}

char32_t FoldCase(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
  // The C library's UTF-8 locale holds Unicode's case tables, whatever locale the process runs in.
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
  return utf8 ? char32_t(towlower_l(wint_t(c), utf8)) : c;
}

std::u32string FoldedCodePoints(std::string_view text) {
  std::u32string folded;
  for (size_t pos = 0; pos < text.size();) folded += FoldCase(DecodeUtf8(text, pos));
  return folded;
}

}  // namespace vcl::text
