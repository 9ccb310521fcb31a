#include "vogButton.h"

#include "vcl/Windows.h"

namespace vog {

using namespace vcl;

TGlyphCache* SharedGlyphCache = nullptr;

// ---------------------------------------------------------------------------------------
// TGlyphList

VCL_CLASS_INFO(TGlyphList) {}

TGlyphList::TGlyphList(int width, int height) : TImageList(width, height), FUsedSlots(std::make_unique<TBits>()) {}

TGlyphList::~TGlyphList() = default;

int TGlyphList::AllocateSlot() {
  int index = FUsedSlots->OpenBit();
  if (index >= FUsedSlots->Size()) {
    index = Add(nullptr, nullptr);
    FUsedSlots->SetSize(index + 1);
  }
  FUsedSlots->SetBits(index, true);
  return index;
}

int TGlyphList::AddImage(TBitmap* image, TColor maskColor) {
  int index = AllocateSlot();
  ReplaceMasked(index, image, maskColor);
  ++FImageCount;
  return index;
}

void TGlyphList::FreeSlot(int index) {
  if (index < 0 || index >= FUsedSlots->Size() || !FUsedSlots->Bits(index)) return;
  --FImageCount;
  FUsedSlots->SetBits(index, false);
}

// ---------------------------------------------------------------------------------------
// TGlyphCache

VCL_CLASS_INFO(TGlyphCache) {}

TGlyphCache::TGlyphCache() = default;
TGlyphCache::~TGlyphCache() = default;

TGlyphList* TGlyphCache::ListForSize(int width, int height) {
  for (int i = FLists.Count() - 1; i >= 0; --i) {
    TGlyphList* list = FLists[i];
    if (list->Width() == width && list->Height() == height) return list;
  }
  auto* list = new TGlyphList(width, height);
  FLists.Add(list);
  return list;
}

void TGlyphCache::ReleaseList(TGlyphList* list) {
  if (!list || list->ImageCount() != 0) return;
  FLists.Remove(list);
  list->Free();
}

// ---------------------------------------------------------------------------------------
// TButtonGlyph

VCL_CLASS_INFO(TButtonGlyph) {}

TButtonGlyph::TButtonGlyph() : FSource(std::make_unique<TBitmap>()) {
  FSource->OnChange = TNotifyEvent(this, &TButtonGlyph::SourceChanged);
  if (!SharedGlyphCache) SharedGlyphCache = new TGlyphCache();
}

TButtonGlyph::~TButtonGlyph() {
  FSource.reset();
  DropImages();
  if (SharedGlyphCache && SharedGlyphCache->IsEmpty()) FreeAndNil(SharedGlyphCache);
}

void TButtonGlyph::DropImages() {
  for (int& slot : FStateImages) {
    if (slot != -1) FImageList->FreeSlot(slot);
    slot = -1;
  }
  if (SharedGlyphCache) SharedGlyphCache->ReleaseList(FImageList);
  FImageList = nullptr;
}

void TButtonGlyph::SourceChanged(TObject* sender) {
  if (sender != FSource.get()) return;
  FMaskColor = FSource->TransparentColor();
  DropImages();
  FOnChange(this);
}

void TButtonGlyph::AssignSource(TBitmap* value) {
  DropImages();
  FSource->Assign(value);
  if (value && value->Height() > 0) {
    FMaskColor = value->TransparentColor();
    if (value->Width() % value->Height() == 0) {
      int n = value->Width() / value->Height();
      if (n > 5) n = 1;
      ChangeNumGlyphs(TNumGlyphs(n));
    }
  }
}

void TButtonGlyph::ChangeNumGlyphs(TNumGlyphs value) {
  if (value == FNumGlyphs || value == 0) return;
  DropImages();
  FNumGlyphs = value;
  SourceChanged(FSource.get());
}

void TButtonGlyph::ChangeTransparent(bool value) {
  if (value == FTransparent) return;
  DropImages();
  FTransparent = value;
  SourceChanged(FSource.get());
}

int TButtonGlyph::CellWidth() const { return FSource->Width() / FNumGlyphs; }

int TButtonGlyph::SlotFor(TButtonState state) const {
  int slot = int(state);
  if (state == TButtonState::bsDown && FNumGlyphs < 3) slot = 0;
  if (state == TButtonState::bsRollover) {
    // A rollover index outside one to five counts as above the cell count.
    bool inRange = FRolloverIndex >= 1 && FRolloverIndex <= 5;
    if (inRange && FRolloverIndex <= FNumGlyphs) slot = FRolloverIndex - 1;
    else if (FNumGlyphs >= 3) slot = 2;
    else slot = 0;
  }
  return slot;
}

int TButtonGlyph::BuildStateImage(TButtonState state, bool transparent) {
  int slot = SlotFor(state);
  if (FStateImages[size_t(slot)] != -1) return FStateImages[size_t(slot)];
  if (FSource->Width() == 0 && FSource->Height() == 0) return -1;
  int w = CellWidth(), h = FSource->Height();
  if (!FImageList) {
    if (!SharedGlyphCache) SharedGlyphCache = new TGlyphCache();
    FImageList = SharedGlyphCache->ListForSize(w, h);
  }
  TBitmap work;
  work.SetSize(w, h);
  work.Canvas()->Brush()->SetColor(clBtnFace);
  work.SetPalette(FSource->Palette());
  int cell = slot < FNumGlyphs ? slot : 0;
  TRect dest = Rect(0, 0, w, h);
  TRect source = Rect(cell * w, 0, (cell + 1) * w, h);
  if (slot == 1 && FNumGlyphs == 1) {
    SynthesizeDisabled(work, w, h);
    FStateImages[1] = FImageList->AddImage(&work, clDefault);
  } else {
    work.Canvas()->CopyRect(dest, FSource->Canvas(), source);
    TColor mask = clDefault;
    if (!transparent) mask = clYellow;
    else if (FSource->TransparentMode() == TTransparentMode::tmFixed) mask = FMaskColor;
    FStateImages[size_t(slot)] = FImageList->AddImage(&work, mask);
  }
  FSource->Dormant();
  return FStateImages[size_t(slot)];
}

// The disabled look of a one-cell glyph: its dark shape in clBtnHighlight one pixel right
// and down, under the same shape in clBtnShadow, on clBtnFace.
void TButtonGlyph::SynthesizeDisabled(TBitmap& work, int w, int h) {
  TBitmap mono;
  mono.Assign(FSource.get());
  mono.SetHandleType(TBitmapHandleType::bmDDB);
  mono.Canvas()->Brush()->SetColor(clBlack);
  mono.SetWidth(w);
  if (mono.Monochrome()) {
    mono.Canvas()->Font()->SetColor(clWhite);
    mono.SetMonochrome(false);
    mono.Canvas()->Brush()->SetColor(clWhite);
  }
  mono.SetMonochrome(true);
  TCanvas* canvas = work.Canvas();
  canvas->Brush()->SetColor(clBtnFace);
  canvas->FillRect(Rect(0, 0, w, h));
  for (auto [brush, at] : {std::pair{clBtnHighlight, 1}, std::pair{clBtnShadow, 0}}) {
    canvas->Brush()->SetColor(brush);
    SetTextColor(canvas->Handle(), clBlack);
    SetBkColor(canvas->Handle(), clWhite);
    BitBlt(canvas->Handle(), at, at, w, h, mono.Canvas()->Handle(), 0, 0, 0x00E20746);
  }
  work.Modified();
}

void TButtonGlyph::ArrangeContent(TCanvas* canvas, const TRect& client, int offset, const std::string& caption,
                                  TButtonLayout layout, int margin, int spacing, TPoint& glyphPos, TRect& textRect) {
  TPoint clientSize{client.Width(), client.Height()};
  bool empty = FSource->Width() == 0 || FSource->Height() == 0;
  TPoint glyphSize = empty ? TPoint{} : TPoint{CellWidth(), FSource->Height()};
  TPoint textSize;
  if (!caption.empty()) {
    textRect = Rect(0, 0, client.Width(), 0);
    DrawText(canvas->Handle(), caption, -1, &textRect, DT_CALCRECT);
    textSize = {textRect.Right - textRect.Left, textRect.Bottom - textRect.Top};
  } else {
    textRect = Rect(0, 0, 0, 0);
  }
  bool horizontal = layout == TButtonLayout::blGlyphLeft || layout == TButtonLayout::blGlyphRight;
  TPoint textPos;
  glyphPos = {};
  if (horizontal) {
    glyphPos.Y = (clientSize.Y - glyphSize.Y + 1) / 2;
    textPos.Y = (clientSize.Y - textSize.Y + 1) / 2;
  } else {
    glyphPos.X = (clientSize.X - glyphSize.X + 1) / 2;
    textPos.X = (clientSize.X - textSize.X + 1) / 2;
  }
  if (textSize.X == 0 || glyphSize.X == 0) spacing = 0;
  int size = horizontal ? clientSize.X : clientSize.Y;
  int glyph = horizontal ? glyphSize.X : glyphSize.Y;
  int text = horizontal ? textSize.X : textSize.Y;
  if (margin == -1 && spacing == -1) {
    margin = (size - (glyph + text)) / 3;
    spacing = margin;
  } else if (margin == -1) {
    margin = (size - (glyph + spacing + text) + 1) / 2;
  } else if (spacing == -1) {
    int rest = size - (margin + glyph);
    spacing = (rest - text) / 2;
  }
  switch (layout) {
    case TButtonLayout::blGlyphLeft:
      glyphPos.X = margin;
      textPos.X = glyphPos.X + glyphSize.X + spacing;
      break;
    case TButtonLayout::blGlyphRight:
      glyphPos.X = clientSize.X - margin - glyphSize.X;
      textPos.X = glyphPos.X - spacing - textSize.X;
      break;
    case TButtonLayout::blGlyphTop:
      glyphPos.Y = margin;
      textPos.Y = glyphPos.Y + glyphSize.Y + spacing;
      break;
    case TButtonLayout::blGlyphBottom:
      glyphPos.Y = clientSize.Y - margin - glyphSize.Y;
      textPos.Y = glyphPos.Y - spacing - textSize.Y;
      break;
  }
  glyphPos.X += client.Left + offset;
  glyphPos.Y += client.Top + offset;
  OffsetRect(textRect, textPos.X + client.Left + offset, textPos.Y + client.Top + offset);
  FGlyphOrigin = glyphPos;
}

void TButtonGlyph::PaintGlyph(TCanvas* canvas, TPoint glyphPos, TButtonState state, bool flatLook) {
  if (FSource->Width() == 0 || FSource->Height() == 0) return;
  int index = BuildStateImage(state, FTransparent);
  if (flatLook || state == TButtonState::bsExclusive)
    ImageList_DrawEx(FImageList->Handle(), index, canvas->Handle(), glyphPos.X, glyphPos.Y, 0, 0, clNone, clNone,
                     ILD_TRANSPARENT);
  else
    ImageList_DrawEx(FImageList->Handle(), index, canvas->Handle(), glyphPos.X, glyphPos.Y, 0, 0,
                     ColorToRGB(clBtnFace), clNone, ILD_NORMAL);
}

void TButtonGlyph::PaintCaption(TCanvas* canvas, const std::string& caption, TRect textRect, TButtonState state) {
  canvas->Brush()->SetStyle(TBrushStyle::bsClear);
  if (state == TButtonState::bsDisabled && FDisabledTextStyle == TDisabledtextStyle::dtsDisabled) {
    OffsetRect(textRect, 1, 1);
    canvas->Font()->SetColor(clBtnHighlight);
    DrawText(canvas->Handle(), caption, -1, &textRect, 0);
    OffsetRect(textRect, -1, -1);
    canvas->Font()->SetColor(clBtnShadow);
    DrawText(canvas->Handle(), caption, -1, &textRect, 0);
  } else {
    DrawText(canvas->Handle(), caption, -1, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

void TButtonGlyph::Render(TCanvas* canvas, const TRect& client, int offset, const std::string& caption,
                          TButtonLayout layout, int margin, int spacing, TButtonState state, bool flatLook) {
  TPoint glyphPos;
  TRect textRect;
  ArrangeContent(canvas, client, offset, caption, layout, margin, spacing, glyphPos, textRect);
  PaintGlyph(canvas, glyphPos, state, flatLook);
  PaintCaption(canvas, caption, textRect, state);
}

bool TButtonGlyph::OutsideGlyph(int x, int y) {
  int dx = x - FGlyphOrigin.X, dy = y - FGlyphOrigin.Y;
  uint32_t p = uint32_t(FSource->Canvas()->Pixel(dx, dy));
  if (p == 0xFFFFFFFFu || dx > CellWidth() || dy > FSource->Height()) return FTransparent;
  return false;
}

bool TButtonGlyph::OnMaskColor(int x, int y) {
  int dx = x - FGlyphOrigin.X, dy = y - FGlyphOrigin.Y;
  uint32_t p = uint32_t(FSource->Canvas()->Pixel(dx, dy));
  if (p == (uint32_t(FMaskColor) & 0x00FFFFFFu) || dx > CellWidth() || dy > FSource->Height()) return FTransparent;
  return false;
}

}  // namespace vog
