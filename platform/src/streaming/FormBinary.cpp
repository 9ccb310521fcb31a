// The binary form format ("TPF0"): a bounds-checked reader into the TFormObject tree, the
// writer of the tree (value tags 0-20 only), and the sniffing of binary versus text input.
#include <climits>
#include <cmath>
#include <cstring>

#include "streaming/FormSyntax.h"
#include "vcl/FormFile.h"
#include "vcl/SysUtils.h"

namespace vcl {
namespace {

using Kind = TFormValue::Kind;

enum ValueTag : uint8_t {
  vaNull, vaList, vaInt8, vaInt16, vaInt32, vaExtended, vaString, vaIdent, vaFalse, vaTrue,
  vaBinary, vaSet, vaLString, vaNil, vaCollection, vaSingle, vaCurrency, vaDate, vaWString,
  vaInt64, vaUTF8String,
  vaDouble,  // Delphi's meaning of tag 21 (FPC uses it for UTF-16 strings)
};

constexpr uint8_t kPrefixMask = 0xF0;
// A class name's length byte opens a component, where 240 and above would read as a prefix.
constexpr size_t kMaxClassName = kPrefixMask - 1;
constexpr uint8_t ffInherited = 1, ffChildPos = 2, ffInline = 4;
constexpr char kSignature[] = "TPF0";

// ---------------------------------------------------------------------------------------
// 80-bit x87 extended <-> double

// Rounds the 64-bit mantissa to the precision a double keeps at that exponent (ties to
// even), so every finite extended in double range decodes to the nearest double.
double DecodeExtended(const uint8_t* p, bool& inRange) {
  uint64_t mantissa = 0;
  for (int i = 7; i >= 0; --i) mantissa = mantissa << 8 | p[i];
  int exponentField = (p[8] | p[9] << 8) & 0x7FFF;
  bool negative = p[9] & 0x80;
  inRange = exponentField != 0x7FFF;
  if (!inRange || mantissa == 0) return negative ? -0.0 : 0.0;
  // value = mantissa * 2^exponent
  int exponent = (exponentField == 0 ? 1 : exponentField) - 16383 - 63;
  while (!(mantissa >> 63)) mantissa <<= 1, --exponent;
  int topBit = exponent + 63;
  int kept = topBit >= -1022 ? 53 : 53 - (-1022 - topBit);  // subnormal doubles keep fewer
  int drop = 64 - kept;
  uint64_t rounded;
  if (drop >= 65) {
    rounded = 0;
  } else if (drop == 64) {
    rounded = mantissa > (uint64_t(1) << 63) ? 1 : 0;
  } else {
    rounded = mantissa >> drop;
    uint64_t rest = mantissa & ((uint64_t(1) << drop) - 1);
    uint64_t half = uint64_t(1) << (drop - 1);
    if (rest > half || (rest == half && (rounded & 1))) ++rounded;
  }
  double value = std::ldexp(double(rounded), exponent + std::min(drop, 64));
  inRange = std::isfinite(value);
  return negative ? -value : value;
}

void EncodeExtended(double value, uint8_t* p) {
  bool negative = std::signbit(value);
  value = std::fabs(value);
  uint64_t mantissa = 0;
  int exponentField = 0;
  if (value != 0) {
    int exponent;
    double fraction = std::frexp(value, &exponent);  // value = fraction * 2^exponent, [0.5, 1)
    mantissa = uint64_t(std::ldexp(fraction, 64));    // exact: at most 53 significant bits
    exponentField = exponent - 1 + 16383;
  }
  for (int i = 0; i < 8; ++i) p[i] = uint8_t(mantissa >> (8 * i));
  p[8] = uint8_t(exponentField);
  p[9] = uint8_t(exponentField >> 8 | (negative ? 0x80 : 0));
}

// ---------------------------------------------------------------------------------------
// Reader

class TFormBinaryReader {
 public:
  TFormBinaryReader(const std::vector<uint8_t>& data, const TFormBinaryOptions& options)
      : FData(data), FCodePage(options.AnsiCodePage) {
    formfile::CheckAnsiCodePage(FCodePage);
  }

  TFormObject ReadRoot() {
    if (!FData.empty() && FData[0] == 0xFF) SkipResourceHeader();
    size_t start = FPos;
    if (std::memcmp(Take(4), kSignature, 4) != 0) Fail(start, "Invalid stream format (no TPF0 signature)");
    return ReadComponent();
  }

 private:
  class TNestingGuard {
   public:
    explicit TNestingGuard(TFormBinaryReader& reader) : FReader(reader) {
      if (++FReader.FDepth > formfile::kMaxNesting)
        FReader.Fail(FReader.FPos, Format("Nesting too deep (more than %d levels)", formfile::kMaxNesting));
    }
    ~TNestingGuard() { --FReader.FDepth; }
    TNestingGuard(const TNestingGuard&) = delete;
    TNestingGuard& operator=(const TNestingGuard&) = delete;

   private:
    TFormBinaryReader& FReader;
  };

  [[noreturn]] void Fail(size_t offset, const std::string& message) const {
    throw EReadError(Format("Offset %zu: %s", offset, message.c_str()));
  }

  const uint8_t* Take(size_t count) {
    if (count > FData.size() - FPos)
      Fail(FPos, Format("Unexpected end of data (%zu bytes needed, %zu left)", count,
                        FData.size() - FPos));
    const uint8_t* p = FData.data() + FPos;
    FPos += count;
    return p;
  }
  uint8_t Peek() {
    if (FPos >= FData.size()) Fail(FPos, "Unexpected end of data");
    return FData[FPos];
  }
  uint8_t ReadByte() { return *Take(1); }
  uint64_t ReadUnsigned(int bytes) {
    const uint8_t* p = Take(size_t(bytes));
    uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
    return value;
  }
  std::string ReadBytes(size_t count) {
    const uint8_t* p = Take(count);
    return std::string(reinterpret_cast<const char*>(p), count);
  }
  std::string ReadShortString() { return ReadBytes(ReadByte()); }
  // A 4-byte length, checked against what is left (`unitSize` bytes per unit).
  size_t ReadLength(size_t unitSize) {
    size_t at = FPos;
    uint64_t length = ReadUnsigned(4);
    if (length * unitSize > FData.size() - FPos)
      Fail(at, Format("Length %llu exceeds the remaining %zu bytes", (unsigned long long)length,
                      FData.size() - FPos));
    return size_t(length);
  }

  // 0xFF, type (ordinal), name (ordinal or zero-terminated), memory flags, data size.
  void SkipResourceHeader() {
    Take(3);
    if (Peek() == 0xFF) {
      Take(3);
    } else {
      while (ReadByte() != 0) {
      }
    }
    Take(2 + 4);
  }

  int64_t ReadIntegerOfTag(uint8_t tag) {
    switch (tag) {
      case vaInt8: return int8_t(ReadUnsigned(1));
      case vaInt16: return int16_t(ReadUnsigned(2));
      case vaInt32: return int32_t(ReadUnsigned(4));
      case vaInt64: return int64_t(ReadUnsigned(8));
    }
    Fail(FPos - 1, Format("Integer expected but value type %d found", tag));
  }

  TFormObject ReadComponent() {
    TNestingGuard guard(*this);
    TFormObject obj;
    uint8_t first = Peek();
    if ((first & kPrefixMask) == kPrefixMask) {
      uint8_t flags = ReadByte() & 0x0F;
      if (flags & ffInline) obj.kind = TFormObject::Kind::Inline;
      else if (flags & ffInherited) obj.kind = TFormObject::Kind::Inherited;
      if (flags & ffChildPos) {
        size_t at = FPos;
        uint8_t tag = ReadByte();
        if (tag == vaInt64) Fail(at, "Invalid child position");
        int64_t position = ReadIntegerOfTag(tag);
        if (position < 0) Fail(at, "Invalid child position");
        obj.ChildPos = int(position);
      }
    }
    size_t at = FPos;
    obj.ClassName = ReadShortString();
    if (!formfile::IsPlainName(obj.ClassName)) Fail(at, "Invalid class name");
    at = FPos;
    obj.Name = ReadShortString();
    if (!obj.Name.empty() && !formfile::IsPlainName(obj.Name)) Fail(at, "Invalid component name");
    ReadProperties(obj.Properties);
    while (Peek() != 0) obj.Children.push_back(ReadComponent());
    obj.Children.shrink_to_fit();
    ReadByte();
    return obj;
  }

  void ReadProperties(std::vector<TFormProperty>& into) {
    for (;;) {
      size_t at = FPos;
      std::string name = ReadShortString();
      if (name.empty()) break;
      if (!formfile::IsDottedIdent(name)) Fail(at, "Invalid property name");
      TFormProperty& prop = into.emplace_back();
      prop.Name = std::move(name);
      prop.Value = ReadValue(ReadByte());
    }
    into.shrink_to_fit();
  }

  double ReadFiniteDouble(uint64_t bits, size_t at) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) Fail(at, "Float value is not finite");
    return value;
  }

  // A value with no spare capacity, so that the tree holds only what the file gave.
  TFormValue ReadValue(uint8_t tag) {
    TFormValue v = ReadBareValue(tag);
    v.ShrinkToFit();
    return v;
  }

  TFormValue ReadBareValue(uint8_t tag) {
    size_t at = FPos - 1;
    TFormValue v;
    switch (tag) {
      case vaNull: v.kind = Kind::Null; break;
      case vaFalse: v.kind = Kind::False; break;
      case vaTrue: v.kind = Kind::True; break;
      case vaNil: v.kind = Kind::Nil; break;
      case vaInt8: case vaInt16: case vaInt32: case vaInt64:
        v.kind = Kind::Integer;
        v.Int = ReadIntegerOfTag(tag);
        break;
      case vaExtended: {
        v.kind = Kind::Float;
        bool inRange;
        v.Float = DecodeExtended(Take(10), inRange);
        if (!inRange) Fail(at, "Extended value out of the range of a double");
        break;
      }
      case vaSingle: {
        v.kind = Kind::Float;
        v.FloatSuffix = 's';
        uint32_t bits = uint32_t(ReadUnsigned(4));
        float single;
        std::memcpy(&single, &bits, sizeof single);
        if (!std::isfinite(single)) Fail(at, "Float value is not finite");
        v.Float = single;
        break;
      }
      case vaCurrency:
        v.kind = Kind::Currency;
        v.Int = int64_t(ReadUnsigned(8));
        break;
      case vaDate: case vaDouble:
        v.kind = Kind::Float;
        v.FloatSuffix = tag == vaDate ? 'd' : 0;
        v.Float = ReadFiniteDouble(ReadUnsigned(8), at);
        break;
      case vaString: case vaLString:
        v.kind = Kind::String;
        v.Ansi = true;
        v.Text() = AnsiToUtf8(tag == vaString ? ReadShortString() : ReadBytes(ReadLength(1)), FCodePage);
        break;
      case vaUTF8String: {
        v.kind = Kind::String;
        const size_t at = FPos;
        v.Text() = ReadBytes(ReadLength(1));
        if (!formfile::IsValidUtf8(v.Text())) Fail(at, "Malformed UTF-8 in a UTF-8 string");
        break;
      }
      case vaWString: {
        v.kind = Kind::String;
        size_t units = ReadLength(2);
        formfile::TUtf16Decoder utf16;
        std::string& text = v.Text();
        for (size_t i = 0; i < units; ++i) utf16.Add(uint32_t(ReadUnsigned(2)), text);
        utf16.Flush(text);
        break;
      }
      case vaIdent: {
        std::string ident = ReadShortString();
        if (!formfile::IsDottedIdent(ident)) Fail(at, "Invalid identifier");
        v = formfile::MakeIdentValue(std::move(ident), 0);
        break;
      }
      case vaBinary: {
        v.kind = Kind::Binary;
        size_t length = ReadLength(1);
        const uint8_t* p = Take(length);
        v.Bytes().assign(p, p + length);
        break;
      }
      case vaSet:
        v.kind = Kind::Set;
        for (;;) {
          size_t elementAt = FPos;
          std::string name = ReadShortString();
          if (name.empty()) break;
          if (!IsValidIdent(name) && name.find_first_not_of("0123456789") != std::string::npos)
            Fail(elementAt, "Invalid set element");
          v.Names().push_back(std::move(name));
        }
        break;
      case vaList: {
        TNestingGuard guard(*this);
        v.kind = Kind::List;
        std::vector<TFormValue>& items = v.Items();
        for (uint8_t itemTag; (itemTag = ReadByte()) != vaNull;) items.push_back(ReadValue(itemTag));
        break;
      }
      case vaCollection: ReadCollection(v); break;
      default: Fail(at, Format("Unknown value type %d", tag));
    }
    return v;
  }

  // Items: an optional order integer, vaList, properties, an empty name; vaNull ends.
  void ReadCollection(TFormValue& v) {
    TNestingGuard guard(*this);
    v.kind = Kind::Collection;
    for (uint8_t tag; (tag = ReadByte()) != vaNull;) {
      if (tag == vaInt8 || tag == vaInt16 || tag == vaInt32) {
        ReadIntegerOfTag(tag);
        tag = ReadByte();
      }
      if (tag != vaList) Fail(FPos - 1, "Collection item expected");
      ReadProperties(v.CollectionItems().emplace_back().Properties);
    }
  }

  const std::vector<uint8_t>& FData;
  const int FCodePage;
  size_t FPos = 0;
  int FDepth = 0;
};

// ---------------------------------------------------------------------------------------
// Writer

class TFormBinaryWriter {
 public:
  explicit TFormBinaryWriter(const TFormBinaryOptions& options) : FCodePage(options.AnsiCodePage) {
    formfile::CheckAnsiCodePage(FCodePage);
  }

  std::vector<uint8_t> Write(const TFormObject& root) {
    FOut.assign(kSignature, kSignature + 4);
    WriteComponent(root);
    return std::move(FOut);
  }

 private:
  void Byte(uint8_t b) { FOut.push_back(b); }
  void Unsigned(uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) FOut.push_back(uint8_t(value >> (8 * i)));
  }
  void Bytes(const void* data, size_t count) {
    auto p = static_cast<const uint8_t*>(data);
    FOut.insert(FOut.end(), p, p + count);
  }
  void ShortString(const std::string& s) {
    if (s.size() > 255) throw EWriteError("Name too long for the binary form: " + s.substr(0, 40) + "...");
    Byte(uint8_t(s.size()));
    Bytes(s.data(), s.size());
  }
  void Name(const std::string& s, const char* what) {
    if (s.empty()) throw EWriteError(Format("Empty %s", what));
    ShortString(s);
  }
  void Length(size_t n) {
    if (n > UINT32_MAX) throw EWriteError("Value too large for the binary form");
    Unsigned(n, 4);
  }
  void Integer(int64_t n) {
    if (n >= INT8_MIN && n <= INT8_MAX) Byte(vaInt8), Unsigned(uint64_t(n), 1);
    else if (n >= INT16_MIN && n <= INT16_MAX) Byte(vaInt16), Unsigned(uint64_t(n), 2);
    else if (n >= INT32_MIN && n <= INT32_MAX) Byte(vaInt32), Unsigned(uint64_t(n), 4);
    else Byte(vaInt64), Unsigned(uint64_t(n), 8);
  }

  void WriteComponent(const TFormObject& obj) {
    uint8_t flags = obj.kind == TFormObject::Kind::Inherited ? ffInherited
                    : obj.kind == TFormObject::Kind::Inline  ? ffInline
                                                             : 0;
    if (obj.ChildPos >= 0) flags |= ffChildPos;
    if (flags) Byte(kPrefixMask | flags);
    if (obj.ChildPos >= 0) Integer(obj.ChildPos);
    if (obj.ClassName.size() > kMaxClassName)
      throw EWriteError(Format("Class name too long for the binary form (%zu bytes, at most %zu): %s...",
                               obj.ClassName.size(), kMaxClassName, obj.ClassName.substr(0, 40).c_str()));
    Name(obj.ClassName, "class name");
    ShortString(obj.Name);
    WriteProperties(obj.Properties);
    for (const TFormObject& child : obj.Children) WriteComponent(child);
    Byte(vaNull);
  }

  void WriteProperties(const std::vector<TFormProperty>& properties) {
    for (const TFormProperty& prop : properties) {
      Name(prop.Name, "property name");
      WriteValue(prop.Value, false);
    }
    Byte(vaNull);
  }

  void WriteValue(const TFormValue& v, bool inList) {
    switch (v.kind) {
      case Kind::Integer: Integer(v.Int); break;
      case Kind::Float: WriteFloat(v); break;
      case Kind::Currency: Byte(vaCurrency), Unsigned(uint64_t(v.Int), 8); break;
      case Kind::Ident: Byte(vaIdent), Name(v.Text(), "identifier"); break;
      case Kind::True: Byte(vaTrue); break;
      case Kind::False: Byte(vaFalse); break;
      case Kind::Nil: Byte(vaNil); break;
      case Kind::Null:  // tag 0 would end a list, so there Null is spelled as an identifier
        if (inList) Byte(vaIdent), ShortString("Null");
        else Byte(vaNull);
        break;
      case Kind::Set:
        Byte(vaSet);
        for (const std::string& name : v.Names()) Name(name, "set element");
        Byte(0);
        break;
      case Kind::String: WriteString(v); break;
      case Kind::List:
        Byte(vaList);
        for (const TFormValue& item : v.Items()) WriteValue(item, true);
        Byte(vaNull);
        break;
      case Kind::Collection:
        Byte(vaCollection);
        for (const TFormValue::CollectionItem& item : v.CollectionItems()) {
          Byte(vaList);
          WriteProperties(item.Properties);
        }
        Byte(vaNull);
        break;
      case Kind::Binary:
        Byte(vaBinary);
        Length(v.Bytes().size());
        Bytes(v.Bytes().data(), v.Bytes().size());
        break;
    }
  }

  void WriteFloat(const TFormValue& v) {
    formfile::CheckWritableFloat(v);
    switch (v.FloatSuffix) {
      case 's': {
        float single = float(v.Float);
        uint32_t bits;
        std::memcpy(&bits, &single, sizeof bits);
        Byte(vaSingle), Unsigned(bits, 4);
        break;
      }
      case 'd': {
        uint64_t bits;
        std::memcpy(&bits, &v.Float, sizeof bits);
        Byte(vaDate), Unsigned(bits, 8);
        break;
      }
      default: {
        uint8_t extended[10];
        EncodeExtended(v.Float, extended);
        Byte(vaExtended), Bytes(extended, sizeof extended);
      }
    }
  }

  // ASCII, and what was read as an ANSI string, as vaString up to 255 bytes and vaLString
  // beyond; anything else as UTF-8.
  void WriteString(const TFormValue& v) {
    bool ascii = true;
    const std::string& text = v.Text();
    for (unsigned char c : text) ascii = ascii && c < 0x80;
    const std::string* bytes = &text;
    if (!ascii && v.Ansi && Utf8ToAnsi(text, FCodePage, FScratch)) {
      bytes = &FScratch;
      ascii = true;
    }
    if (ascii && bytes->size() <= 255) {
      Byte(vaString), ShortString(*bytes);
      return;
    }
    Byte(ascii ? vaLString : vaUTF8String);
    Length(bytes->size());
    Bytes(bytes->data(), bytes->size());
  }

  const int FCodePage;
  std::string FScratch;  // the ANSI bytes of the string being written
  std::vector<uint8_t> FOut;
};

}  // namespace

bool IsBinaryForm(const std::vector<uint8_t>& data) {
  return (!data.empty() && data[0] == 0xFF) ||
         (data.size() >= 4 && std::memcmp(data.data(), kSignature, 4) == 0);
}

TFormObject ParseFormBinary(const std::vector<uint8_t>& data, const TFormBinaryOptions& options) {
  return TFormBinaryReader(data, options).ReadRoot();
}

TFormObject ParseForm(const std::vector<uint8_t>& data, const TFormBinaryOptions& options) {
  if (IsBinaryForm(data)) return ParseFormBinary(data, options);
  return ParseFormText(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), options.AnsiCodePage);
}

std::vector<uint8_t> WriteFormBinary(const TFormObject& root, const TFormBinaryOptions& options) {
  return TFormBinaryWriter(options).Write(root);
}

}  // namespace vcl
