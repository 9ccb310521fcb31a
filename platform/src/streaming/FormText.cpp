// The text form-file syntax: a tokenizer, a recursive-descent parser building the
// TFormObject tree, and the writer producing the canonical Delphi-style layout.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string_view>

#include "streaming/FormSyntax.h"
#include "vcl/FormFile.h"
#include "vcl/SysUtils.h"

namespace vcl {
namespace {

using formfile::IsIdentChar;
using formfile::IsIdentStart;
using formfile::NextCodePoint;
using formfile::TUtf16Decoder;

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(unsigned char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
int HexValue(unsigned char c) {
  if (IsDigit(c)) return c - '0';
  return (c | 0x20) - 'a' + 10;
}

[[noreturn]] void FailAt(int line, const std::string& message) {
  throw EParserError(Format("Line %d: %s", line, message.c_str()));
}

// ---------------------------------------------------------------------------------------
// Tokenizer

enum class TokenKind { Ident, Integer, Float, String, Binary, Symbol, End };

struct Token {
  TokenKind kind = TokenKind::End;
  size_t begin = 0;  // span in the source; strings and binary data are decoded on demand
  size_t end = 0;
  int line = 1;
};

class TFormLexer {
 public:
  // `codePage` decodes quoted text that is not UTF-8: the raw ANSI bytes older environments wrote.
  explicit TFormLexer(std::string_view source, int firstLine = 1, int codePage = 1252)
      : FSrc(source), FLine(firstLine), FCodePage(codePage) {
    if (FSrc.substr(0, 3) == "\xEF\xBB\xBF") FPos = 3;
    Next();
  }

  const Token& Current() const { return FTok; }
  std::string_view Text(const Token& t) const { return FSrc.substr(t.begin, t.end - t.begin); }
  bool IsSymbol(char c) const {
    return FTok.kind == TokenKind::Symbol && FSrc[FTok.begin] == c;
  }
  bool IsKeyword(std::string_view keyword) const {
    std::string_view text = Text(FTok);
    return FTok.kind == TokenKind::Ident && text.size() == keyword.size() &&
           std::equal(text.begin(), text.end(), keyword.begin(),
                      [](char a, char b) { return (a | 0x20) == b; });
  }
  // How the current token reads in an error message.
  std::string Describe() const {
    switch (FTok.kind) {
      case TokenKind::End: return "end of file";
      case TokenKind::String: return "string";
      case TokenKind::Binary: return "binary data";
      default: break;
    }
    std::string_view text = Text(FTok);
    if (text.size() > 40) return "'" + std::string(text.substr(0, 40)) + "...'";
    return "'" + std::string(text) + "'";
  }
  [[noreturn]] void Expected(const std::string& what) const {
    FailAt(FTok.line, what + " expected but " + Describe() + " found");
  }

  void Next() {
    SkipWhitespace();
    FTok.begin = FPos;
    FTok.line = FLine;
    if (FPos >= FSrc.size()) {
      FTok.kind = TokenKind::End;
    } else {
      unsigned char c = FSrc[FPos];
      if (IsIdentStart(c)) ScanIdent();
      else if (IsDigit(c) || c == '$' || (c == '-' && FPos + 1 < FSrc.size() &&
                                          (IsDigit(FSrc[FPos + 1]) || FSrc[FPos + 1] == '$')))
        ScanNumber();
      else if (c == '\'' || c == '#') {
        FTok.kind = TokenKind::String;
        FPos = ScanString(FPos, FLine, nullptr, nullptr);
      } else if (c == '{') {
        FTok.kind = TokenKind::Binary;
        FPos = ScanBinary(FPos, FLine, nullptr);
      } else if (std::string_view("=.,:[]()<>}+-/").find(char(c)) != std::string_view::npos) {
        FTok.kind = TokenKind::Symbol;
        ++FPos;
      } else {
        FailAt(FLine, "Invalid character " + DescribeChar(FPos));
      }
    }
    FTok.end = FPos;
  }

  // Appends the decoded content of a string token (already validated by Next).
  void DecodeString(const Token& t, std::string& out, TUtf16Decoder& utf16) const {
    ScanString(t.begin, t.line, &out, &utf16);
  }
  std::vector<uint8_t> DecodeBinary(const Token& t) const {
    std::vector<uint8_t> bytes;
    bytes.reserve((t.end - t.begin) / 2);
    int line = t.line;
    ScanBinary(t.begin, line, &bytes);
    return bytes;
  }

 private:
  std::string DescribeChar(size_t pos) const {
    unsigned char c = FSrc[pos];
    return c >= 32 && c < 127 ? Format("'%c'", c) : Format("#%d", c);
  }

  void SkipWhitespace() {
    while (FPos < FSrc.size()) {
      char c = FSrc[FPos];
      if (c == '\n') {
        ++FLine;
      } else if (c == '\r') {
        ++FLine;
        if (FPos + 1 < FSrc.size() && FSrc[FPos + 1] == '\n') ++FPos;
      } else if (c != ' ' && c != '\t' && c != '\f' && c != '\v') {
        return;
      }
      ++FPos;
    }
  }

  // An identifier, possibly dotted: segments joined by '.' directly followed by a letter.
  void ScanIdent() {
    FTok.kind = TokenKind::Ident;
    for (;;) {
      while (FPos < FSrc.size() && IsIdentChar(FSrc[FPos])) ++FPos;
      if (FPos + 1 < FSrc.size() && FSrc[FPos] == '.' && IsIdentStart(FSrc[FPos + 1])) ++FPos;
      else return;
    }
  }

  // -?digits[.digits][E[+-]digits][s|d|c]  or  -?$hexdigits
  void ScanNumber() {
    size_t start = FPos;
    auto digits = [&](auto isDigit) {
      size_t from = FPos;
      while (FPos < FSrc.size() && isDigit(FSrc[FPos])) ++FPos;
      return FPos > from;
    };
    auto at = [&](size_t i) -> unsigned char { return i < FSrc.size() ? FSrc[i] : 0; };
    if (at(FPos) == '-') ++FPos;
    bool valid = true;
    FTok.kind = TokenKind::Integer;
    if (at(FPos) == '$') {
      ++FPos;
      valid = digits(IsHexDigit);
    } else {
      digits(IsDigit);
      if (at(FPos) == '.') {
        ++FPos;
        digits(IsDigit);
        FTok.kind = TokenKind::Float;
      }
      if (at(FPos) == 'e' || at(FPos) == 'E') {
        ++FPos;
        if (at(FPos) == '+' || at(FPos) == '-') ++FPos;
        valid = digits(IsDigit);
        FTok.kind = TokenKind::Float;
      }
      if (std::string_view("sdcSDC").find(char(at(FPos))) != std::string_view::npos) {
        ++FPos;
        FTok.kind = TokenKind::Float;
      }
    }
    if (!valid || IsIdentChar(at(FPos))) {
      while (IsIdentChar(at(FPos))) ++FPos;
      std::string text(FSrc.substr(start, std::min<size_t>(FPos - start, 40)));
      FailAt(FLine, "Invalid number '" + text + "'");
    }
  }

  // Scans glued '...' runs and #nnn / #$hh codes from `pos`; returns the end position.
  // With `out` set it also decodes; errors can only occur on the validating pass.
  size_t ScanString(size_t pos, int line, std::string* out, TUtf16Decoder* utf16) const {
    for (;;) {
      if (pos < FSrc.size() && FSrc[pos] == '\'') {
        ++pos;
        if (out) utf16->Flush(*out);
        const size_t runStart = out ? out->size() : 0;
        for (;;) {
          if (pos >= FSrc.size() || FSrc[pos] == '\n' || FSrc[pos] == '\r')
            FailAt(line, "Unterminated string");
          if (FSrc[pos] == '\'') {
            if (pos + 1 < FSrc.size() && FSrc[pos + 1] == '\'') ++pos;
            else break;
          }
          if (out) *out += FSrc[pos];
          ++pos;
        }
        ++pos;
        if (out && !formfile::IsValidUtf8(std::string_view(*out).substr(runStart)))
          out->replace(runStart, std::string::npos, AnsiToUtf8(out->substr(runStart), FCodePage));
      } else if (pos < FSrc.size() && FSrc[pos] == '#') {
        ++pos;
        bool hex = pos < FSrc.size() && FSrc[pos] == '$';
        if (hex) ++pos;
        size_t digitsStart = pos;
        uint64_t code = 0;
        while (pos < FSrc.size() && (hex ? IsHexDigit(FSrc[pos]) : IsDigit(FSrc[pos]))) {
          code = code * (hex ? 16 : 10) + (hex ? HexValue(FSrc[pos]) : FSrc[pos] - '0');
          if (code > 0x10FFFF) break;
          ++pos;
        }
        if (pos == digitsStart || code > 0x10FFFF || (pos < FSrc.size() && IsIdentChar(FSrc[pos])))
          FailAt(line, "Invalid character code");
        if (out) utf16->Add(uint32_t(code), *out);
      } else {
        return pos;
      }
    }
  }

  // Scans {hexpairs} from `pos` (whitespace allowed between pairs); returns the end position.
  size_t ScanBinary(size_t pos, int& line, std::vector<uint8_t>* out) const {
    ++pos;
    for (;;) {
      while (pos < FSrc.size() && (FSrc[pos] == ' ' || FSrc[pos] == '\t' || FSrc[pos] == '\n' ||
                                   FSrc[pos] == '\r')) {
        bool lineEnd = FSrc[pos] == '\n' ||
                       (FSrc[pos] == '\r' && (pos + 1 >= FSrc.size() || FSrc[pos + 1] != '\n'));
        if (lineEnd) ++line;
        ++pos;
      }
      if (pos >= FSrc.size()) FailAt(line, "'}' expected but end of file found");
      unsigned char c = FSrc[pos];
      if (c == '}') return pos + 1;
      if (!IsHexDigit(c)) FailAt(line, "Hex digit expected but " + DescribeChar(pos) + " found");
      if (pos + 1 >= FSrc.size() || !IsHexDigit(FSrc[pos + 1])) {
        bool pairCut = pos + 1 >= FSrc.size() ||
                       std::string_view(" \t\r\n}").find(FSrc[pos + 1]) != std::string_view::npos;
        if (pairCut) FailAt(line, "Odd number of hex digits in binary data");
        FailAt(line, "Hex digit expected but " + DescribeChar(pos + 1) + " found");
      }
      if (out) out->push_back(uint8_t(HexValue(c) << 4 | HexValue(FSrc[pos + 1])));
      pos += 2;
    }
  }

  std::string_view FSrc;
  size_t FPos = 0;
  int FLine;
  int FCodePage;
  Token FTok;
};

// ---------------------------------------------------------------------------------------
// Parser

class TFormTextParser {
 public:
  explicit TFormTextParser(std::string_view text, int firstLine = 1, int codePage = 1252)
      : FLex(text, firstLine, codePage) {}

  TFormObject ParseRoot() {
    if (!IsObjectKeyword()) FLex.Expected("'object'");
    TFormObject root = ParseObject();
    if (FLex.Current().kind != TokenKind::End) FLex.Expected("End of file");
    return root;
  }

  TFormValue ParseLoneValue() {
    TFormValue value = ParseValue();
    if (FLex.Current().kind != TokenKind::End) FLex.Expected("End of value");
    return value;
  }

 private:
  // Counts nesting of objects, lists and collections so deep input fails cleanly.
  class TNestingGuard {
   public:
    explicit TNestingGuard(int& depth, int line) : FDepth(depth) {
      if (++FDepth > formfile::kMaxNesting)
        FailAt(line, Format("Nesting too deep (more than %d levels)", formfile::kMaxNesting));
    }
    ~TNestingGuard() { --FDepth; }
    TNestingGuard(const TNestingGuard&) = delete;
    TNestingGuard& operator=(const TNestingGuard&) = delete;

   private:
    int& FDepth;
  };

  const Token& Tok() const { return FLex.Current(); }
  std::string TokText() const { return std::string(FLex.Text(Tok())); }

  bool IsObjectKeyword() const {
    return FLex.IsKeyword("object") || FLex.IsKeyword("inherited") || FLex.IsKeyword("inline");
  }
  bool IsBlockKeyword() const { return IsObjectKeyword() || FLex.IsKeyword("end"); }

  void Expect(char symbol) {
    if (!FLex.IsSymbol(symbol)) FLex.Expected(Format("'%c'", symbol));
    FLex.Next();
  }
  void ExpectKeyword(const char* keyword) {
    if (!FLex.IsKeyword(keyword)) FLex.Expected(Format("'%s'", keyword));
    FLex.Next();
  }
  // A plain (undotted) identifier that is not a reserved word.
  std::string ExpectIdent(const char* what) {
    if (Tok().kind != TokenKind::Ident || !formfile::IsPlainName(TokText())) FLex.Expected(what);
    std::string text = TokText();
    FLex.Next();
    return text;
  }

  int64_t IntegerValue(const Token& t) const {
    std::string_view text = FLex.Text(t);
    bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    bool hex = !text.empty() && text[0] == '$';
    if (hex) text.remove_prefix(1);
    uint64_t magnitude = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, hex ? 16 : 10);
    // Hex spells the 64-bit pattern ($FFFFFFFFFFFFFFFF = -1); decimal must fit int64.
    uint64_t limit = hex ? UINT64_MAX : uint64_t(INT64_MAX) + (negative ? 1 : 0);
    if (ec != std::errc() || magnitude > limit)
      FailAt(t.line, "Integer out of range '" + std::string(FLex.Text(t).substr(0, 40)) + "'");
    return int64_t(negative ? 0 - magnitude : magnitude);
  }

  // [n] after a class name or 'item'; the caller has seen '['.
  int ChildPosition() {
    FLex.Next();
    if (Tok().kind != TokenKind::Integer) FLex.Expected("Integer");
    int64_t n = IntegerValue(Tok());
    if (n < 0 || n > INT_MAX) FailAt(Tok().line, "Invalid position " + TokText());
    FLex.Next();
    Expect(']');
    return int(n);
  }

  TFormObject ParseObject() {
    TNestingGuard guard(FDepth, Tok().line);
    TFormObject obj;
    obj.Line = Tok().line;
    if (FLex.IsKeyword("inherited")) obj.kind = TFormObject::Kind::Inherited;
    else if (FLex.IsKeyword("inline")) obj.kind = TFormObject::Kind::Inline;
    FLex.Next();
    if (!FLex.IsKeyword("end")) {  // a bare "object end" is tolerated
      std::string first = ExpectIdent("Identifier");
      if (FLex.IsSymbol(':')) {
        FLex.Next();
        obj.Name = std::move(first);
        first = ExpectIdent("Class name");
      }
      if (FLex.IsSymbol('/')) {  // unit-qualified class name: the unit is dropped
        FLex.Next();
        first = ExpectIdent("Class name");
      }
      obj.ClassName = std::move(first);
      if (FLex.IsSymbol('[')) obj.ChildPos = ChildPosition();
    }
    ParseProperties(obj.Properties);
    while (IsObjectKeyword()) obj.Children.push_back(ParseObject());
    obj.Children.shrink_to_fit();
    ExpectKeyword("end");
    return obj;
  }

  void ParseProperties(std::vector<TFormProperty>& into) {
    while (Tok().kind == TokenKind::Ident && !IsBlockKeyword()) {
      TFormProperty& prop = into.emplace_back();
      prop.Line = Tok().line;
      prop.Name = TokText();
      FLex.Next();
      Expect('=');
      prop.Value = ParseValue();
    }
    into.shrink_to_fit();
  }

  // A value with no spare capacity, so that the tree holds only what the file gave.
  TFormValue ParseValue() {
    TFormValue v = ParseBareValue();
    v.ShrinkToFit();
    return v;
  }

  TFormValue ParseBareValue() {
    const Token& t = Tok();
    switch (t.kind) {
      case TokenKind::Integer: {
        TFormValue v;
        v.kind = TFormValue::Kind::Integer;
        v.Line = t.line;
        v.Int = IntegerValue(t);
        FLex.Next();
        return v;
      }
      case TokenKind::Float: {
        TFormValue v = FloatValue(t);
        FLex.Next();
        return v;
      }
      case TokenKind::Ident: {
        if (IsBlockKeyword()) break;
        TFormValue v = formfile::MakeIdentValue(TokText(), t.line);
        FLex.Next();
        return v;
      }
      case TokenKind::String: return StringValue();
      case TokenKind::Binary: {
        TFormValue v;
        v.kind = TFormValue::Kind::Binary;
        v.Line = t.line;
        v.Bytes() = FLex.DecodeBinary(t);
        FLex.Next();
        return v;
      }
      case TokenKind::Symbol:
        if (FLex.IsSymbol('[')) return SetValue();
        if (FLex.IsSymbol('(')) return ListValue();
        if (FLex.IsSymbol('<')) return CollectionValue();
        break;
      case TokenKind::End: break;
    }
    FLex.Expected("Value");
  }

  TFormValue FloatValue(const Token& t) const {
    std::string_view text = FLex.Text(t);
    TFormValue v;
    v.kind = TFormValue::Kind::Float;
    v.Line = t.line;
    char suffix = char(text.back() | 0x20);
    if (suffix == 'c') {  // currency text counts 1/10000 units, kept as that exact count
      v.kind = TFormValue::Kind::Currency;
      if (!formfile::ParseCurrencyUnits(text.substr(0, text.size() - 1), v.Int))
        FailAt(t.line, "Currency value '" + std::string(text.substr(0, 40)) +
                           "' is not a whole number of units within 64 bits");
      return v;
    }
    if (suffix == 's' || suffix == 'd') {
      v.FloatSuffix = suffix;
      text.remove_suffix(1);
    }
    const char* first = text.data();
    const char* last = first + text.size();
    bool inRange;
    if (v.FloatSuffix == 's') {  // read as a single directly: rounding twice could differ
      float single = 0;
      inRange = std::from_chars(first, last, single).ec == std::errc();
      v.Float = single;
    } else {
      inRange = std::from_chars(first, last, v.Float).ec == std::errc();
    }
    if (!inRange)
      FailAt(t.line, "Float out of range '" + std::string(FLex.Text(t).substr(0, 40)) + "'");
    return v;
  }

  // Glued string parts, joined across lines with '+'.
  TFormValue StringValue() {
    TFormValue v;
    v.kind = TFormValue::Kind::String;
    v.Line = Tok().line;
    TUtf16Decoder utf16;
    std::string& text = v.Text();
    FLex.DecodeString(Tok(), text, utf16);
    FLex.Next();
    while (FLex.IsSymbol('+')) {
      FLex.Next();
      if (Tok().kind != TokenKind::String) FLex.Expected("String");
      FLex.DecodeString(Tok(), text, utf16);
      FLex.Next();
    }
    utf16.Flush(text);
    return v;
  }

  // [a, b] of identifiers (or small integers for sets of numbers).
  TFormValue SetValue() {
    TFormValue v;
    v.kind = TFormValue::Kind::Set;
    v.Line = Tok().line;
    FLex.Next();
    if (FLex.IsSymbol(']')) {
      FLex.Next();
      return v;
    }
    for (;;) {
      std::string text = TokText();
      bool number = Tok().kind == TokenKind::Integer &&
                    std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c); });
      if (!number && (Tok().kind != TokenKind::Ident || text.find('.') != std::string::npos))
        FLex.Expected("Set element");
      v.Names().push_back(std::move(text));
      FLex.Next();
      if (FLex.IsSymbol(']')) break;
      Expect(',');
    }
    FLex.Next();
    return v;
  }

  TFormValue ListValue() {
    TNestingGuard guard(FDepth, Tok().line);
    TFormValue v;
    v.kind = TFormValue::Kind::List;
    v.Line = Tok().line;
    FLex.Next();
    std::vector<TFormValue>& items = v.Items();
    while (!FLex.IsSymbol(')')) items.push_back(ParseValue());
    FLex.Next();
    return v;
  }

  // < item [n] props end ... > ; the optional item index is accepted and ignored.
  TFormValue CollectionValue() {
    TNestingGuard guard(FDepth, Tok().line);
    TFormValue v;
    v.kind = TFormValue::Kind::Collection;
    v.Line = Tok().line;
    FLex.Next();
    while (!FLex.IsSymbol('>')) {
      if (!FLex.IsKeyword("item")) FLex.Expected("'item'");
      TFormValue::CollectionItem& item = v.CollectionItems().emplace_back();
      item.Line = Tok().line;
      FLex.Next();
      if (FLex.IsSymbol('[')) ChildPosition();
      ParseProperties(item.Properties);
      ExpectKeyword("end");
    }
    FLex.Next();
    return v;
  }

  TFormLexer FLex;
  int FDepth = 0;
};

// ---------------------------------------------------------------------------------------
// Writer

constexpr size_t kStringChunk = 64;   // characters per line of a wrapped string
constexpr size_t kBinaryChunk = 32;   // bytes per line of binary data; up to this stays inline

std::vector<uint32_t> CodePoints(const std::string& text) {
  std::vector<uint32_t> chars;
  for (size_t i = 0; i < text.size();) chars.push_back(NextCodePoint(text, i));
  return chars;
}

// Printable ASCII inside quotes, anything else as #code (UTF-16), so the text stays ASCII.
void AppendStringLiteral(const uint32_t* chars, size_t count, std::string& out) {
  if (count == 0) out += "''";
  bool quoted = false;
  for (size_t i = 0; i < count; ++i) {
    uint32_t c = chars[i];
    bool printable = c >= 32 && c < 127;
    if (printable != quoted) {
      out += '\'';
      quoted = printable;
    }
    if (printable) {
      out += char(c);
      if (c == '\'') out += '\'';
    } else if (c > 0xFFFF) {
      out += '#' + std::to_string(0xD800 + ((c - 0x10000) >> 10));
      out += '#' + std::to_string(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += '#' + std::to_string(c);
    }
  }
  if (quoted) out += '\'';
}

template <typename T>
std::string ShortestText(T value) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string FloatText(const TFormValue& v) {
  formfile::CheckWritableFloat(v);
  std::string text = v.FloatSuffix == 's' ? ShortestText(float(v.Float)) : ShortestText(v.Float);
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  if (v.FloatSuffix == 's' || v.FloatSuffix == 'd') text += v.FloatSuffix;
  return text;
}

class TFormTextWriter {
 public:
  std::string Write(const TFormObject& root) {
    WriteObject(root, 0);
    FOut += '\n';
    return std::move(FOut);
  }

 private:
  void NewLine(int indent) {
    FOut += '\n';
    FOut.append(size_t(indent), ' ');
  }

  void WriteObject(const TFormObject& obj, int indent) {
    switch (obj.kind) {
      case TFormObject::Kind::Object: FOut += "object"; break;
      case TFormObject::Kind::Inherited: FOut += "inherited"; break;
      case TFormObject::Kind::Inline: FOut += "inline"; break;
    }
    if (!obj.Name.empty()) FOut += ' ' + obj.Name + ':';
    if (!obj.ClassName.empty()) FOut += ' ' + obj.ClassName;
    if (obj.ChildPos >= 0) FOut += " [" + std::to_string(obj.ChildPos) + ']';
    WriteProperties(obj.Properties, indent + 2);
    for (const TFormObject& child : obj.Children) {
      NewLine(indent + 2);
      WriteObject(child, indent + 2);
    }
    NewLine(indent);
    FOut += "end";
  }

  void WriteProperties(const std::vector<TFormProperty>& properties, int indent) {
    for (const TFormProperty& prop : properties) {
      NewLine(indent);
      FOut += prop.Name;
      FOut += " = ";
      WriteValue(prop.Value, indent);
    }
  }

  // Writes a value whose first line starts at `indent`; continuation lines go deeper.
  void WriteValue(const TFormValue& v, int indent) {
    using Kind = TFormValue::Kind;
    switch (v.kind) {
      case Kind::Integer: FOut += std::to_string(v.Int); break;
      case Kind::Float: FOut += FloatText(v); break;
      case Kind::Currency: FOut += std::to_string(v.Int) + 'c'; break;
      case Kind::Ident: FOut += v.Text(); break;
      case Kind::True: FOut += "True"; break;
      case Kind::False: FOut += "False"; break;
      case Kind::Nil: FOut += "nil"; break;
      case Kind::Null: FOut += "Null"; break;
      case Kind::Set:
        FOut += '[';
        for (size_t i = 0; i < v.Names().size(); ++i) FOut += (i ? ", " : "") + v.Names()[i];
        FOut += ']';
        break;
      case Kind::String: WriteString(v.Text(), indent); break;
      case Kind::List:
        FOut += '(';
        for (const TFormValue& item : v.Items()) {
          NewLine(indent + 2);
          WriteValue(item, indent + 2);
        }
        FOut += ')';
        break;
      case Kind::Collection: WriteCollection(v, indent); break;
      case Kind::Binary: WriteBinary(v.Bytes(), indent); break;
    }
  }

  void WriteCollection(const TFormValue& v, int indent) {
    FOut += '<';
    for (const TFormValue::CollectionItem& item : v.CollectionItems()) {
      NewLine(indent + 2);
      FOut += "item";
      WriteProperties(item.Properties, indent + 4);
      NewLine(indent + 2);
      FOut += "end";
    }
    FOut += '>';
  }

  void WriteBinary(const std::vector<uint8_t>& bytes, int indent) {
    static const char kHex[] = "0123456789ABCDEF";
    FOut += '{';
    bool wrapped = bytes.size() > kBinaryChunk;
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (wrapped && i % kBinaryChunk == 0) NewLine(indent + 2);
      FOut += kHex[bytes[i] >> 4];
      FOut += kHex[bytes[i] & 15];
    }
    FOut += '}';
  }

  // More than 64 characters are wrapped into 64-character chunks on their own lines.
  void WriteString(const std::string& text, int indent) {
    std::vector<uint32_t> chars = CodePoints(text);
    if (chars.size() <= kStringChunk) {
      AppendStringLiteral(chars.data(), chars.size(), FOut);
      return;
    }
    for (size_t start = 0; start < chars.size(); start += kStringChunk) {
      if (start) FOut += " +";
      NewLine(indent + 2);
      AppendStringLiteral(chars.data() + start, std::min(kStringChunk, chars.size() - start), FOut);
    }
  }

  std::string FOut;
};

}  // namespace

TFormObject ParseFormText(std::string_view text, int ansiCodePage) {
  return TFormTextParser(text, 1, ansiCodePage).ParseRoot();
}

TFormValue ParseFormValue(const std::string& text, int firstLine) {
  return TFormTextParser(text, firstLine).ParseLoneValue();
}

std::string FormStringLiteral(const std::string& text) {
  std::vector<uint32_t> chars = CodePoints(text);
  std::string literal;
  AppendStringLiteral(chars.data(), chars.size(), literal);
  return literal;
}

std::string WriteFormText(const TFormObject& root) { return TFormTextWriter().Write(root); }

}  // namespace vcl
