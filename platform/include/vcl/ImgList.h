// Image lists: images of one cell size with optional masks, drawn transparently or over a
// background colour.
#pragma once

#include <memory>
#include <vector>

#include "vcl/Graphics.h"

namespace vcl {

class TCustomImageList;
using HIMAGELIST = TCustomImageList*;

constexpr TColor CLR_NONE = TColor(0xFFFFFFFF);
constexpr TColor CLR_DEFAULT = TColor(0xFF000000);
constexpr uint32_t ILD_NORMAL = 0x0000;
constexpr uint32_t ILD_TRANSPARENT = 0x0001;
constexpr uint32_t ILD_BLEND25 = 0x0002;
constexpr uint32_t ILD_FOCUS = ILD_BLEND25;
constexpr uint32_t ILD_BLEND50 = 0x0004;
constexpr uint32_t ILD_SELECTED = ILD_BLEND50;
constexpr uint32_t ILD_MASK = 0x0010;

VCL_ENUM(TDrawingStyle, uint8_t, dsFocus, dsSelected, dsNormal, dsTransparent)
VCL_ENUM(TImageType, uint8_t, itImage, itMask)

// Form files keep the images as Bitmap data in the system's image list stream: a 28-byte
// header ("IL", version 0x0101, count, capacity, growth, cell width and height, background
// colour, flags, overlays), a .bmp of the images four to a row, and with the mask flag a
// monochrome .bmp of their masks (1: transparent).
class TCustomImageList : public TComponent {
  VCL_CLASS(TCustomImageList, TComponent)
 public:
  explicit TCustomImageList(TComponent* owner);
  // A list of the given cell size, with no owner.
  TCustomImageList(int width, int height);
  ~TCustomImageList() override;

  // A new cell size empties the list.
  int Width() const { return FWidth; }
  void SetWidth(int value);
  int Height() const { return FHeight; }
  void SetHeight(int value);
  int Count() const { return int(FImages.size()); }
  TColor BkColor() const { return FBkColor; }
  void SetBkColor(TColor value) { FBkColor = value; }
  // Kept for form files: how many images the list grows by, the colour and style the
  // framework's own drawing uses, whether the images are masks, and whether the handle is shared.
  int32_t AllocBy() const { return FAllocBy; }
  void SetAllocBy(int32_t value) { FAllocBy = value; }
  TColor BlendColor() const { return FBlendColor; }
  void SetBlendColor(TColor value) { FBlendColor = value; }
  TDrawingStyle DrawingStyle() const { return FDrawingStyle; }
  void SetDrawingStyle(TDrawingStyle value) { FDrawingStyle = value; }
  TImageType ImageType() const { return FImageType; }
  void SetImageType(TImageType value) { FImageType = value; }
  bool ShareImages() const { return FShareImages; }
  void SetShareImages(bool value) { FShareImages = value; }
  // Images added keep their masks; without, every pixel shows.
  bool Masked() const { return FMasked; }
  void SetMasked(bool value);
  HIMAGELIST Handle() { return this; }
  // Runs after images were added, replaced or deleted, and after the cell size changed.
  TNotifyEvent OnChange;
  void DefineProperties(TFiler& filer) override;

  // Adds the cells of the image (one per cell width); without an image, one empty image.
  // The mask is transparent where its bits are 1 (monochrome) or its colour is white.
  // Returns the index of the first image added.
  int Add(const TBitmap* image, const TBitmap* mask);
  // Adds the cells, pixels of the mask colour transparent (clDefault: the bitmap's own
  // transparent colour).
  int AddMasked(const TBitmap* image, TColor maskColor);
  void Replace(int index, const TBitmap* image, const TBitmap* mask);
  void ReplaceMasked(int index, const TBitmap* image, TColor maskColor);
  void Delete(int index);
  void Clear();
  void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true);

  // The pixels of an image and whether each is masked (transparent).
  const raster::Surface& Image(int index) const;
  bool IsMasked(int index, int x, int y) const;

 private:
  struct Entry;
  friend bool ImageList_DrawEx(HIMAGELIST, int, HDC, int, int, int, int, TColor, TColor, uint32_t);
  Entry MakeEntry(const TBitmap* image, int cell, const TBitmap* mask, bool useKey, TColor key) const;
  int AddCells(const TBitmap* image, const TBitmap* mask, bool useKey, TColor key);
  const Entry& At(int index) const;
  void Change() { OnChange(this); }
  // A new cell size empties the list.
  void SetCellSize(int width, int height);
  // Replaces the images with those of the stream, or raises EReadError and keeps them.
  void ReadData(const std::vector<uint8_t>& data);
  std::vector<uint8_t> WriteData() const;
  int FWidth = 16;
  int FHeight = 16;
  TColor FBkColor = clNone;
  int32_t FAllocBy = 4;
  TColor FBlendColor = clNone;
  TDrawingStyle FDrawingStyle = TDrawingStyle::dsNormal;
  TImageType FImageType = TImageType::itImage;
  bool FMasked = true;
  bool FShareImages = false;
  std::vector<std::unique_ptr<Entry>> FImages;
};

class TImageList : public TCustomImageList {
  VCL_CLASS(TImageList, TCustomImageList)
 public:
  using TCustomImageList::TCustomImageList;
};

// Draws image i at (x, y) (dx, dy: part of it; 0 for the whole image). ILD_TRANSPARENT
// leaves masked pixels alone; ILD_NORMAL fills them with bk (CLR_NONE or clNone: leaves
// them; CLR_DEFAULT: the list's background colour). The blend styles mix the image with fg.
bool ImageList_DrawEx(HIMAGELIST list, int i, HDC dc, int x, int y, int dx, int dy, TColor bk, TColor fg,
                      uint32_t style);

}  // namespace vcl
