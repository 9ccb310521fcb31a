// The syntax tree of a form file, independent of any component: the text and binary
// readers produce it, the text writer consumes it, and the component streaming in
// Classes.h maps it onto published properties.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

struct TFormProperty;

// One value of a form file. Its numbers sit in the value itself; text, set names, list and
// collection items and binary data live in one payload allocated for the kind that has them,
// so a value takes 24 bytes and a tree stays within a small multiple of its file's size.
struct TFormValue {
  enum class Kind : uint8_t {
    Integer,     // Int
    Float,       // Float, with FloatSuffix 0, 's' (single) or 'd' (date)
    Currency,    // Int: the exact count of 1/10000 units (text "15000c" is 1.5)
    Ident,       // Text: identifier, possibly dotted (enumeration member, reference, event)
    True, False, Nil, Null,
    Set,         // Names
    String,      // Text, UTF-8
    List,        // Items
    Collection,  // CollectionItems
    Binary,      // Bytes
  };
  struct CollectionItem {
    std::vector<TFormProperty> Properties;
    int Line = 0;
  };

  Kind kind = Kind::Nil;
  char FloatSuffix = 0;
  // String: read from an ANSI string of a binary form (vaString, vaLString); the binary
  // writer writes it back as one when the code page holds every character.
  bool Ansi = false;
  int Line = 0;  // line of the value's first token (0 for binary input)
  union {
    int64_t Int = 0;
    double Float;
  };

  TFormValue() noexcept;
  TFormValue(const TFormValue& other);
  TFormValue(TFormValue&& other) noexcept;
  TFormValue& operator=(const TFormValue& other);
  TFormValue& operator=(TFormValue&& other) noexcept;
  ~TFormValue();

  // The payload as one kind of content: the const accessors see an empty one when the value
  // holds another, the others replace what it held.
  const std::string& Text() const;
  std::string& Text();
  const std::vector<std::string>& Names() const;
  std::vector<std::string>& Names();
  const std::vector<TFormValue>& Items() const;
  std::vector<TFormValue>& Items();
  const std::vector<CollectionItem>& CollectionItems() const;
  std::vector<CollectionItem>& CollectionItems();
  const std::vector<uint8_t>& Bytes() const;
  std::vector<uint8_t>& Bytes();

  // Releases the spare capacity of the payload, and the payload itself when it is empty.
  void ShrinkToFit();
  // Heap bytes the value holds beyond its own size, its items' included.
  size_t HeapBytes() const;

 private:
  struct Payload;
  std::unique_ptr<Payload> FPayload;
  template <class T>
  T& Hold();
  template <class T>
  const T& Held() const;
};

struct TFormProperty {
  std::string Name;  // dotted path, e.g. "Font.Height"
  TFormValue Value;
  int Line = 0;
};

struct TFormObject {
  enum class Kind : uint8_t { Object, Inherited, Inline };
  Kind kind = Kind::Object;
  int ChildPos = -1;      // the optional [n] after the class name; -1 when absent
  int Line = 0;
  std::string Name;       // may be empty
  std::string ClassName;
  std::vector<TFormProperty> Properties;
  std::vector<TFormObject> Children;
};

// The bytes a tree holds: its nodes and everything they allocated.
size_t FormTreeBytes(const TFormObject& root);

// Reads a text form file (any line ends, optional UTF-8 byte order mark).
// Raises EParserError "Line N: ..." on malformed input; nesting deeper than 256 objects,
// lists and collections is an error. The identifiers True, False, nil and Null (any case)
// read as their own kinds; #n codes are UTF-16 units and end up as UTF-8. Quoted text that is
// not UTF-8 holds the raw bytes of an ANSI code page, as older environments wrote it, and is
// decoded from `ansiCodePage` (one of IsAnsiCodePage's).
TFormObject ParseFormText(std::string_view text, int ansiCodePage = 1252);
// The Windows single-byte ANSI code pages 1250 to 1258. A byte a code page leaves undefined
// stands for the code point of the same number (in 1252: 0x81, 0x8D, 0x8F, 0x90 and 0x9D are
// U+0081, U+008D, U+008F, U+0090 and U+009D), so every byte converts to UTF-8 and back as it
// was. Both conversions raise EConvertError for another code page.
bool IsAnsiCodePage(int codePage);
std::string AnsiToUtf8(const std::string& bytes, int codePage);
// False, leaving `bytes` alone, when the text has a character the code page lacks.
bool Utf8ToAnsi(const std::string& text, int codePage, std::string& bytes);

// The code page of the ANSI strings of the environment that wrote a form (one of
// IsAnsiCodePage's): a binary form's ANSI strings, and quoted text of a text form that is not UTF-8.
struct TFormBinaryOptions {
  int AnsiCodePage = 1252;
};

// Reads a binary form stream ("TPF0", optionally behind a resource header); tag 21 is
// Delphi's vaDouble; ANSI strings are decoded from the options' code page. Raises EReadError
// "Offset N: ..." on truncated or malformed input, and for names or floats the text form
// could not carry (reserved words, infinities).
TFormObject ParseFormBinary(const std::vector<uint8_t>& data, const TFormBinaryOptions& options = {});
// Sniffs the format and reads either kind.
TFormObject ParseForm(const std::vector<uint8_t>& data, const TFormBinaryOptions& options = {});
// True for data starting with 0xFF (resource header) or "TPF0".
bool IsBinaryForm(const std::vector<uint8_t>& data);
// Writes the text form: two spaces of indent per level, LF line ends, printable ASCII in
// quotes and every other character as #code, strings over 64 characters wrapped in
// 64-character chunks, binary data up to 32 bytes inline and longer as 64 hex digits per
// line, floats in the shortest form that reads back, currency as its count of 1/10000 units.
// Raises EWriteError for a float that is not finite.
std::string WriteFormText(const TFormObject& root);
// Reads one value in the text syntax on its own ("clRed", "[akLeft, akTop]", "'Tab'#9",
// "<item end>"), counting lines from firstLine for values and errors. Raises EParserError
// "Line N: ..." on malformed input and on anything after the value.
TFormValue ParseFormValue(const std::string& text, int firstLine = 1);
// A string as the text writer quotes it, on one line however long: printable ASCII in
// quotes (a quote doubled), every other character as #code ('It''s'#13#10, '' when empty).
std::string FormStringLiteral(const std::string& text);
// Writes the binary form ("TPF0" signature, no resource header, value tags 0-20 only):
// strings read as ANSI strings in the options' code page again, other non-ASCII strings as
// UTF-8. Raises EWriteError for what the format cannot hold (names over 255 bytes, class
// names over 239 bytes, empty names).
std::vector<uint8_t> WriteFormBinary(const TFormObject& root, const TFormBinaryOptions& options = {});

}  // namespace vcl
