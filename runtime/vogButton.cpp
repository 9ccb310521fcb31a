#include "vogButton.h"

#include <cwctype>

#include "vcl/ExtCtrls.h"
#include "vcl/MMSystem.h"
#include "vcl/Windows.h"
#include "vogImage.h"
#include "vogPack4.h"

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

// ---------------------------------------------------------------------------------------
// TvogButton

namespace vog {

using namespace vcl;

int ButtonCount = 0;
TBitmap* ExclusivePattern = nullptr;

VCL_CLASS_INFO(TvogButton) {
  for (const char* name : {"Action", "Anchors", "BiDiMode", "Constraints", "Caption", "Enabled", "PopupMenu", "Visible",
                           "OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp", "Font", "ParentFont",
                           "ParentShowHint", "ShowHint"})
    b.Publish(name);
  b.Property("AllowAllUp", &TvogButton::AllowAllUp, &TvogButton::SetAllowAllUp).Default(false);
  b.Property("GroupIndex", &TvogButton::GroupIndex, &TvogButton::SetGroupIndex).Default(0);
  b.Property("Down", &TvogButton::Down, &TvogButton::SetDown).Default(false);
  b.Property("Glyph", &TvogButton::Glyph, &TvogButton::SetGlyph);
  b.Property("Layout", &TvogButton::Layout, &TvogButton::SetLayout).Default(TButtonLayout::blGlyphLeft);
  b.Property("Margin", &TvogButton::Margin, &TvogButton::SetMargin).Default(-1);
  b.Property("NumGlyphs", &TvogButton::NumGlyphs, &TvogButton::SetNumGlyphs).Type(IntegerType("TNumGlyphs")).Default(1);
  b.Property("Spacing", &TvogButton::Spacing, &TvogButton::SetSpacing).Default(4);
  b.Property("Transparent", &TvogButton::Transparent, &TvogButton::SetTransparent).Default(true);
  b.Property("SimulatePress", &TvogButton::SimulatePress, &TvogButton::SetSimulatePress).Default(true);
  b.Property("AutoRepeat", &TvogButton::AutoRepeat, &TvogButton::SetAutoRepeat).Default(false);
  b.Property("FlatState", &TvogButton::FlatState, &TvogButton::SetFlatState).Default(TFlatState::fsNone);
  b.Property("TransferMouseClicks", &TvogButton::TransferMouseClicks, &TvogButton::SetTransferMouseClicks).Default(false);
  b.Property("Rollover", &TvogButton::Rollover, &TvogButton::SetRollover).Default(false);
  b.Property("RolloverIndex", &TvogButton::RolloverIndex, &TvogButton::SetRolloverIndex).Type(IntegerType("TNumGlyphs")).Default(5);
  b.Property("DisabledTextStyle", &TvogButton::DisabledTextStyle, &TvogButton::SetDisabledTextStyle)
      .Default(TDisabledtextStyle::dtsDisabled);
  b.Property("OnGroupButtonUpDown", &TvogButton::OnGroupButtonUpDown);
  b.Property("RolloverSound", &TvogButton::RolloverSound, &TvogButton::SetRolloverSound).Default(TButtonSound::bsNone);
  b.Property("RolloverSoundFile", &TvogButton::RolloverSoundFile, &TvogButton::SetRolloverSoundFile).Type(StringType("TFileName"));
  b.Property("ClickSound", &TvogButton::ClickSound, &TvogButton::SetClickSound).Default(TButtonSound::bsNone);
  b.Property("ClickSoundFile", &TvogButton::ClickSoundFile, &TvogButton::SetClickSoundFile).Type(StringType("TFileName"));
  b.Property("FlatBorderStyle", &TvogButton::FlatBorderStyle, &TvogButton::SetFlatBorderStyle);
  b.Property("OnMouseEnter", &TvogButton::OnMouseEnter);
  b.Property("OnMouseLeave", &TvogButton::OnMouseLeave);
}

TvogButton::TvogButton(TComponent* owner)
    : TGraphicControl(owner) {
  FGlyphRenderer.FOnChange = TNotifyEvent(this, &TvogButton::GlyphChanged);
  SetBounds(0, 0, 25, 25);
  FControlStyle = {TControlStyleItem::csCaptureMouse, TControlStyleItem::csOpaque, TControlStyleItem::csDoubleClicks};
  SetParentFont(true);
  ++ButtonCount;
}

TvogButton::~TvogButton() {
  if (--ButtonCount == 0) FreeAndNil(ExclusivePattern);
  vcl::FreeAndNil(FRepeatTimer);
}

void TvogButton::Loaded() {
  TGraphicControl::Loaded();
  FGlyphRenderer.BuildStateImage(Enabled() ? TButtonState::bsUp : TButtonState::bsDisabled, FTransparent);
}

void TvogButton::GlyphChanged(TObject*) { Invalidate(); }

// --- properties

namespace {
uint64_t downChanges = 0;
uint64_t groupChanges = 0;
}  // namespace

uint64_t ButtonDownChanges() { return downChanges; }
uint64_t ButtonGroupChanges() { return groupChanges; }

void TvogButton::SetAllowAllUp(bool value) {
  if (FAllowAllUp == value) return;
  FAllowAllUp = value;
  ++groupChanges;
  UpdateExclusive();
}

void TvogButton::SetGroupIndex(int32_t value) {
  if (FGroupIndex == value) return;
  FGroupIndex = value;
  ++groupChanges;
  UpdateExclusive();
}

void TvogButton::JoinAllowAllUpGroup(int32_t group) {
  FGroupIndex = group;
  FAllowAllUp = true;
}

void TvogButton::SetGlyph(TBitmap* value) {
  FGlyphRenderer.AssignSource(value);
  Invalidate();
}

void TvogButton::SetLayout(TButtonLayout value) {
  if (FLayout == value) return;
  FLayout = value;
  Invalidate();
}

void TvogButton::SetMargin(int32_t value) {
  if (FMargin == value || value < -1) return;
  FMargin = value;
  Invalidate();
}

void TvogButton::SetNumGlyphs(TNumGlyphs value) {
  if (value > 5) value = 5;
  if (value == FGlyphRenderer.NumGlyphs()) return;
  FGlyphRenderer.ChangeNumGlyphs(value);
  Invalidate();
}

void TvogButton::SetSpacing(int32_t value) {
  if (FSpacing == value) return;
  FSpacing = value;
  Invalidate();
}

void TvogButton::SetTransparent(bool value) {
  FGlyphRenderer.ChangeTransparent(value);
  FTransparent = value;
}

void TvogButton::SetFlatState(TFlatState value) {
  FFlatState = value;
  if (value == TFlatState::fsNone) FControlStyle.Include(TControlStyleItem::csOpaque);
  else FControlStyle.Exclude(TControlStyleItem::csOpaque);
  Invalidate();
}

void TvogButton::SetDisabledTextStyle(TDisabledtextStyle value) {
  FDisabledTextStyle = value;
  FGlyphRenderer.FDisabledTextStyle = value;
}

void TvogButton::SetFlatBorderStyle(TFlatBorderStyle value) {
  FFlatBorderStyle = value;
  Invalidate();
}

// --- painting

static void BuildExclusivePattern() {
  ExclusivePattern = new TBitmap();
  ExclusivePattern->SetSize(8, 8);
  TCanvas* c = ExclusivePattern->Canvas();
  c->Brush()->SetStyle(TBrushStyle::bsSolid);
  c->Brush()->SetColor(clBtnFace);
  c->FillRect(Rect(0, 0, 8, 8));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if ((x % 2) == (y % 2)) c->SetPixel(x, y, clBtnHighlight);
}

static bool IsDownLook(TButtonState s) { return s == TButtonState::bsDown || s == TButtonState::bsExclusive; }

void TvogButton::Paint() {
  if (!Enabled()) {
    FState = TButtonState::bsDisabled;
    FPressed = false;
  } else if (FState == TButtonState::bsDisabled) {
    FState = FDown && FGroupIndex != 0 ? TButtonState::bsExclusive : TButtonState::bsUp;
  }
  TCanvas* canvas = Canvas();
  canvas->SetFont(Font());
  TRect r = Rect(0, 0, Width(), Height());
  if (FFlatState == TFlatState::fsNone) {
    uint32_t flags = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (IsDownLook(FState) ? DFCS_PUSHED : 0);
    DrawFrameControl(canvas->Handle(), &r, DFC_BUTTON, flags);
  } else {
    bool border = IsDownLook(FState) || (FMouseInside && FState != TButtonState::bsDisabled) || IsDesigning();
    if (FFlatState == TFlatState::fsSuperFlat) border = border && IsDesigning();
    if (FFlatState == TFlatState::fsFlat && FFlatBorderStyle == TFlatBorderStyle::fbsNone) border = border && IsDesigning();
    if (border) {
      if (FFlatState == TFlatState::fsFlat && FFlatBorderStyle == TFlatBorderStyle::fbsFocusRect) {
        canvas->Brush()->SetColor(clGray);
        canvas->DrawFocusRect(r);
      } else {
        DrawEdge(canvas->Handle(), &r, IsDownLook(FState) ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
      }
    }
    InflateRect(r, -1, -1);
  }
  if (Rollover()) {
    if (FState == TButtonState::bsUp && FMouseInside) FState = TButtonState::bsRollover;
    else if (FState == TButtonState::bsRollover && !FMouseInside) FState = TButtonState::bsUp;
  }
  int offset = 0;
  if (IsDownLook(FState)) {
    if (FState == TButtonState::bsExclusive && (FFlatState == TFlatState::fsNone || !FMouseInside) &&
        NumGlyphs() < 4) {
      if (!ExclusivePattern) BuildExclusivePattern();
      canvas->Brush()->SetBitmap(ExclusivePattern);
      canvas->FillRect(r);
    }
    offset = FSimulatePress ? 1 : 0;
  }
  FGlyphRenderer.Render(canvas, r, offset, Caption(), FLayout, FMargin, FSpacing, FState,
                         FFlatState != TFlatState::fsNone);
}

// --- messages

bool MatchesAccelerator(uint32_t key, const std::string& caption) {
  size_t p = caption.find('&');
  if (p == std::string::npos || p + 1 >= caption.size()) return false;
  // The character after the ampersand, as a code point.
  const unsigned char* s = reinterpret_cast<const unsigned char*>(caption.data()) + p + 1;
  uint32_t c = s[0];
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  if (extra && p + 1 + size_t(extra) < caption.size() + 1) {
    c &= 0x3Fu >> extra;
    for (int i = 1; i <= extra; ++i) c = (c << 6) | (s[i] & 0x3Fu);
  }
  return std::towlower(wint_t(c)) == std::towlower(wint_t(key));
}

void TvogButton::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case WM_LBUTTONDBLCLK: WMLButtonDblClk(m); return;
    case CM_ENABLEDCHANGED: CMEnabledChanged(m); return;
    case CM_BUTTONPRESSED: CMButtonPressed(m); return;
    case CM_DIALOGCHAR: CMDialogChar(m); return;
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED: Invalidate(); return;
    case CM_SYSCOLORCHANGE: CMSysColorChange(m); return;
    case CM_MOUSEENTER: CMMouseEnter(m); return;
    case CM_MOUSELEAVE: CMMouseLeave(m); return;
    case vog::VOGMOUSELEAVE: VOGMOUSELEAVE(m); return;
    default: TGraphicControl::Dispatch(m);
  }
}

void TvogButton::CMEnabledChanged(TMessage&) {
  FGlyphRenderer.BuildStateImage(Enabled() ? TButtonState::bsUp : TButtonState::bsDisabled, FTransparent);
  UpdateTracking();
  Repaint();
}

void TvogButton::CMSysColorChange(TMessage&) {
  FGlyphRenderer.DropImages();
  FGlyphRenderer.BuildStateImage(FState, FGlyphRenderer.Transparent());
}

void TvogButton::CMDialogChar(TMessage& m) {
  if (MatchesAccelerator(uint32_t(m.WParam), Caption()) && Enabled()) {
    Click();
    m.Result = 1;
    return;
  }
  TGraphicControl::Dispatch(m);
}

// --- interaction

bool TvogButton::NonImageClick(int x, int y) {
  return FFlatState == TFlatState::fsSuperFlat && FGlyphRenderer.OnMaskColor(x, y);
}

bool TvogButton::IsOpaquePixel(int x, int y) {
  return FFlatState == TFlatState::fsSuperFlat && FGlyphRenderer.OutsideGlyph(x, y);
}

static uint32_t PressMessageFor(TShiftState shift) {
  if (shift.Contains(TShiftStateItem::ssLeft)) return WM_LBUTTONDOWN;
  if (shift.Contains(TShiftStateItem::ssRight)) return WM_RBUTTONDOWN;
  if (shift.Contains(TShiftStateItem::ssMiddle)) return WM_MBUTTONDOWN;
  return 0;
}

// Walks the parent's controls topmost first; the first button (other than this one) whose
// point is not a transparent spot of its own takes the message, and so does an image under
// the point (its last column and row excepted), as a left-button message it drags with.
bool TvogButton::TransferTo(uint32_t msg, TShiftState, int x, int y, bool) {
  if (!Parent()) return false;
  TPoint screen = ClientToScreen({x, y});
  for (int i = Parent()->ControlCount() - 1; i >= 0; --i) {
    TControl* control = Parent()->Controls(i);
    TPoint local = control->ScreenToClient(screen);
    uint32_t keys = 0;
    if (auto* button = dynamic_cast<TvogButton*>(control)) {
      if (button == this || button->IsTransparentSpot(local.X, local.Y)) continue;
    } else if (dynamic_cast<TvogImage*>(control)) {
      if (local.X < 0 || local.X >= control->Width() - 1 || local.Y < 0 || local.Y >= control->Height() - 1) continue;
      keys = MK_LBUTTON;
    } else {
      continue;
    }
    TMessage m = MakeMouseMessage(msg, keys, local.X, local.Y);
    control->Dispatch(m);
    return true;
  }
  return false;
}

void TvogButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (IsTransparentSpot(x, y) && FTransferMouseClicks) {
    TransferTo(PressMessageFor(shift), shift, x, y, false);
    return;
  }
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button == TMouseButton::mbLeft && Enabled()) {
    if (!FDown) {
      FState = TButtonState::bsDown;
      Invalidate();
    }
    FPressed = true;
  }
  if (FAutoRepeat) {
    if (!FRepeatTimer) FRepeatTimer = new TTimer(this);
    FRepeatTimer->SetOnTimer(TNotifyEvent(this, &TvogButton::TimerExpired));
    FRepeatTimer->SetInterval(uint32_t(FFirstRepeatDelay));
    FRepeatTimer->SetEnabled(true);
  }
}

void TvogButton::Enter() {
  FMouseInside = true;
  Repaint();
  DoMouseEnter(this);
  PlayButtonSound(FRolloverSound, FRolloverSoundFile);
  BroadcastMouseLeave(this);
}

void TvogButton::MouseMove(TShiftState shift, int x, int y) {
  if (!Visible()) return;
  if (!Dragging() && FState != TButtonState::bsDown && FTransferMouseClicks && IsTransparentSpot(x, y)) {
    bool taken = TransferTo(WM_MOUSEMOVE, shift, x, y, true);
    if (Enabled() && FMouseInside && Rollover()) {
      FMouseInside = false;
      Repaint();
    } else if (!taken) {
      BroadcastMouseLeave(this);
    }
    return;
  }
  TGraphicControl::MouseMove(shift, x, y);
  if (Enabled() && x > 0 && x < Width() && y > 0 && y < Height()) {
    bool spot = IsTransparentSpot(x, y);
    if (!FMouseInside && Rollover() && !spot) {
      Enter();
    } else if (FMouseInside && Rollover() && spot) {
      FMouseInside = false;
      Repaint();
    } else if (!FMouseInside && FFlatState == TFlatState::fsFlat) {
      Enter();
    } else if (!FMouseInside && FFlatState == TFlatState::fsSuperFlat && !spot) {
      Enter();
    }
  }
  if (FPressed) {
    TButtonState newState = FDown ? TButtonState::bsExclusive : TButtonState::bsUp;
    if (x >= 0 && x < ClientWidth() && y >= 0 && y <= ClientHeight() && !IsTransparentSpot(x, y))
      newState = FDown ? TButtonState::bsExclusive : TButtonState::bsDown;
    if (newState != FState) {
      FState = newState;
      Invalidate();
    }
  }
}

void TvogButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseUp(button, shift, x, y);
  if (FPressed) {
    FPressed = false;
    bool inside = x >= 0 && x < ClientWidth() && y >= 0 && y <= ClientHeight();
    if (FGroupIndex == 0) {
      FState = TButtonState::bsUp;
      FMouseInside = false;
      if (inside) Invalidate();
    } else if (inside) {
      SetDown(!FDown);
      if (FDown) Repaint();
    } else {
      if (FDown) FState = TButtonState::bsExclusive;
      Repaint();
    }
    if (inside) Click();
    UpdateTracking();
  }
  if (FRepeatTimer) FRepeatTimer->SetEnabled(false);
}

void TvogButton::Click() {
  TGraphicControl::Click();
  PlayButtonSound(FClickSound, FClickSoundFile);
}

void TvogButton::WMLButtonDblClk(TMessage& m) {
  TWMMouse mouse(m);
  if (FFlatState != TFlatState::fsSuperFlat || !IsTransparentSpot(mouse.XPos(), mouse.YPos())) {
    TGraphicControl::Dispatch(m);
    DblClick();
  }
}

void TvogButton::SetDown(bool value) {
  if (FGroupIndex == 0) value = false;
  if (value == FDown) return;
  if (FDown && !FAllowAllUp) return;
  FDown = value;
  ++downChanges;
  if (value) {
    if (FState == TButtonState::bsUp) Invalidate();
    FState = TButtonState::bsExclusive;
  } else {
    FState = TButtonState::bsUp;
    Repaint();
  }
  if (value) UpdateExclusive();
}

void TvogButton::UpdateExclusive() {
  if (FGroupIndex == 0 || !Parent()) return;
  TMessage m{CM_BUTTONPRESSED, uintptr_t(FGroupIndex), reinterpret_cast<intptr_t>(this), 0};
  Parent()->Broadcast(m);
}

void TvogButton::CMButtonPressed(TMessage& m) {
  if (int32_t(m.WParam) != FGroupIndex) return;
  // The sender is a button of the same parent; anything else is ignored.
  auto* sender = dynamic_cast<TvogButton*>(reinterpret_cast<TObject*>(m.LParam));
  if (!sender || sender == this || !Parent() || sender->Parent() != Parent()) return;
  if (sender->FDown && FDown) {
    FDown = false;
    ++downChanges;
    FState = TButtonState::bsUp;
    Invalidate();
    OnGroupButtonUpDown(this, TButtonState::bsUp);
  }
  if (FAllowAllUp != sender->FAllowAllUp) ++groupChanges;
  FAllowAllUp = sender->FAllowAllUp;
}

void TvogButton::TimerExpired(TObject*) {
  FRepeatTimer->SetInterval(uint32_t(FRepeatInterval));
  if (FState == TButtonState::bsDown && MouseCapture()) {
    try {
      Click();
    } catch (...) {
      FRepeatTimer->SetEnabled(false);
      throw;
    }
  }
}

void TvogButton::UpdateTracking() {
  if (FFlatState == TFlatState::fsNone || !Enabled()) return;
  TPoint p;
  GetCursorPos(&p);
  FMouseInside = FindDragTarget(p, true) != this;
  if (FMouseInside) Perform(CM_MOUSELEAVE);
  else Perform(CM_MOUSEENTER);
}

// The cursor lies over the button at a point that is not a transparent spot.
bool TvogButton::CursorOnOpaquePart() {
  TPoint p;
  GetCursorPos(&p);
  TPoint local = ScreenToClient(p);
  return !IsTransparentSpot(local.X, local.Y);
}

void TvogButton::CMMouseEnter(TMessage& m) {
  TGraphicControl::Dispatch(m);
  if (FFlatState == TFlatState::fsFlat && !FMouseInside && Enabled()) {
    FMouseInside = true;
    Repaint();
  } else if (Enabled() && !FMouseInside && (Rollover() || FFlatState == TFlatState::fsSuperFlat)) {
    // A rollover button, or a super-flat one, becomes hot only over an opaque part.
    if (CursorOnOpaquePart()) {
      FMouseInside = true;
      Repaint();
    }
  }
}

void TvogButton::CMMouseLeave(TMessage& m) {
  TGraphicControl::Dispatch(m);
  if (Enabled() && FMouseInside &&
      ((FFlatState == TFlatState::fsFlat && !FPressed) || Rollover() || FFlatState == TFlatState::fsSuperFlat)) {
    FMouseInside = false;
    DoMouseLeave(this);
    Invalidate();
  }
}

void TvogButton::VOGMOUSELEAVE(TMessage& m) {
  if (m.WParam == 1 && m.LParam == reinterpret_cast<intptr_t>(this)) return;
  CMMouseLeave(m);
}

void BroadcastMouseLeave(TvogButton* button) {
  if (!button->Parent()) return;
  TMessage m{VOGMOUSELEAVE, 1, reinterpret_cast<intptr_t>(button), 0};
  button->Parent()->Broadcast(m);
}

void TvogButton::DoMouseEnter(TObject* sender) {
  if (!IsDesigning()) OnMouseEnter(sender);
}

void TvogButton::DoMouseLeave(TObject* sender) {
  if (!IsDesigning()) OnMouseLeave(sender);
}

void TvogButton::PlayButtonSound(TButtonSound sound, const std::string& fileName) {
  switch (sound) {
    case TButtonSound::bsNone: return;
    case TButtonSound::bsDefault:
      PlaySound(nullptr, ModuleInstance(), 0);
      PlaySound("VOGCLICK", ModuleInstance(), SND_RESOURCE | SND_ASYNC);
      return;
    case TButtonSound::bsCustom:
      try {
        sndPlaySound(nullptr, 0);
        sndPlaySound(fileName.c_str(), SND_ASYNC);
      } catch (...) {
        // A custom sound that cannot be played is not the application's problem.
      }
      return;
  }
}

}  // namespace vog
