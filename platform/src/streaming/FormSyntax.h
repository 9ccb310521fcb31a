// Helpers shared by the text and binary form-file readers and writers: identifier rules,
// the special identifiers True/False/nil/Null, and UTF-16 to UTF-8 conversion.
#pragma once

#include <cstdint>
#include <string>

#include "vcl/FormFile.h"
#include "vcl/SysUtils.h"

namespace vcl::formfile {

// Deepest nesting of objects, lists and collections a reader accepts.
constexpr int kMaxNesting = 256;

inline bool IsIdentStart(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
inline bool IsIdentChar(unsigned char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }

// Identifier segments joined by single dots ("Font.Height").
inline bool IsDottedIdent(const std::string& s) {
  size_t segmentStart = 0;
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i < s.size() && s[i] != '.') continue;
    if (!IsValidIdent(s.substr(segmentStart, i - segmentStart))) return false;
    segmentStart = i + 1;
  }
  return true;
}

// An identifier value; True, False, nil and Null (any case) get their own kinds.
inline TFormValue MakeIdentValue(std::string ident, int line) {
  TFormValue v;
  v.Line = line;
  if (SameText(ident, "True")) v.kind = TFormValue::Kind::True;
  else if (SameText(ident, "False")) v.kind = TFormValue::Kind::False;
  else if (SameText(ident, "nil")) v.kind = TFormValue::Kind::Nil;
  else if (SameText(ident, "Null")) v.kind = TFormValue::Kind::Null;
  else {
    v.kind = TFormValue::Kind::Ident;
    v.Text = std::move(ident);
  }
  return v;
}

inline void AppendUtf8(std::string& out, uint32_t codePoint) {
  if (codePoint < 0x80) {
    out += char(codePoint);
  } else if (codePoint < 0x800) {
    out += char(0xC0 | (codePoint >> 6));
    out += char(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += char(0xE0 | (codePoint >> 12));
    out += char(0x80 | ((codePoint >> 6) & 0x3F));
    out += char(0x80 | (codePoint & 0x3F));
  } else {
    out += char(0xF0 | (codePoint >> 18));
    out += char(0x80 | ((codePoint >> 12) & 0x3F));
    out += char(0x80 | ((codePoint >> 6) & 0x3F));
    out += char(0x80 | (codePoint & 0x3F));
  }
}

// Turns a sequence of UTF-16 units into UTF-8: a surrogate pair becomes one code point,
// a lone surrogate becomes U+FFFD. Call Flush before appending anything else to `out`.
class TUtf16Decoder {
 public:
  static constexpr uint32_t kReplacement = 0xFFFD;

  void Add(uint32_t unit, std::string& out) {
    bool high = unit >= 0xD800 && unit <= 0xDBFF;
    bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (low && FPendingHigh) {
      AppendUtf8(out, 0x10000 + ((FPendingHigh - 0xD800) << 10) + (unit - 0xDC00));
      FPendingHigh = 0;
      return;
    }
    Flush(out);
    if (high) FPendingHigh = unit;
    else AppendUtf8(out, low ? kReplacement : unit);
  }
  void Flush(std::string& out) {
    if (FPendingHigh) AppendUtf8(out, kReplacement);
    FPendingHigh = 0;
  }

 private:
  uint32_t FPendingHigh = 0;
};

}  // namespace vcl::formfile
