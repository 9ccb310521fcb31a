#include "raster/PngCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>

#include "raster/ImageLimits.h"
#include "vcl/SysUtils.h"

namespace vcl::raster {

namespace {

// libpng reports an error through a callback that must not return: it jumps back to the
// setjmp of the libpng call in progress. The functions holding a setjmp create no C++
// objects, so the jump never skips a destructor, and no C++ exception crosses libpng.
struct PngErrorState {
  char Message[200] = "unknown libpng error";
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  auto* state = static_cast<PngErrorState*>(png_get_error_ptr(png));
  std::snprintf(state->Message, sizeof state->Message, "%s", message ? message : "unknown libpng error");
  png_longjmp(png, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}

[[noreturn]] void Fail(const char* message) {
  throw EInvalidGraphic(Format("Invalid PNG picture: %s", message));
}

struct MemorySource {
  const uint8_t* Data;
  size_t Size;
  size_t Pos;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t length) {
  auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
  if (length > source->Size - source->Pos) png_error(png, "the data is truncated");
  std::memcpy(out, source->Data + source->Pos, length);
  source->Pos += length;
}

void WriteToMemory(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  bool outOfMemory = false;
  try {
    out->insert(out->end(), data, data + length);
  } catch (const std::bad_alloc&) {
    outOfMemory = true;
  }
  if (outOfMemory) png_error(png, "out of memory");
}

void FlushNothing(png_structp) {}

// One decoding pass of libpng over bytes in memory, asking for 8-bit BGRA rows.
class PngReader {
 public:
  PngReader(const uint8_t* data, size_t size) : FSource{data, size, 0} {
    FPng = png_create_read_struct(PNG_LIBPNG_VER_STRING, &FError, OnPngError, IgnorePngWarning);
    if (FPng) FInfo = png_create_info_struct(FPng);
    if (!FInfo) {
      png_destroy_read_struct(&FPng, nullptr, nullptr);
      throw EOutOfResources("cannot create a PNG reader");
    }
    png_set_read_fn(FPng, &FSource, ReadFromMemory);
  }
  ~PngReader() { png_destroy_read_struct(&FPng, &FInfo, nullptr); }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;

  // False after a libpng error; Error() says which.
  bool ReadHeader() {
    if (setjmp(png_jmpbuf(FPng))) return false;
    png_read_info(FPng, FInfo);
    FStoredBits = png_get_bit_depth(FPng, FInfo) * png_get_channels(FPng, FInfo);
    png_set_expand(FPng);
    png_set_scale_16(FPng);
    png_set_gray_to_rgb(FPng);
    png_set_filler(FPng, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(FPng);
    png_set_interlace_handling(FPng);
    png_read_update_info(FPng, FInfo);
    return true;
  }
  bool ReadImage(png_bytepp rows) {
    if (setjmp(png_jmpbuf(FPng))) return false;
    png_read_image(FPng, rows);
    png_read_end(FPng, nullptr);
    return true;
  }

  uint32_t Width() const { return png_get_image_width(FPng, FInfo); }
  uint32_t Height() const { return png_get_image_height(FPng, FInfo); }
  size_t RowBytes() const { return png_get_rowbytes(FPng, FInfo); }
  // Bits a pixel as the file stores it, before the conversion to BGRA.
  int StoredBits() const { return FStoredBits; }
  const char* Error() const { return FError.Message; }

 private:
  PngErrorState FError;
  MemorySource FSource;
  png_structp FPng = nullptr;
  png_infop FInfo = nullptr;
  int FStoredBits = 0;
};

uint32_t Be32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// The bytes of compressed image data present in the file: the IDAT chunks up to IEND or
// the end of the data, a cut-off chunk counting what is there.
uint64_t CompressedBytes(const uint8_t* data, size_t size) {
  uint64_t total = 0;
  for (size_t pos = 8; pos + 8 <= size;) {
    uint32_t length = Be32(data + pos);
    const uint8_t* type = data + pos + 4;
    if (std::memcmp(type, "IEND", 4) == 0) break;
    if (std::memcmp(type, "IDAT", 4) == 0) total += std::min<uint64_t>(length, size - pos - 8);
    if (uint64_t(length) + 12 > size - pos) break;
    pos += size_t(length) + 12;
  }
  return total;
}

// libpng allocates the length an ancillary chunk claims before it reads the chunk: one that
// runs past the end of the data, which libpng would fail on anyway, is refused before that.
// Image data is read piece by piece, so a cut-off IDAT chunk is left to the decoder.
bool AncillaryChunksEndInside(const uint8_t* data, size_t size) {
  for (size_t pos = 8; pos + 8 <= size;) {
    uint32_t length = Be32(data + pos);
    const uint8_t* type = data + pos + 4;
    if (std::memcmp(type, "IEND", 4) == 0) return true;
    if (uint64_t(length) + 12 > size - pos) return std::memcmp(type, "IDAT", 4) == 0;
    pos += size_t(length) + 12;
  }
  return true;
}

// Deflate turns one byte into at most 1032: a picture whose pixels alone need more than the
// compressed data could give is cut off, and is refused before its pixels are allocated.
bool CompressedDataCanHold(uint64_t compressed, uint64_t width, uint64_t height, int storedBits) {
  constexpr uint64_t kMaxInflation = 1032;
  uint64_t pixelBytes = (width * height * uint64_t(storedBits) + 7) / 8;
  return pixelBytes <= (compressed + 1) * kMaxInflation;
}

// One encoding pass of libpng into a byte vector, from 8-bit RGB or RGBA rows.
class PngWriter {
 public:
  explicit PngWriter(std::vector<uint8_t>& out) {
    FPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, &FError, OnPngError, IgnorePngWarning);
    if (FPng) FInfo = png_create_info_struct(FPng);
    if (!FInfo) {
      png_destroy_write_struct(&FPng, nullptr);
      throw EOutOfResources("cannot create a PNG writer");
    }
    png_set_write_fn(FPng, &out, WriteToMemory, FlushNothing);
  }
  ~PngWriter() { png_destroy_write_struct(&FPng, &FInfo); }
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  bool Write(uint32_t width, uint32_t height, bool withAlpha, png_bytepp rows) {
    if (setjmp(png_jmpbuf(FPng))) return false;
    png_set_IHDR(FPng, FInfo, width, height, 8, withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(FPng, FInfo);
    png_write_image(FPng, rows);
    png_write_end(FPng, nullptr);
    return true;
  }
  const char* Error() const { return FError.Message; }

 private:
  PngErrorState FError;
  png_structp FPng = nullptr;
  png_infop FInfo = nullptr;
};

// The surface as 8-bit R, G, B (and A) bytes, rows top-down without padding.
std::vector<uint8_t> ChannelBytes(const Surface& s, bool withAlpha) {
  size_t channels = withAlpha ? 4 : 3;
  std::vector<uint8_t> bytes(size_t(s.Width) * size_t(s.Height) * channels);
  uint8_t* out = bytes.data();
  for (int y = 0; y < s.Height; ++y) {
    for (int x = 0; x < s.Width; ++x, out += channels) {
      Pixel p = GetPixel(s, x, y);
      out[0] = uint8_t(p >> 16);
      out[1] = uint8_t(p >> 8);
      out[2] = uint8_t(p);
      if (withAlpha) out[3] = s.BitsPerPixel == 32 ? uint8_t(s.Row32(y)[x] >> 24) : 0xFF;
    }
  }
  return bytes;
}

}  // namespace

Surface DecodePng(const uint8_t* data, size_t size) { return DecodePng(data, size, {}); }

Surface DecodePng(const uint8_t* data, size_t size, const SizeApproval& approve) {
  if (!AncillaryChunksEndInside(data, size)) Fail("the data is truncated");
  PngReader reader(data, size);
  if (!reader.ReadHeader()) Fail(reader.Error());
  if (!PictureSizeAllowed(reader.Width(), reader.Height())) Fail("the picture is empty or too large");
  if (reader.RowBytes() != size_t(reader.Width()) * 4) Fail("unexpected row layout after conversion");
  uint64_t compressed = CompressedBytes(data, size);
  if (!CompressedDataCanHold(compressed, reader.Width(), reader.Height(), reader.StoredBits()))
    Fail(Format("%llu bytes of compressed data cannot hold a %ux%u picture: the data is truncated",
                static_cast<unsigned long long>(compressed), reader.Width(), reader.Height()).c_str());
  if (approve) approve(int(reader.Width()), int(reader.Height()));

  Surface s;
  Allocate(s, int(reader.Width()), int(reader.Height()), 32);
  std::vector<png_bytep> rows(size_t(s.Height));
  for (int y = 0; y < s.Height; ++y) rows[size_t(y)] = s.Row(y);
  if (!reader.ReadImage(rows.data())) Fail(reader.Error());
  return s;
}

std::vector<uint8_t> EncodePng(const Surface& s, PngChannels channels) {
  RequireEncodable(s, "a PNG picture");
  bool withAlpha = channels == PngChannels::Rgba;
  std::vector<uint8_t> pixels = ChannelBytes(s, withAlpha);
  size_t rowBytes = size_t(s.Width) * (withAlpha ? 4 : 3);
  std::vector<png_bytep> rows(size_t(s.Height));
  for (size_t y = 0; y < rows.size(); ++y) rows[y] = pixels.data() + y * rowBytes;

  std::vector<uint8_t> out;
  PngWriter writer(out);
  if (!writer.Write(uint32_t(s.Width), uint32_t(s.Height), withAlpha, rows.data()))
    throw EInvalidGraphicOperation(Format("cannot write the PNG picture: %s", writer.Error()));
  return out;
}

Surface LoadPngFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw EFOpenError(Format("Cannot open file \"%s\"", path.c_str()));
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return DecodePng(bytes.data(), bytes.size());
}

void SavePngFile(const Surface& s, const std::string& path, PngChannels channels) {
  std::vector<uint8_t> bytes = EncodePng(s, channels);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!file) throw EFCreateError(Format("Cannot create file \"%s\"", path.c_str()));
}

}  // namespace vcl::raster
