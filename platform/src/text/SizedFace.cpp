#include "text/SizedFace.h"

#include <cstdlib>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H

#include "vcl/SysUtils.h"

namespace vcl::text {

SizedFace::SizedFace(std::shared_ptr<FaceFile> file, int emHeight, Synthesis synthesis)
    : FFile(std::move(file)), FEmHeight(emHeight), FSynthesis(synthesis) {
  FT_Face face = FFile->Handle();
  if (FT_New_Size(face, &FSize) != 0 || FT_Activate_Size(FSize) != 0 ||
      FT_Set_Pixel_Sizes(face, 0, FT_UInt(emHeight)) != 0) {
    if (FSize != nullptr) FT_Done_Size(FSize);
    throw EOutOfResources("cannot size font " + FFile->Path());
  }
}

SizedFace::~SizedFace() { FT_Done_Size(FSize); }

static void CopyBitmap(const FT_Bitmap& source, GlyphBitmap& glyph) {
  glyph.Width = int(source.width);
  glyph.Height = int(source.rows);
  glyph.Coverage.assign(size_t(glyph.Width) * glyph.Height, 0);
  const int pitch = std::abs(source.pitch);
  for (int y = 0; y < glyph.Height; ++y) {
    // A negative pitch means the rows are stored bottom-up.
    const int sourceRow = source.pitch >= 0 ? y : glyph.Height - 1 - y;
    const unsigned char* in = source.buffer + size_t(sourceRow) * pitch;
    uint8_t* out = glyph.Coverage.data() + size_t(y) * glyph.Width;
    if (source.pixel_mode == FT_PIXEL_MODE_GRAY) {
      std::memcpy(out, in, size_t(glyph.Width));
    } else {  // FT_PIXEL_MODE_MONO: embedded bitmaps of some faces
      for (int x = 0; x < glyph.Width; ++x) out[x] = (in[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
    }
  }
}

GlyphBitmap SizedFace::Render(char32_t cp) const {
  GlyphBitmap glyph;
  FT_Face face = FFile->Handle();
  if (FT_Activate_Size(FSize) != 0) return glyph;
  // Index 0 is the face's missing-glyph box, which the platform shows for unknown characters.
  const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(cp));
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) return glyph;
  FT_GlyphSlot slot = face->glyph;
  if (FSynthesis.Italic) FT_GlyphSlot_Oblique(slot);
  if (FSynthesis.Bold) FT_GlyphSlot_Embolden(slot);
  glyph.Advance = int((slot->advance.x + 32) >> 6);
  if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return glyph;
  CopyBitmap(bitmap, glyph);
  glyph.Left = slot->bitmap_left;
  glyph.Top = slot->bitmap_top;
  return glyph;
}

std::shared_ptr<const GlyphBitmap> SizedFace::Glyph(char32_t cp) const {
  if (cp < FAscii.size()) {
    if (FAscii[cp]) return FAscii[cp];
  } else if (auto found = FOthers.find(cp); found != FOthers.end()) {
    return found->second;
  }
  auto glyph = std::make_shared<const GlyphBitmap>(Render(cp));
  Remember(cp, glyph);
  return glyph;
}

void SizedFace::Remember(char32_t cp, const std::shared_ptr<const GlyphBitmap>& glyph) const {
  const size_t bytes = sizeof(GlyphBitmap) + glyph->Coverage.size();
  if (FCachedBytes + bytes > kCacheBudget) ClearCache();
  FCachedBytes += bytes;
  if (cp < FAscii.size()) {
    FAscii[cp] = glyph;
    --FEmptyAscii;
  } else {
    FOthers.emplace(cp, glyph);
  }
}

void SizedFace::ClearCache() const {
  FAscii.fill(nullptr);
  FEmptyAscii = FAscii.size();
  FOthers.clear();
  FCachedBytes = 0;
}

}  // namespace vcl::text
