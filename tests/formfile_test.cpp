// Form-file syntax layer: text and binary readers, writers, sniffing, and the behaviour on
// malformed input.
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <sstream>

#include "vcl/FormFile.h"
#include "vcl/SysUtils.h"

using namespace vcl;
using Kind = TFormValue::Kind;

// The heap this program uses, counted while a THeapPeak is alive: the allocation functions
// are replaced for this test program only.
namespace {
std::atomic<bool> gCounting{false};
std::atomic<long long> gLive{0}, gPeak{0};

void Count(void* p, int sign) {
  if (!p || !gCounting.load(std::memory_order_relaxed)) return;
  long long live = gLive += sign * (long long)malloc_usable_size(p);
  for (long long peak = gPeak; live > peak && !gPeak.compare_exchange_weak(peak, live);) {
  }
}
}  // namespace

void* operator new(size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  Count(p, 1);
  return p;
}
// Kept out of line: inlined, GCC sees free() given memory from the standard operator new.
[[gnu::noinline]] void operator delete(void* p) noexcept {
  Count(p, -1);
  std::free(p);
}
void operator delete(void* p, size_t) noexcept { operator delete(p); }

namespace {

// The most heap bytes in use at once while it is alive, beyond what was in use before.
class THeapPeak {
 public:
  THeapPeak() {
    gLive = 0;
    gPeak = 0;
    gCounting = true;
  }
  ~THeapPeak() { gCounting = false; }
  size_t Peak() const { return size_t(gPeak.load()); }
};

std::string ReadFixture(const std::string& name) {
  std::ifstream file(std::string(VOG_TEST_DATA) + "/forms/" + name, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

std::vector<uint8_t> ToBytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
  return s;
}

// A dump of a tree without line numbers, so that trees read from text and binary compare.
std::string DumpProperties(const std::vector<TFormProperty>& properties);

std::string DumpValue(const TFormValue& v) {
  switch (v.kind) {
    case Kind::Integer: return "int " + std::to_string(v.Int);
    case Kind::Float: {
      char buffer[40];
      *std::to_chars(buffer, buffer + sizeof buffer, v.Float).ptr = 0;
      return std::string("float") + (v.FloatSuffix ? std::string(":") + v.FloatSuffix : "") + " " + buffer;
    }
    case Kind::Currency: return "currency " + std::to_string(v.Int);
    case Kind::Ident: return "ident " + v.Text();
    case Kind::True: return "true";
    case Kind::False: return "false";
    case Kind::Nil: return "nil";
    case Kind::Null: return "null";
    case Kind::Set: {
      std::string out = "set[";
      for (size_t i = 0; i < v.Names().size(); ++i) out += (i ? "," : "") + v.Names()[i];
      return out + "]";
    }
    case Kind::String: {
      std::string out = "str'";
      for (unsigned char c : v.Text()) out += c >= 32 && c < 127 ? std::string(1, char(c)) : Format("\\x%02X", c);
      return out + "'";
    }
    case Kind::List: {
      std::string out = "(";
      for (size_t i = 0; i < v.Items().size(); ++i) out += (i ? " " : "") + DumpValue(v.Items()[i]);
      return out + ")";
    }
    case Kind::Collection: {
      std::string out = "<";
      for (const auto& item : v.CollectionItems()) out += "item{" + DumpProperties(item.Properties) + "}";
      return out + ">";
    }
    case Kind::Binary: {
      std::string out = "{";
      for (uint8_t b : v.Bytes()) out += Format("%02X", b);
      return out + "}";
    }
  }
  return "?";
}

std::string DumpProperties(const std::vector<TFormProperty>& properties) {
  std::string out;
  for (const TFormProperty& p : properties) out += p.Name + "=" + DumpValue(p.Value) + "; ";
  return out;
}

std::string Dump(const TFormObject& o) {
  static const char* const kKinds[] = {"object", "inherited", "inline"};
  std::string out = std::string(kKinds[int(o.kind)]) + " " + o.Name + ":" + o.ClassName;
  if (o.ChildPos >= 0) out += "[" + std::to_string(o.ChildPos) + "]";
  out += " {" + DumpProperties(o.Properties);
  for (const TFormObject& child : o.Children) out += Dump(child) + " ";
  return out + "}";
}

TFormValue ParseSingleValue(const std::string& valueText) {
  TFormObject o = ParseFormText("object A: T\n  P = " + valueText + "\nend\n");
  EXPECT_EQ(o.Properties.size(), 1u) << valueText;
  return o.Properties.empty() ? TFormValue() : o.Properties[0].Value;
}

TFormObject FormWith(const TFormValue& value) {
  TFormObject o;
  o.Name = "A";
  o.ClassName = "T";
  o.Properties.push_back({"P", value, 0});
  return o;
}

TFormValue MakeValue(Kind kind) {
  TFormValue v;
  v.kind = kind;
  return v;
}
TFormValue MakeString(const std::string& text) {
  TFormValue v = MakeValue(Kind::String);
  v.Text() = text;
  return v;
}
TFormValue MakeFloat(double value, char suffix = 0) {
  TFormValue v = MakeValue(Kind::Float);
  v.Float = value;
  v.FloatSuffix = suffix;
  return v;
}
TFormValue MakeCurrency(int64_t units) {
  TFormValue v = MakeValue(Kind::Currency);
  v.Int = units;
  return v;
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Builds binary form data byte by byte.
struct TBytes {
  std::vector<uint8_t> data;
  TBytes& operator()(std::initializer_list<int> bytes) {
    for (int b : bytes) data.push_back(uint8_t(b));
    return *this;
  }
  TBytes& Raw(const std::string& s) {
    data.insert(data.end(), s.begin(), s.end());
    return *this;
  }
  TBytes& Short(const std::string& s) { return (*this)({int(s.size())}).Raw(s); }
  TBytes& LE(uint64_t value, int count) {
    for (int i = 0; i < count; ++i) data.push_back(uint8_t(value >> (8 * i)));
    return *this;
  }
};

// "TPF0", class T, name A, property P with the given value bytes, end of object.
std::vector<uint8_t> BinaryWithValue(const std::vector<uint8_t>& valueBytes) {
  TBytes b;
  b.Raw("TPF0").Short("T").Short("A").Short("P");
  b.data.insert(b.data.end(), valueBytes.begin(), valueBytes.end());
  return b({0, 0}).data;
}

// ---------------------------------------------------------------------------------------
// Text reader

TEST(FormTextReader, ValueKinds) {
  const struct {
    const char* text;
    const char* dump;
  } cases[] = {
      {"200", "int 200"},
      {"-1", "int -1"},
      {"$7FFFFFFF", "int 2147483647"},
      {"-$10", "int -16"},
      {"$FFFFFFFFFFFFFFFF", "int -1"},
      {"-9223372036854775808", "int -9223372036854775808"},
      {"0.5", "float 0.5"},
      {"1.5E10", "float 1.5e+10"},
      {"2.5e-3", "float 0.0025"},
      {"-2.", "float -2"},
      {"1.1s", "float:s 1.100000023841858"},
      {"15000c", "currency 15000"},
      {"-1.5E4C", "currency -15000"},
      {"2.000c", "currency 2"},
      {"9007199254740993c", "currency 9007199254740993"},
      {"-9223372036854775808c", "currency -9223372036854775808"},
      {"45000.5d", "float:d 45000.5"},
      {"alClient", "ident alClient"},
      {"Form2.Button1", "ident Form2.Button1"},
      {"TRUE", "true"},
      {"false", "false"},
      {"Nil", "nil"},
      {"null", "null"},
      {"[]", "set[]"},
      {"[ akLeft ,\r\n\takTop,akRight ]", "set[akLeft,akTop,akRight]"},
      {"[0, 3]", "set[0,3]"},
      {"''", "str''"},
      {"'It''s'", "str'It's'"},
      {"'a'#13#10'b'", "str'a\\x0D\\x0Ab'"},
      {"#$41#66'c'", "str'ABc'"},
      {"'Relat'#243'rio'", "str'Relat\\xC3\\xB3rio'"},
      {"#1050", "str'\\xD0\\x9A'"},
      {"#55357#56832", "str'\\xF0\\x9F\\x98\\x80'"},
      {"#55357 +\n    #56832", "str'\\xF0\\x9F\\x98\\x80'"},
      {"#55357'x'", "str'\\xEF\\xBF\\xBDx'"},
      {"#56832#55357", "str'\\xEF\\xBF\\xBD\\xEF\\xBF\\xBD'"},
      {"'zdj\xC4\x99\xC4\x87'", "str'zdj\\xC4\\x99\\xC4\\x87'"},
      {"'a' +\r\n  'b' + #67", "str'abC'"},
      {"#0", "str'\\x00'"},
      {"()", "()"},
      {"(\n  'a'\n  'b'\n)", "(str'a' str'b')"},
      {"(1.5 2 (x) <>)", "(float 1.5 int 2 (ident x) <>)"},
      {"<>", "<>"},
      {"<\n  item\n    A = 1\n  end\n  item [3]\n  end\n  item[4] B = 2 end>",
       "<item{A=int 1; }item{}item{B=int 2; }>"},
      {"< item end >", "<item{}>"},
      {"{}", "{}"},
      {"{00 01\r\n  0a0B\n}", "{00010A0B}"},
  };
  for (const auto& c : cases) EXPECT_EQ(DumpValue(ParseSingleValue(c.text)), c.dump) << c.text;
}

TEST(FormTextReader, FixtureWithEveryKindInAnyLineEnding) {
  const std::string text = ReadFixture("every_kind.dfm");
  const std::string expected =
      "object Form1:TForm1 {Left=int 200; Tag=int -16; Opacity=float 0.5; Money=currency 15000; "
      "Ratio=float:s 1.5; Stamp=float:d 45000.5; Align=ident alClient; "
      "Images=ident DMRepository.cxImageList; Visible=false; Enabled=true; PopupMenu=nil; "
      "Anchors=set[akLeft,akTop]; Font.Style=set[]; "
      "Caption=str'Salvar Relat\\xC3\\xB3rio A It's'; "
      "Hint=str'Arquivo texto (*.txt)|*.txt|Arquivo CSV (*.csv)|*.csv|Todos os arquivos|*.*'; "
      "Lines.Strings=(str'zdj\\xC4\\x99\\xC4\\x87' str'\\xF0\\x9F\\x98\\x80'); "
      "Size.Values=(float 1.5 float 2.5); "
      "Columns=<item{Width=int 64; }item{Title.Caption=str'Name'; }>; Panels=<>; "
      "Glyph.Data={0001020304050A0B}; "
      "object Button1:TButton[1] {Caption=str'OK'; } inherited Panel1:TPanel[2] {} "
      "inline Frame11:TFrame1 {} object :TTimer {} }";
  for (const char* lineEnd : {"\n", "\r\n", "\r"}) {
    TFormObject root = ParseFormText(ReplaceAll(text, "\n", lineEnd));
    EXPECT_EQ(Dump(root), expected);
    EXPECT_EQ(root.Line, 1);
    ASSERT_EQ(root.Properties.size(), 20u);
    EXPECT_EQ(root.Properties[11].Line, 13);        // Anchors, whose set continues on line 14
    EXPECT_EQ(root.Properties[14].Line, 17);        // Hint =
    EXPECT_EQ(root.Properties[14].Value.Line, 18);  // its value starts on the next line
    EXPECT_EQ(root.Properties[15].Value.Items()[1].Line, 22);
    EXPECT_EQ(root.Properties[17].Value.CollectionItems()[1].Line, 29);
    EXPECT_EQ(root.Properties[17].Value.CollectionItems()[1].Properties[0].Line, 30);
    ASSERT_EQ(root.Children.size(), 4u);
    EXPECT_EQ(root.Children[1].Line, 40);
    EXPECT_EQ(root.Children[3].Line, 44);
  }
}

TEST(FormTextReader, ObjectHeadersOfOtherWriters) {
  const struct {
    const char* text;
    const char* dump;
  } cases[] = {
      {"object Form1: TForm1 end", "object Form1:TForm1 {}"},
      {"INLINE F: TFrame1 [0] END", "inline F:TFrame1[0] {}"},
      {"object F: Unit1/TFrame1 end", "object F:TFrame1 {}"},
      {"object A: T object end end", "object A:T {object : {} }"},
  };
  for (const auto& c : cases) EXPECT_EQ(Dump(ParseFormText(c.text)), c.dump) << c.text;
}

TEST(FormTextReader, MalformedInputNamesTheLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "Line 1: 'object' expected but end of file found"},
      {"obj A: T\nend", "Line 1: 'object' expected but 'obj' found"},
      {"object A: T\n  Left = 1\n  Caption\nend\n", "Line 4: '=' expected but 'end' found"},
      {"object A: T\n  Font.\nend", "Line 2: '=' expected but '.' found"},
      {"object A: T\n  Caption = 'abc\nend", "Line 2: Unterminated string"},
      {"object A: T\n  X = 'a' +\n\n  5\nend", "Line 4: String expected but '5' found"},
      {"object A: T\n  X = #\nend", "Line 2: Invalid character code"},
      {"object A: T\n  X = 'a'#$\nend", "Line 2: Invalid character code"},
      {"object A: T\n  X = #1114112\nend", "Line 2: Invalid character code"},
      {"object A: T\n  X = {0A0}\nend", "Line 2: Odd number of hex digits in binary data"},
      {"object A: T\n  X = {\n    0A\n    0G }\nend", "Line 4: Hex digit expected but 'G' found"},
      {"object A: T\n  X = {\n    0A\n", "Line 4: '}' expected but end of file found"},
      {"object A: T\n  X = (1 2\nend", "Line 3: Value expected but 'end' found"},
      {"object A: T\n  X = <\n    item\n      Y = 1\n  >\nend", "Line 5: 'end' expected but '>' found"},
      {"object A: T\n  X = <\n    Y = 1\n  >\nend", "Line 3: 'item' expected but 'Y' found"},
      {"object A: T\n  X = [a b]\nend", "Line 2: ',' expected but 'b' found"},
      {"object A: T\n  X = [a,]\nend", "Line 2: Set element expected but ']' found"},
      {"object A: T\n  X = 12abc\nend", "Line 2: Invalid number '12abc'"},
      {"object A: T\n  X = 1.5E\nend", "Line 2: Invalid number '1.5E'"},
      {"object A: T\n  X = 99999999999999999999\nend", "Line 2: Integer out of range '99999999999999999999'"},
      {"object A: T\n  X = 1e999\nend", "Line 2: Float out of range '1e999'"},
      {"object A: T\n  X = 1e39s\nend", "Line 2: Float out of range '1e39s'"},
      {"object A: T\n  X = 1.5c\nend", "Line 2: Currency value '1.5c' is not a whole number of units within 64 bits"},
      {"object A: T\n  X = 9223372036854775808c\nend",
       "Line 2: Currency value '9223372036854775808c' is not a whole number of units within 64 bits"},
      {"object A: T\n  X = 1e19c\nend", "Line 2: Currency value '1e19c' is not a whole number of units within 64 bits"},
      {"object A: T\n  X = @\nend", "Line 2: Invalid character '@'"},
      {"object A: T\n  X = \x01\nend", "Line 2: Invalid character #1"},
      {"object A: T\n  X = end\nend", "Line 2: Value expected but 'end' found"},
      {"object A: T [x]\nend", "Line 1: Integer expected but 'x' found"},
      {"object A: T [-1]\nend", "Line 1: Invalid position -1"},
      {"object A:\nend", "Line 2: Class name expected but 'end' found"},
      {"object A: T\r\n  X = 1\r\n  Y =\r\nend", "Line 4: Value expected but 'end' found"},
      {"object A: T\r  X = 1\r  Y =\rend", "Line 4: Value expected but 'end' found"},
      {"object A: T\n  X = 1\n", "Line 3: 'end' expected but end of file found"},
      {"\n\nobject A: T\nend\nend", "Line 5: End of file expected but 'end' found"},
  };
  for (const auto& c : cases) {
    try {
      ParseFormText(c.text);
      ADD_FAILURE() << "no error for: " << c.text;
    } catch (const EParserError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(FormTextReader, NestingIsLimited) {
  auto nestedObjects = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "object T" + std::to_string(i) + "\n";
    for (int i = 0; i < depth; ++i) text += "end\n";
    return text;
  };
  EXPECT_NO_THROW(ParseFormText(nestedObjects(256)));
  EXPECT_THROW(ParseFormText(nestedObjects(257)), EParserError);
  for (const char* open : {"(", "<item X = "}) {
    std::string deep = "object A: T\n  X = " + Repeat(open, 100000);
    try {
      ParseFormText(deep);
      ADD_FAILURE() << open;
    } catch (const EParserError& e) {
      EXPECT_STREQ(e.what(), "Line 2: Nesting too deep (more than 256 levels)");
    }
  }
}

// ---------------------------------------------------------------------------------------
// Text writer

TEST(FormTextWriter, CanonicalFileRoundTripsByteForByte) {
  const std::string canonical = ReadFixture("canonical.dfm");
  EXPECT_EQ(WriteFormText(ParseFormText(canonical)), canonical);

  // Whatever layout a file had, our output is a fixed point with the same tree.
  TFormObject read = ParseFormText(ReadFixture("every_kind.dfm"));
  std::string written = WriteFormText(read);
  TFormObject reread = ParseFormText(written);
  EXPECT_EQ(Dump(reread), Dump(read));
  EXPECT_EQ(WriteFormText(reread), written);
}

TEST(FormTextWriter, WrapsStringsLongerThan64Characters) {
  const std::string a63 = std::string(63, 'a'), a64 = std::string(64, 'a');
  const std::string emoji = "\xF0\x9F\x98\x80";
  const struct {
    TFormValue value;
    std::string text;  // what follows "P = "
  } cases[] = {
      {MakeString(a64), "'" + a64 + "'"},
      {MakeString(a64 + "a"), "\n    '" + a64 + "' +\n    'a'"},
      {MakeString(a64 + a64), "\n    '" + a64 + "' +\n    '" + a64 + "'"},
      {MakeString(Repeat("\xC3\xA9", 64)), Repeat("#233", 64)},
      {MakeString(a63 + "\xC3\xA9" + "b"), "\n    '" + a63 + "'#233 +\n    'b'"},
      {MakeString(a63 + emoji + "b"), "\n    '" + a63 + "'#55357#56832 +\n    'b'"},
      {[&] {
         TFormValue list = MakeValue(Kind::List);
         list.Items() = {MakeString("x"), MakeString(a64 + "a")};
         return list;
       }(),
       "(\n    'x'\n    \n      '" + a64 + "' +\n      'a')"},
  };
  for (const auto& c : cases) {
    std::string written = WriteFormText(FormWith(c.value));
    EXPECT_EQ(written, "object A: T\n  P = " + c.text + "\nend\n");
    EXPECT_EQ(DumpValue(ParseFormText(written).Properties[0].Value), DumpValue(c.value));
  }
}

TEST(FormTextWriter, ValuesReadBackExactly) {
  std::vector<uint8_t> bytes33(33);
  for (size_t i = 0; i < bytes33.size(); ++i) bytes33[i] = uint8_t(i * 7);
  auto binary = [](std::vector<uint8_t> bytes) {
    TFormValue v = MakeValue(Kind::Binary);
    v.Bytes() = std::move(bytes);
    return v;
  };
  auto set = [](std::vector<std::string> names) {
    TFormValue v = MakeValue(Kind::Set);
    v.Names() = std::move(names);
    return v;
  };
  const struct {
    TFormValue value;
    std::string text;
  } cases[] = {
      {MakeFloat(0.5), "0.5"},
      {MakeFloat(16), "16.0"},
      {MakeFloat(-0.0), "-0.0"},
      {MakeFloat(0.1 + 0.2), "0.30000000000000004"},
      {MakeFloat(1e20), "1e+20"},
      {MakeFloat(5e-324), "5e-324"},
      {MakeFloat(float(1.1f), 's'), "1.1s"},
      {MakeFloat(2, 'd'), "2.0d"},
      {MakeFloat(45000.5, 'd'), "45000.5d"},
      {MakeCurrency(15000), "15000c"},
      {MakeCurrency(-1234), "-1234c"},
      {MakeCurrency(INT64_MAX), "9223372036854775807c"},
      {MakeCurrency(INT64_MIN), "-9223372036854775808c"},
      {MakeString(""), "''"},
      {MakeString("It's"), "'It''s'"},
      {MakeString("\r\na\x7F"), "#13#10'a'#127"},
      {set({}), "[]"},
      {set({"akLeft", "akTop"}), "[akLeft, akTop]"},
      {MakeValue(Kind::Null), "Null"},
      {MakeValue(Kind::List), "()"},
      {MakeValue(Kind::Collection), "<>"},
      {binary({}), "{}"},
      {binary(std::vector<uint8_t>(32, 0xAB)), "{" + Repeat("AB", 32) + "}"},
      {binary(bytes33),
       "{\n    00070E151C232A31383F464D545B626970777E858C939AA1A8AFB6BDC4CBD2D9\n    E0}"},
  };
  for (const auto& c : cases) {
    std::string written = WriteFormText(FormWith(c.value));
    EXPECT_EQ(written, "object A: T\n  P = " + c.text + "\nend\n");
    TFormValue back = ParseFormText(written).Properties[0].Value;
    EXPECT_EQ(DumpValue(back), DumpValue(c.value)) << c.text;
    if (c.value.kind == Kind::Float) {
      EXPECT_EQ(std::signbit(back.Float), std::signbit(c.value.Float));
    }
  }
  // Malformed UTF-8 in the tree is written as U+FFFD.
  EXPECT_EQ(WriteFormText(FormWith(MakeString("a\xFF"))), "object A: T\n  P = 'a'#65533\nend\n");
  EXPECT_THROW(WriteFormText(FormWith(MakeFloat(INFINITY))), EWriteError);
}

// ---------------------------------------------------------------------------------------
// Binary reader and writer

TEST(FormBinary, ExampleStreamByteForByte) {
  const TFormObject form = ParseFormText(
      "object Form1: TForm1\n  Left = 200\n  Caption = 'Hi'\n  Font.Style = [fsBold]\nend\n");
  const std::vector<uint8_t> expected = TBytes()
                                            .Raw("TPF0")
                                            .Short("TForm1")
                                            .Short("Form1")
                                            .Short("Left")({0x03, 0xC8, 0x00})
                                            .Short("Caption")({0x06})
                                            .Short("Hi")
                                            .Short("Font.Style")({0x0B})
                                            .Short("fsBold")({0x00, 0x00, 0x00})
                                            .data;
  EXPECT_EQ(WriteFormBinary(form), expected);
  EXPECT_EQ(Dump(ParseFormBinary(expected)), Dump(form));
}

TEST(FormBinary, TextAndBinaryCarryTheSameTree) {
  for (const char* fixture : {"every_kind.dfm", "canonical.dfm"}) {
    TFormObject fromText = ParseFormText(ReadFixture(fixture));
    std::vector<uint8_t> binary = WriteFormBinary(fromText);
    TFormObject fromBinary = ParseForm(binary);
    EXPECT_EQ(Dump(fromBinary), Dump(fromText)) << fixture;
    EXPECT_EQ(WriteFormBinary(fromBinary), binary) << fixture;
    EXPECT_EQ(WriteFormText(fromBinary), WriteFormText(fromText)) << fixture;
  }
}

TEST(FormBinary, ReadsWhatOtherWritersEmit) {
  TBytes b;
  b({0xFF, 0x0A, 0x00}).Raw("FORM1")({0x00, 0x30, 0x10}).LE(0, 4);  // resource header
  b.Raw("TPF0").Short("TForm1").Short("Form1");
  b.Short("W")({18}).LE(4, 4).LE('h', 2).LE(0xD83D, 2).LE(0xDE00, 2).LE(0xDC00, 2);  // vaWString
  b.Short("D")({21}).LE(0x3FF8000000000000, 8);                                   // Delphi vaDouble 1.5
  b.Short("L")({12}).LE(2, 4).Raw("ab");                                          // vaLString
  b.Short("U")({20}).LE(2, 4).Raw("\xC3\xA9");                                    // vaUTF8String
  b.Short("I")({19}).LE(uint64_t(-5), 8);                                         // vaInt64
  b.Short("N")({0});                                                              // vaNull
  b.Short("Id")({7}).Short("TRUE");
  b.Short("C")({14})({2, 7, 1}).Short("X")({2, 1, 0})({3}).LE(300, 2)({1, 0})({1, 0, 0});
  b.Short("S")({15}).LE(0x3FC00000, 4);
  b.Short("M")({16}).LE(uint64_t(-15000), 8);
  b.Short("T")({17}).LE(0x40E5F91000000000, 8);
  b({0});                                                    // end of properties
  b({0xF1}).Short("TPanel").Short("Panel1")({0, 0});         // inherited
  b({0xF3, 0x02, 0x01}).Short("TMenuItem").Short("")({0, 0});  // inherited, position 1
  b({0xF4}).Short("TFrame1").Short("Frame11")({0, 0});       // inline
  b({0xF6, 0x03}).LE(1000, 2).Short("TFrame2").Short("F2")({0, 0});
  b({0});
  EXPECT_TRUE(IsBinaryForm(b.data));
  EXPECT_EQ(Dump(ParseForm(b.data)),
            "object Form1:TForm1 {W=str'h\\xF0\\x9F\\x98\\x80\\xEF\\xBF\\xBD'; D=float 1.5; L=str'ab'; "
            "U=str'\\xC3\\xA9'; I=int -5; N=null; Id=true; C=<item{X=int 1; }item{}item{}>; "
            "S=float:s 1.5; M=currency -15000; T=float:d 45000.5; "
            "inherited Panel1:TPanel {} inherited :TMenuItem[1] {} inline Frame11:TFrame1 {} "
            "inline F2:TFrame2[1000] {} }");
}

TEST(FormBinary, DecodesExtendedFloatsToTheNearestDouble) {
  auto extended = [](uint64_t mantissa, int exponentAndSign) {
    return TBytes()({5}).LE(mantissa, 8).LE(uint64_t(exponentAndSign), 2).data;
  };
  const uint64_t one = uint64_t(1) << 63;
  const struct {
    std::vector<uint8_t> bytes;
    double value;
  } cases[] = {
      {extended(one, 0x3FFF), 1.0},
      {extended(one | (one >> 1), 0xBFFF), -1.5},
      {extended(0, 0), 0.0},
      {extended(one | 0x400, 0x3FFF), 1.0},                      // half way, even: down
      {extended(one | 0xC00, 0x3FFF), 1.0 + 2 * 0x1p-52},        // half way, odd: up
      {extended(one | 0x401, 0x3FFF), 1.0 + 0x1p-52},            // above half: up
      {extended(~uint64_t(0), 0x3FFF), 2.0},                     // carries into the exponent
      {extended(one, 0x3FFF - 1074), 0x1p-1074},                 // smallest subnormal double
      {extended(one, 0x3FFF - 1075), 0.0},                       // half of it, ties to even
      {extended(one | 1, 0x3FFF - 1075), 0x1p-1074},
      {extended(one | (one >> 1), 0x3FFF - 1074), 0x1p-1073},    // 1.5 x smallest: to even
      {extended(one, 0x3FFF + 1023), 0x1p1023},
  };
  for (const auto& c : cases) {
    TFormValue v = ParseFormBinary(BinaryWithValue(c.bytes)).Properties[0].Value;
    EXPECT_EQ(v.Float, c.value) << DumpValue(v);
  }
  for (auto bad : {extended(one, 0x3FFF + 1024), extended(one, 0x7FFF)})
    EXPECT_THROW(ParseFormBinary(BinaryWithValue(bad)), EReadError);
}

TEST(FormBinary, WriterPicksTheSmallestTag) {
  auto integer = [](int64_t n) {
    TFormValue v = MakeValue(Kind::Integer);
    v.Int = n;
    return v;
  };
  TFormValue listWithNull = MakeValue(Kind::List);
  listWithNull.Items() = {MakeValue(Kind::Null)};
  const struct {
    TFormValue value;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {integer(-128), {2, 0x80}},
      {integer(128), {3, 0x80, 0}},
      {integer(-32769), {4, 0xFF, 0x7F, 0xFF, 0xFF}},
      {integer(int64_t(1) << 31), TBytes()({19}).LE(uint64_t(1) << 31, 8).data},
      {MakeFloat(1), TBytes()({5}).LE(uint64_t(1) << 63, 8).LE(0x3FFF, 2).data},
      {MakeFloat(-0x1p-1074), TBytes()({5}).LE(uint64_t(1) << 63, 8).LE(0x8000 | (0x3FFF - 1074), 2).data},
      {MakeFloat(1.5, 's'), TBytes()({15}).LE(0x3FC00000, 4).data},
      {MakeCurrency(15000), TBytes()({16}).LE(15000, 8).data},
      {MakeCurrency(9007199254740993), TBytes()({16}).LE(9007199254740993, 8).data},
      {MakeCurrency(INT64_MAX), TBytes()({16}).LE(uint64_t(INT64_MAX), 8).data},
      {MakeFloat(1.5, 'd'), TBytes()({17}).LE(0x3FF8000000000000, 8).data},
      {MakeString("Hi"), TBytes()({6}).Short("Hi").data},
      {MakeString(std::string(256, 'a')), TBytes()({12}).LE(256, 4).Raw(std::string(256, 'a')).data},
      {MakeString("\xC3\xA9"), TBytes()({20}).LE(2, 4).Raw("\xC3\xA9").data},
      {MakeValue(Kind::Null), {0}},
      {listWithNull, TBytes()({1, 7}).Short("Null")({0}).data},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> written = WriteFormBinary(FormWith(c.value));
    EXPECT_EQ(written, BinaryWithValue(c.bytes)) << DumpValue(c.value);
    EXPECT_EQ(DumpValue(ParseFormBinary(written).Properties[0].Value), DumpValue(c.value));
  }
}

// ANSI strings (vaString, vaLString) are in the code page of the environment that wrote them,
// 1252 unless the options say otherwise; they read as their characters and write back as the
// same bytes, the bytes a code page leaves undefined too.
TEST(FormBinary, AnsiStringsReadInTheirCodePageAndWriteBackAsTheyWere) {
  std::string fixture = ReadFixture("ansi_caption.dfm");  // Caption 'Caf' + 0xE9 as a vaString
  TFormObject form = ParseForm(ToBytes(fixture));
  EXPECT_EQ(form.Properties[0].Value.Text(), "Caf\xC3\xA9");
  EXPECT_EQ(WriteFormText(form), "object Form1: TForm1\n  Caption = 'Caf'#233\nend\n");
  EXPECT_EQ(WriteFormBinary(form), ToBytes(fixture));
  TFormBinaryOptions cyrillic;
  cyrillic.AnsiCodePage = 1251;
  EXPECT_EQ(ParseForm(ToBytes(fixture), cyrillic).Properties[0].Value.Text(), "Caf\xD0\xB9");

  const struct {
    int codePage;
    uint8_t byte;
    const char* utf8;
  } cases[] = {
      {1252, 0x80, "\xE2\x82\xAC"}, {1252, 0x81, "\xC2\x81"}, {1252, 0x9D, "\xC2\x9D"},
      {1252, 0xFF, "\xC3\xBF"},      {1250, 0x8A, "\xC5\xA0"}, {1253, 0xAA, "\xC2\xAA"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AnsiToUtf8(std::string(1, char(c.byte)), c.codePage), c.utf8) << c.codePage << " " << int(c.byte);
  // Every byte of every code page, in a short and in a long string, reads and writes back.
  std::string all;
  for (int b = 1; b < 256; ++b) all += char(b);
  for (int codePage = 1250; codePage <= 1258; ++codePage) {
    TFormBinaryOptions options;
    options.AnsiCodePage = codePage;
    for (const std::vector<uint8_t>& data :
         {BinaryWithValue(TBytes()({6}).Short(all).data),
          BinaryWithValue(TBytes()({12}).LE(all.size() * 2, 4).Raw(all + all).data)}) {
      TFormObject read = ParseFormBinary(data, options);
      EXPECT_EQ(WriteFormText(read).find("#65533"), std::string::npos) << codePage;
      EXPECT_EQ(WriteFormBinary(read, options), data) << codePage;
      std::string back;
      EXPECT_TRUE(Utf8ToAnsi(read.Properties[0].Value.Text(), codePage, back));
    }
  }
  // A string the code page cannot hold is written as UTF-8; text strings are UTF-8 anyway.
  form.Properties[0].Value.Text() = "\xE2\x82\xAC \xE6\xBC\xA2";
  EXPECT_EQ(WriteFormBinary(form), TBytes()
                                      .Raw("TPF0")
                                      .Short("TForm1")
                                      .Short("Form1")
                                      .Short("Caption")({20})
                                      .LE(7, 4)
                                      .Raw("\xE2\x82\xAC \xE6\xBC\xA2")({0, 0})
                                      .data);
  EXPECT_FALSE(IsAnsiCodePage(65001));
  TFormBinaryOptions utf8;
  utf8.AnsiCodePage = 65001;
  EXPECT_THROW(ParseFormBinary(ToBytes(fixture), utf8), EConvertError);
  EXPECT_THROW(WriteFormBinary(form, utf8), EConvertError);
}

// Quoted text of a text form that is not UTF-8 holds raw ANSI bytes, as older environments
// wrote them: it reads in the code page and writes back as #codes that read the same.
TEST(FormTextReader, QuotedBytesThatAreNotUtf8ReadInTheAnsiCodePage) {
  const struct {
    const char* quoted;
    int codePage;
    const char* utf8;
  } cases[] = {
      {"'Caf\xE9'", 1252, "Caf\xC3\xA9"},           // a lone ANSI byte
      {"'\xFF'", 1252, "\xC3\xBF"},
      {"'\xFF'", 1251, "\xD1\x8F"},
      {"'Caf\xC3\xA9'", 1251, "Caf\xC3\xA9"},      // valid UTF-8 stays as it is
      {"'\x80'#13'\xC3\xA9'", 1252, "\xE2\x82\xAC\r\xC3\xA9"},  // each quoted run on its own
  };
  for (const auto& c : cases) {
    const std::string text = std::string("object F: T\n  P = ") + c.quoted + "\nend\n";
    TFormObject form = ParseFormText(text, c.codePage);
    EXPECT_EQ(form.Properties[0].Value.Text(), c.utf8) << c.quoted;
    const std::string written = WriteFormText(form);
    EXPECT_EQ(WriteFormText(ParseFormText(written)), written) << c.quoted;
  }
}

// What the fuzz targets once found reads back as it was written, or fails with the reader's error.
TEST(FormRobustness, FuzzFindingsReadBackOrFailCleanly) {
  for (const char* folder : {"form_text", "form_binary"}) {
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VOG_SOURCE_DIR) + "/fuzz/findings/" + folder)) {
      SCOPED_TRACE(entry.path().string());
      std::ifstream file(entry.path(), std::ios::binary);
      const std::vector<uint8_t> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      try {
        const std::string written = WriteFormText(ParseForm(data));
        EXPECT_EQ(WriteFormText(ParseFormText(written)), written);
      } catch (const EParserError&) {
      } catch (const EReadError&) {
      }
    }
  }
}

// Currency is its exact count of 1/10000 units on every path; text that is not such a count
// is an error.
TEST(FormBinary, CurrencyKeepsItsExactCountThroughTextAndBinary) {
  for (const char* units : {"9007199254740993", "9223372036854775807", "-9223372036854775808", "-1"}) {
    std::string text = std::string("object A: T\n  P = ") + units + "c\nend\n";
    EXPECT_EQ(WriteFormText(ParseFormBinary(WriteFormBinary(ParseFormText(text)))), text);
  }
  EXPECT_THROW(ParseFormText("object A: T\n  P = 1.5c\nend\n"), EParserError);
}

// A class name's length byte of 240 or more would read back as a prefix, so the writer
// refuses such names; every other name that fits its length byte is written and read back.
TEST(FormBinary, WriterRefusesNamesTheFormatCannotHold) {
  // Written as it is, this file would read back as another object, inherited and named.
  EXPECT_THROW(WriteFormBinary(ParseFormText(ReadFixture("long_class_name.dfm"))), EWriteError);
  const struct {
    size_t className, name, property;
    bool fits;
  } cases[] = {
      {239, 255, 255, true}, {240, 1, 1, false}, {255, 1, 1, false}, {1, 256, 1, false}, {1, 1, 256, false},
  };
  for (const auto& c : cases) {
    TFormObject child = FormWith(MakeValue(Kind::True));
    child.ClassName = std::string(1, 'T').append(c.className - 1, 'c');
    child.Name = std::string(1, 'N').append(c.name - 1, 'n');
    child.Properties[0].Name = std::string(1, 'P').append(c.property - 1, 'p');
    TFormObject root = FormWith(MakeValue(Kind::False));
    root.Children.push_back(child);
    SCOPED_TRACE(Format("class %zu, name %zu, property %zu", c.className, c.name, c.property));
    if (!c.fits) {
      EXPECT_THROW(WriteFormBinary(root), EWriteError);
      continue;
    }
    EXPECT_EQ(Dump(ParseFormBinary(WriteFormBinary(root))), Dump(root));
  }
}

TEST(FormBinary, MalformedDataNamesTheOffset) {
  const struct {
    std::vector<uint8_t> data;
    const char* message;
  } cases[] = {
      {ToBytes("TPF1"), "Offset 0: Invalid stream format (no TPF0 signature)"},
      {ToBytes("TP"), "Offset 0: Unexpected end of data (4 bytes needed, 2 left)"},
      {BinaryWithValue({22}), "Offset 10: Unknown value type 22"},
      {BinaryWithValue(TBytes()({10}).LE(100, 4).Raw("abc").data),
       "Offset 11: Length 100 exceeds the remaining 5 bytes"},
      {BinaryWithValue(TBytes()({18}).LE(0x80000000, 4).data),
       "Offset 11: Length 2147483648 exceeds the remaining 2 bytes"},
      {BinaryWithValue(TBytes()({7}).Short("end").data), "Offset 10: Invalid identifier"},
      {BinaryWithValue(TBytes()({14, 5}).data), "Offset 11: Collection item expected"},
      {TBytes().Raw("TPF0").Short("T A")({0, 0}).data, "Offset 4: Invalid class name"},
      {TBytes().Raw("TPF0")({0xF2, 0x07}).data, "Offset 5: Integer expected but value type 7 found"},
      {BinaryWithValue(TBytes()({20}).LE(2, 4).Raw("a\xC0").data), "Offset 11: Malformed UTF-8 in a UTF-8 string"},
  };
  for (const auto& c : cases) {
    try {
      ParseFormBinary(c.data);
      ADD_FAILURE() << c.message;
    } catch (const EReadError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  std::vector<uint8_t> deep = ToBytes("TPF0");
  TBytes rest;
  rest.Short("T").Short("A").Short("P");
  deep.insert(deep.end(), rest.data.begin(), rest.data.end());
  deep.insert(deep.end(), 100000, 1);
  EXPECT_THROW(ParseFormBinary(deep), EReadError);
}

TEST(FormFormat, SniffsBinaryAndText) {
  const struct {
    std::string data;
    bool binary;
  } cases[] = {
      {"TPF0", true}, {"\xFF\x0A\x00", true}, {"object A: T", false},
      {"\xEF\xBB\xBFobject A: T", false}, {"TPF", false}, {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsBinaryForm(ToBytes(c.data)), c.binary) << c.data;
  EXPECT_EQ(ParseForm(ToBytes("\xEF\xBB\xBFobject A: T\nend")).ClassName, "T");
}

// ---------------------------------------------------------------------------------------
// Robustness: truncated and corrupted input either parses or raises the documented error.
// What parses must also write out as text that reads back to the same text.

void ExpectParsesOrFails(const std::vector<uint8_t>& data) {
  TFormObject form;
  try {
    form = ParseForm(data);
  } catch (const EParserError&) {
    return;
  } catch (const EReadError&) {
    return;
  }
  std::string text = WriteFormText(form);
  ASSERT_EQ(WriteFormText(ParseFormText(text)), text);
  std::vector<uint8_t> binary;
  try {
    binary = WriteFormBinary(form);
  } catch (const EWriteError&) {
    return;  // a tree the binary form cannot hold, e.g. a name too long
  }
  ASSERT_EQ(WriteFormText(ParseFormBinary(binary)), text);
}

TEST(FormRobustness, TruncationsFailCleanly) {
  const std::string text = ReadFixture("every_kind.dfm");
  const size_t complete = text.rfind("end") + 3;
  for (size_t n = 0; n < text.size(); ++n) {
    std::string prefix = text.substr(0, n);
    if (n >= complete) EXPECT_NO_THROW(ParseFormText(prefix));
    else EXPECT_THROW(ParseFormText(prefix), EParserError) << n;
  }
  const std::vector<uint8_t> binary = WriteFormBinary(ParseFormText(text));
  for (size_t n = 0; n < binary.size(); ++n)
    EXPECT_THROW(ParseFormBinary(std::vector<uint8_t>(binary.begin(), binary.begin() + n)), EReadError) << n;
}

TEST(FormRobustness, RandomCorruptionsParseOrFail) {
  const std::string text = ReadFixture("every_kind.dfm");
  const std::vector<uint8_t> sources[] = {ToBytes(text), WriteFormBinary(ParseFormText(text))};
  const std::string interesting = "'#{}()<>[]=+-$.,: \n09AFaf\x80\xFF";
  std::mt19937 random(20240611);
  for (const std::vector<uint8_t>& source : sources) {
    for (int round = 0; round < 3000; ++round) {
      std::vector<uint8_t> data = source;
      int edits = 1 + int(random() % 4);
      for (int e = 0; e < edits && !data.empty(); ++e) {
        size_t at = random() % data.size();
        uint8_t byte = random() % 2 ? uint8_t(random()) : uint8_t(interesting[random() % interesting.size()]);
        switch (random() % 3) {
          case 0: data[at] = byte; break;
          case 1: data.insert(data.begin() + at, byte); break;
          case 2: data.erase(data.begin() + at); break;
        }
      }
      ExpectParsesOrFails(data);
      if (HasFatalFailure()) return;
    }
  }
}

// Files of one construct repeated, each copy as short as the format allows: the tree of
// each, and the most heap its reading uses at once, stay within a small multiple of its size.
TEST(FormMemory, TreeAndLoadStayWithinAMultipleOfTheFileSize) {
  constexpr int kCount = 20000;
  auto binary = [](const std::string& properties, const std::string& children = "") {
    std::string s = std::string("TPF0\x01T\x00", 7) + properties + std::string(1, '\0') + children + std::string(1, '\0');
    return ToBytes(s);
  };
  auto property = [](const std::string& value) { return std::string("\x01P", 2) + value; };
  auto text = [](const std::string& value) { return ToBytes("object T\nP = " + value + "\nend\n"); };
  const struct {
    const char* name;
    std::vector<uint8_t> file;
  } cases[] = {
      {"binary list of nil", binary(property("\x01" + Repeat("\x0D", kCount) + std::string(1, '\0')))},
      {"binary list of one-letter strings", binary(property("\x01" + Repeat("\x06\x01" "a", kCount) + std::string(1, '\0')))},
      {"binary properties", binary(Repeat(property("\x08"), kCount))},
      {"binary set", binary(property("\x0B" + Repeat("\x01" "a", kCount) + std::string(1, '\0')))},
      {"binary collection", binary(property("\x0E" + Repeat(std::string("\x01\0", 2), kCount) + std::string(1, '\0')))},
      {"binary components", binary("", Repeat(std::string("\x01T\0\0\0", 5), kCount))},
      {"text list of integers", text("(" + Repeat("1 ", kCount) + ")")},
      {"text list of empty strings", text("(" + Repeat("'' ", kCount) + ")")},
      {"text set", text("[" + Repeat("a,", kCount) + "a]")},
      {"text properties", ToBytes("object T\n" + Repeat("P=1\n", kCount) + "end\n")},
      {"text components", ToBytes("object T\n" + Repeat("object T end\n", kCount) + "end\n")},
  };
  for (const auto& c : cases) {
    THeapPeak heap;
    TFormObject tree = ParseForm(c.file);
    const size_t peak = heap.Peak();
    const size_t held = FormTreeBytes(tree);
    EXPECT_LE(held, 32 * c.file.size()) << c.name;
    EXPECT_LE(peak, 80 * c.file.size()) << c.name;
  }
}

}  // namespace
