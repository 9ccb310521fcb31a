// Helpers shared by the text and binary form-file readers and writers: identifier rules,
// the special identifiers True/False/nil/Null, currency text, and UTF-16 and UTF-8 decoding.
#pragma once

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "vcl/FormFile.h"
#include "vcl/SysUtils.h"

namespace vcl::formfile {

// Raises EConvertError unless IsAnsiCodePage(codePage).
void CheckAnsiCodePage(int codePage);

// Deepest nesting of objects, lists and collections a reader accepts.
constexpr int kMaxNesting = 256;

inline bool IsIdentStart(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
inline bool IsIdentChar(unsigned char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }

// The words that open or close blocks in the text syntax; they cannot serve as names.
inline bool IsReservedWord(const std::string& s) {
  return SameText(s, "object") || SameText(s, "inherited") || SameText(s, "inline") ||
         SameText(s, "end");
}

// A component or class name: one identifier, not a reserved word.
inline bool IsPlainName(const std::string& s) { return IsValidIdent(s) && !IsReservedWord(s); }

// A name the text syntax can carry: identifier segments joined by single dots
// ("Font.Height"), not a reserved word.
inline bool IsDottedIdent(const std::string& s) {
  if (IsReservedWord(s)) return false;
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
    v.Text() = std::move(ident);
  }
  return v;
}

// Reads currency text ("15000", "1.5E4", "-2.0"), which counts 1/10000 units, into that exact
// count. False unless it is a whole number of units within 64 bits.
inline bool ParseCurrencyUnits(std::string_view text, int64_t& units) {
  bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  long long exponent = 0;
  size_t e = text.find_first_of("eE");
  if (e != std::string_view::npos) {
    std::string_view digits = text.substr(e + 1);
    if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
    if (ec != std::errc() || end != digits.data() + digits.size()) return false;
    text = text.substr(0, e);
  }
  // The value is `digits` times 10^exponent, with the point taken out of the digits.
  std::string digits;
  bool point = false;
  for (char c : text) {
    if (c == '.' && !point) point = true;
    else if (c >= '0' && c <= '9') digits += c, exponent -= point ? 1 : 0;
    else return false;
  }
  if (digits.empty() || exponent < -100000 || exponent > 100000) return false;
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  for (; exponent < 0; ++exponent) {
    if (digits.empty()) break;
    if (digits.back() != '0') return false;  // a fraction of a unit
    digits.pop_back();
  }
  if (digits.empty()) {
    units = 0;
    return true;
  }
  if (digits.size() + size_t(exponent) > 19) return false;
  digits.append(size_t(exponent), '0');
  uint64_t magnitude = 0;
  if (std::from_chars(digits.data(), digits.data() + digits.size(), magnitude).ec != std::errc()) return false;
  if (magnitude > uint64_t(INT64_MAX) + (negative ? 1 : 0)) return false;
  units = int64_t(negative ? 0 - magnitude : magnitude);
  return true;
}

// The value of a count of currency units, rounded once to the nearest double.
inline double CurrencyToDouble(int64_t units) {
  std::string text = std::to_string(units) + "e-4";
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Writers refuse floats no form file can hold: not finite, or a single out of range.
inline void CheckWritableFloat(const TFormValue& v) {
  if (!std::isfinite(v.Float)) throw EWriteError("Cannot write a float that is not finite");
  if (v.FloatSuffix == 's' && std::fabs(v.Float) > FLT_MAX)
    throw EWriteError("Float out of the range of a single");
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

// Decodes one code point of UTF-8 at `i` into `cp` and advances; false for a malformed byte,
// which is skipped alone.
inline bool DecodeCodePoint(std::string_view s, size_t& i, uint32_t& cp) {
  unsigned char c = s[i];
  if (c < 0x80) {
    ++i;
    cp = c;
    return true;
  }
  size_t length;
  uint32_t minimum;
  if (c >= 0xC2 && c <= 0xDF) length = 2, cp = c & 0x1F, minimum = 0x80;
  else if (c >= 0xE0 && c <= 0xEF) length = 3, cp = c & 0x0F, minimum = 0x800;
  else if (c >= 0xF0 && c <= 0xF4) length = 4, cp = c & 0x07, minimum = 0x10000;
  else length = 0, cp = 0, minimum = 0;
  bool valid = length > 0 && i + length <= s.size();
  for (size_t k = 1; valid && k < length; ++k) {
    unsigned char b = s[i + k];
    valid = (b & 0xC0) == 0x80;
    cp = cp << 6 | (b & 0x3F);
  }
  valid = valid && cp >= minimum && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
  i += valid ? length : 1;
  return valid;
}

// Decodes one code point of UTF-8 at `i` and advances; a malformed byte reads as U+FFFD.
inline uint32_t NextCodePoint(std::string_view s, size_t& i) {
  uint32_t cp;
  return DecodeCodePoint(s, i, cp) ? cp : TUtf16Decoder::kReplacement;
}

inline bool IsValidUtf8(std::string_view s) {
  uint32_t cp;
  for (size_t i = 0; i < s.size();)
    if (!DecodeCodePoint(s, i, cp)) return false;
  return true;
}

}  // namespace vcl::formfile
