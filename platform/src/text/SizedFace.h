// A font file at one em size, with the styles FreeType has to synthesise for it, and the
// cache of its glyphs' coverage bitmaps. All fonts of that file, size and style share one.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "text/FaceFile.h"

typedef struct FT_SizeRec_* FT_Size;

namespace vcl::text {

// 8-bit anti-aliased coverage of one glyph, rows top-down, `Width` bytes a row.
struct GlyphBitmap {
  int Width = 0;
  int Height = 0;
  int Left = 0;     // columns from the pen position to the first column
  int Top = 0;      // rows from the first row down to the baseline
  int Advance = 0;  // whole pixels the pen moves on
  std::vector<uint8_t> Coverage;
};

struct Synthesis {
  bool Bold = false;
  bool Italic = false;
  bool operator==(const Synthesis&) const = default;
};

class SizedFace {
 public:
  // Cached coverage of all glyphs of one face stays below this many bytes; past it the
  // cache starts over (bitmaps already handed out stay valid).
  static constexpr size_t kCacheBudget = 4u << 20;

  SizedFace(std::shared_ptr<FaceFile> file, int emHeight, Synthesis synthesis);
  ~SizedFace();
  SizedFace(const SizedFace&) = delete;
  SizedFace& operator=(const SizedFace&) = delete;

  // The cached bitmap of a character; the face's missing-glyph box where it has none.
  std::shared_ptr<const GlyphBitmap> Glyph(char32_t cp) const;
  // Renders the character afresh, bypassing the cache.
  GlyphBitmap Render(char32_t cp) const;
  void ClearCache() const;
  size_t CachedGlyphs() const { return FAscii.size() - FEmptyAscii + FOthers.size(); }

  int EmHeight() const { return FEmHeight; }
  Synthesis Synthesised() const { return FSynthesis; }
  const FaceFile& File() const { return *FFile; }

 private:
  void Remember(char32_t cp, const std::shared_ptr<const GlyphBitmap>& glyph) const;

  std::shared_ptr<FaceFile> FFile;
  FT_Size FSize = nullptr;
  int FEmHeight;
  Synthesis FSynthesis;
  mutable std::array<std::shared_ptr<const GlyphBitmap>, 128> FAscii;
  mutable size_t FEmptyAscii = 128;
  mutable std::unordered_map<char32_t, std::shared_ptr<const GlyphBitmap>> FOthers;
  mutable size_t FCachedBytes = 0;
};

}  // namespace vcl::text
