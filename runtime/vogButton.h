// The glyph speed button and its glyph machinery: the types buttons and button boxes share,
// the shared image lists that hold the state images of every button's glyph, and the
// renderer that builds, places and draws a button's glyph and caption.
#pragma once

#include <array>
#include <cstdint>

#include "vcl/Classes.h"
#include "vcl/Graphics.h"
#include "vcl/ImgList.h"
#include "vcl/Types.h"

namespace vog {

VCL_ENUM(TButtonLayout, uint8_t, blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom)
VCL_ENUM(TButtonState, uint8_t, bsUp, bsDisabled, bsDown, bsExclusive, bsRollover)
VCL_ENUM(TFlatState, uint8_t, fsNone, fsFlat, fsSuperFlat)
VCL_ENUM(TFlatBorderStyle, uint8_t, fbsDefault, fbsNone, fbsFocusRect)
VCL_ENUM(TDisabledtextStyle, uint8_t, dtsDisabled, dtsPlain)
VCL_ENUM(TButtonSound, uint8_t, bsNone, bsDefault, bsCustom)
// One to five cells, stored in one unsigned byte.
using TNumGlyphs = uint8_t;

// ---------------------------------------------------------------------------------------

// An image list of one cell size whose slots are handed out and given back; a freed slot
// keeps its image until it is reused, so the indexes of other images never move.
class TGlyphList : public vcl::TImageList {
  VCL_CLASS(TGlyphList, vcl::TImageList)
 public:
  TGlyphList(int width, int height);
  ~TGlyphList() override;
  int AllocateSlot();
  // Stores the bitmap in a free slot, pixels of the mask colour transparent.
  int AddImage(vcl::TBitmap* image, vcl::TColor maskColor);
  void FreeSlot(int index);
  int ImageCount() const { return FImageCount; }

 private:
  std::unique_ptr<vcl::TBits> FUsedSlots;
  int FImageCount = 0;
};

// The image lists of all buttons, one per cell size.
class TGlyphCache : public vcl::TObject {
  VCL_CLASS(TGlyphCache, vcl::TObject)
 public:
  TGlyphCache();
  ~TGlyphCache() override;
  TGlyphList* ListForSize(int width, int height);
  // Frees the list when it holds no image.
  void ReleaseList(TGlyphList* list);
  bool IsEmpty() const { return FLists.Count() == 0; }

 private:
  vcl::TList<TGlyphList*> FLists;
};

// The one cache of the package, or nullptr: made by the first renderer, freed with the last.
extern TGlyphCache* SharedGlyphCache;

// ---------------------------------------------------------------------------------------

// The drawing engine of one button: its glyph strip, the state images built from it, the
// placement of glyph and caption, and the pixel tests behind transparent spots.
class TButtonGlyph : public vcl::TObject {
  VCL_CLASS(TButtonGlyph, vcl::TObject)
 public:
  TButtonGlyph();
  ~TButtonGlyph() override;

  // Gives every built image back and returns the borrowed list.
  void DropImages();
  void SourceChanged(vcl::TObject* sender);
  // Takes a copy of the strip; a strip of N square cells (N up to 5) sets the cell count.
  void AssignSource(vcl::TBitmap* value);
  void ChangeNumGlyphs(TNumGlyphs value);
  void ChangeTransparent(bool value);
  // The image of the state in the shared list, built on first use; -1 for an empty strip.
  int BuildStateImage(TButtonState state, bool transparent);
  void ArrangeContent(vcl::TCanvas* canvas, const vcl::TRect& client, int offset, const std::string& caption,
                      TButtonLayout layout, int margin, int spacing, vcl::TPoint& glyphPos, vcl::TRect& textRect);
  void PaintGlyph(vcl::TCanvas* canvas, vcl::TPoint glyphPos, TButtonState state, bool flatLook);
  void PaintCaption(vcl::TCanvas* canvas, const std::string& caption, vcl::TRect textRect, TButtonState state);
  void Render(vcl::TCanvas* canvas, const vcl::TRect& client, int offset, const std::string& caption,
              TButtonLayout layout, int margin, int spacing, TButtonState state, bool flatLook);
  // Pixel tests at a point of the button's client area, read from the strip's left edge.
  bool OutsideGlyph(int x, int y);
  bool OnMaskColor(int x, int y);

  vcl::TBitmap* Source() const { return FSource.get(); }
  TNumGlyphs NumGlyphs() const { return FNumGlyphs; }
  bool Transparent() const { return FTransparent; }
  vcl::TColor MaskColor() const { return FMaskColor; }
  vcl::TPoint GlyphOrigin() const { return FGlyphOrigin; }
  TGlyphList* ImageList() const { return FImageList; }
  int StateImage(int slot) const { return FStateImages[size_t(slot)]; }
  int CellWidth() const;

  vcl::TNotifyEvent FOnChange;
  // Plain fields the button reads and writes directly.
  bool FRollover = false;
  TNumGlyphs FRolloverIndex = 5;
  TDisabledtextStyle FDisabledTextStyle = TDisabledtextStyle::dtsDisabled;

 private:
  int SlotFor(TButtonState state) const;
  void SynthesizeDisabled(vcl::TBitmap& work, int width, int height);
  std::unique_ptr<vcl::TBitmap> FSource;
  TGlyphList* FImageList = nullptr;
  std::array<int, 5> FStateImages{-1, -1, -1, -1, -1};
  vcl::TColor FMaskColor = vcl::clOlive;
  TNumGlyphs FNumGlyphs = 1;
  bool FTransparent = true;
  vcl::TPoint FGlyphOrigin;
};

}  // namespace vog
