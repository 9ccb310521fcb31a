#include "text/FaceFile.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include "vcl/SysUtils.h"

namespace vcl::text {

FreeTypeLibrary::FreeTypeLibrary() {
  if (FT_Init_FreeType(&FLibrary) != 0) throw EOutOfResources("FreeType could not be initialised");
}

FreeTypeLibrary::~FreeTypeLibrary() { FT_Done_FreeType(FLibrary); }

static DesignMetrics ReadDesignMetrics(FT_Face face) {
  DesignMetrics d;
  d.UnitsPerEm = face->units_per_EM;
  d.Ascent = face->ascender;
  d.Descent = -face->descender;
  d.UnderlinePosition = face->underline_position;
  d.UnderlineThickness = face->underline_thickness;
  // Without OS/2 values the strikeout sits at a quarter em, a tenth of an em thick.
  d.StrikeoutPosition = face->units_per_EM / 4;
  d.StrikeoutThickness = face->units_per_EM / 10;
  d.AverageCharWidth = face->units_per_EM / 2;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 != nullptr && os2->version != 0xFFFF) {
    if (os2->usWinAscent + os2->usWinDescent > 0) {
      d.Ascent = os2->usWinAscent;
      d.Descent = os2->usWinDescent;
    }
    if (os2->yStrikeoutSize > 0) {
      d.StrikeoutPosition = os2->yStrikeoutPosition;
      d.StrikeoutThickness = os2->yStrikeoutSize;
    }
    if (os2->xAvgCharWidth > 0) d.AverageCharWidth = os2->xAvgCharWidth;
  }
  return d;
}

FaceFile::FaceFile(std::shared_ptr<FreeTypeLibrary> library, const std::string& path, int index)
    : FLibrary(std::move(library)), FPath(path) {
  if (FT_New_Face(FLibrary->Handle(), path.c_str(), index, &FFace) != 0) {
    FFace = nullptr;
    throw EOutOfResources("cannot open font file " + path);
  }
  if (!FT_IS_SCALABLE(FFace) || FFace->units_per_EM == 0) {
    FT_Done_Face(FFace);
    throw EOutOfResources("font file is not scalable: " + path);
  }
  FDesign = ReadDesignMetrics(FFace);
}

FaceFile::~FaceFile() { FT_Done_Face(FFace); }

bool FaceFile::IsBold() const {
  if (FFace->style_flags & FT_STYLE_FLAG_BOLD) return true;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(FFace, FT_SFNT_OS2));
  return os2 != nullptr && os2->version != 0xFFFF && os2->usWeightClass >= 600;
}

bool FaceFile::IsItalic() const { return (FFace->style_flags & FT_STYLE_FLAG_ITALIC) != 0; }

}  // namespace vcl::text
