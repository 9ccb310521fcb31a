// The glyph speed button and its glyph machinery: the types buttons and button boxes share,
// the shared image lists that hold the state images of every button's glyph, and the
// renderer that builds, places and draws a button's glyph and caption.
#pragma once

#include <array>
#include <cstdint>

#include "vcl/Classes.h"
#include "vcl/Controls.h"
#include "vcl/Graphics.h"
#include "vcl/ImgList.h"
#include "vcl/Types.h"

namespace vcl {
class TTimer;
}

namespace vog {

VCL_ENUM(TButtonLayout, uint8_t, blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom)
VCL_ENUM(TButtonState, uint8_t, bsUp, bsDisabled, bsDown, bsExclusive, bsRollover)
VCL_ENUM(TFlatState, uint8_t, fsNone, fsFlat, fsSuperFlat)
VCL_ENUM(TFlatBorderStyle, uint8_t, fbsDefault, fbsNone, fbsFocusRect)
VCL_ENUM(TDisabledtextStyle, uint8_t, dtsDisabled, dtsPlain)
VCL_ENUM(TButtonSound, uint8_t, bsNone, bsDefault, bsCustom)
/// One to five cells, stored in one unsigned byte.
using TNumGlyphs = uint8_t;

// ---------------------------------------------------------------------------------------

/// An image list of one cell size whose slots are handed out and given back; a freed slot
/// keeps its image until it is reused, so the indexes of other images never move.
class TGlyphList : public vcl::TImageList {
  VCL_CLASS(TGlyphList, vcl::TImageList)
 public:
  TGlyphList(int width, int height);
  ~TGlyphList() override;
  int AllocateSlot();
  /// Stores the bitmap in a free slot, pixels of the mask colour transparent.
  int AddImage(vcl::TBitmap* image, vcl::TColor maskColor);
  void FreeSlot(int index);
  int ImageCount() const { return FImageCount; }

 private:
  std::unique_ptr<vcl::TBits> FUsedSlots;
  int FImageCount = 0;
};

/// The image lists of all buttons, one per cell size.
class TGlyphCache : public vcl::TObject {
  VCL_CLASS(TGlyphCache, vcl::TObject)
 public:
  TGlyphCache();
  ~TGlyphCache() override;
  TGlyphList* ListForSize(int width, int height);
  /// Frees the list when it holds no image.
  void ReleaseList(TGlyphList* list);
  bool IsEmpty() const { return FLists.Count() == 0; }

 private:
  vcl::TList<TGlyphList*> FLists;
};

/// The one cache of the package, or nullptr: made by the first renderer, freed with the last.
extern TGlyphCache* SharedGlyphCache;

// ---------------------------------------------------------------------------------------

/// The drawing engine of one button: its glyph strip, the state images built from it, the
/// placement of glyph and caption, and the pixel tests behind transparent spots.
class TButtonGlyph : public vcl::TObject {
  VCL_CLASS(TButtonGlyph, vcl::TObject)
 public:
  TButtonGlyph();
  ~TButtonGlyph() override;

  /// Gives every built image back and returns the borrowed list.
  void DropImages();
  void SourceChanged(vcl::TObject* sender);
  /// Takes a copy of the strip; a strip of N square cells (N up to 5) sets the cell count.
  void AssignSource(vcl::TBitmap* value);
  void ChangeNumGlyphs(TNumGlyphs value);
  void ChangeTransparent(bool value);
  /// The image of the state in the shared list, built on first use; -1 for an empty strip.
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

// ---------------------------------------------------------------------------------------

class TvogButton;
using TGroupButtonUpDown = vcl::TEvent<TvogButton*, TButtonState>;
VCL_EVENT_TYPE(TGroupButtonUpDown, "Button, State")

/// True when the caption's accelerator (the character after its first "&") is the key.
bool MatchesAccelerator(uint32_t key, const std::string& caption);

/// Counts of the changes, on any button, of the Down state and of the group state (GroupIndex,
/// AllowAllUp), so that a caller can tell whether any happened since it last looked.
uint64_t ButtonDownChanges();
uint64_t ButtonGroupChanges();

/// A speed button with a glyph strip of up to five looks, three frame styles, exclusive
/// groups, auto-repeat, hot tracking with sounds, and presses that fall through the
/// transparent pixels of a super-flat button to the control below.
class TvogButton : public vcl::TGraphicControl {
  VCL_CLASS(TvogButton, vcl::TGraphicControl)
 public:
  explicit TvogButton(vcl::TComponent* owner);
  ~TvogButton() override;
  void Loaded() override;
  void Dispatch(vcl::TMessage& message) override;
  void Click() override;

  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool value);
  int32_t GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int32_t value);
  bool Down() const { return FDown; }
  void SetDown(bool value);
  vcl::TBitmap* Glyph() const { return FGlyphRenderer.Source(); }
  void SetGlyph(vcl::TBitmap* value);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout value);
  int32_t Margin() const { return FMargin; }
  void SetMargin(int32_t value);
  TNumGlyphs NumGlyphs() const { return FGlyphRenderer.NumGlyphs(); }
  void SetNumGlyphs(TNumGlyphs value);
  int32_t Spacing() const { return FSpacing; }
  void SetSpacing(int32_t value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);
  bool SimulatePress() const { return FSimulatePress; }
  void SetSimulatePress(bool value) { FSimulatePress = value; }
  bool AutoRepeat() const { return FAutoRepeat; }
  void SetAutoRepeat(bool value) { FAutoRepeat = value; }
  TFlatState FlatState() const { return FFlatState; }
  void SetFlatState(TFlatState value);
  bool GetFlat() const { return FFlatState == TFlatState::fsFlat; }
  bool GetSuperFlat() const { return FFlatState == TFlatState::fsSuperFlat; }
  bool TransferMouseClicks() const { return FTransferMouseClicks; }
  void SetTransferMouseClicks(bool value) { FTransferMouseClicks = value; }
  bool Rollover() const { return FGlyphRenderer.FRollover; }
  bool GetRollover() const { return Rollover(); }
  void SetRollover(bool value) { FGlyphRenderer.FRollover = value; }
  TNumGlyphs RolloverIndex() const { return FGlyphRenderer.FRolloverIndex; }
  void SetRolloverIndex(TNumGlyphs value) { FGlyphRenderer.FRolloverIndex = value; }
  TDisabledtextStyle DisabledTextStyle() const { return FDisabledTextStyle; }
  void SetDisabledTextStyle(TDisabledtextStyle value);
  TButtonSound RolloverSound() const { return FRolloverSound; }
  void SetRolloverSound(TButtonSound value) { FRolloverSound = value; }
  const std::string& RolloverSoundFile() const { return FRolloverSoundFile; }
  void SetRolloverSoundFile(const std::string& value) { FRolloverSoundFile = value; }
  TButtonSound ClickSound() const { return FClickSound; }
  void SetClickSound(TButtonSound value) { FClickSound = value; }
  const std::string& ClickSoundFile() const { return FClickSoundFile; }
  void SetClickSoundFile(const std::string& value) { FClickSoundFile = value; }
  TFlatBorderStyle FlatBorderStyle() const { return FFlatBorderStyle; }
  void SetFlatBorderStyle(TFlatBorderStyle value);

  TGroupButtonUpDown OnGroupButtonUpDown;
  vcl::TNotifyEvent OnMouseEnter;
  vcl::TNotifyEvent OnMouseLeave;

  // Interaction helpers the button box and editors use.
  void UpdateTracking();
  void UpdateExclusive();
  /// Joins a group with AllowAllUp on without telling its members: for a button outside every
  /// group (so not down) and a caller that knows every member allows all up already, so that
  /// telling them would change nothing.
  void JoinAllowAllUpGroup(int32_t group);
  void TimerExpired(vcl::TObject* sender);
  void PlayButtonSound(TButtonSound sound, const std::string& fileName);
  bool NonImageClick(int x, int y);
  bool IsOpaquePixel(int x, int y);
  /// A point where presses fall through: only a super-flat transparent button has them.
  bool IsTransparentSpot(int x, int y) { return NonImageClick(x, y) || IsOpaquePixel(x, y); }
  void DoMouseEnter(vcl::TObject* sender);
  void DoMouseLeave(vcl::TObject* sender);
  void GlyphChanged(vcl::TObject* sender);

  // The look of the next paint and the interaction state, for tests and the box.
  TButtonState State() const { return FState; }
  bool MouseInside() const { return FMouseInside; }
  bool Pressed() const { return FPressed; }
  TButtonGlyph* GlyphRenderer() { return &FGlyphRenderer; }
  vcl::TTimer* RepeatTimer() const { return FRepeatTimer; }

 protected:
  void Paint() override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void MouseMove(vcl::TShiftState shift, int x, int y) override;
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;

 private:
  void WMLButtonDblClk(vcl::TMessage& message);
  void CMButtonPressed(vcl::TMessage& message);
  void CMDialogChar(vcl::TMessage& message);
  void CMEnabledChanged(vcl::TMessage& message);
  void CMSysColorChange(vcl::TMessage& message);
  void CMMouseEnter(vcl::TMessage& message);
  void CMMouseLeave(vcl::TMessage& message);
  void VOGMOUSELEAVE(vcl::TMessage& message);
  void Enter();
  /// Hands a press or move on a transparent spot to the sibling below; false when none takes it.
  bool TransferTo(uint32_t message, vcl::TShiftState shift, int x, int y, bool isMove);
  bool CursorOnOpaquePart();

  TButtonGlyph FGlyphRenderer;  // held here: one allocation fewer per button
  TButtonState FState = TButtonState::bsUp;
  bool FPressed = false;
  bool FMouseInside = false;
  vcl::TTimer* FRepeatTimer = nullptr;
  int FFirstRepeatDelay = 401;
  int FRepeatInterval = 100;
  bool FAllowAllUp = false;
  int32_t FGroupIndex = 0;
  bool FDown = false;
  TButtonLayout FLayout = TButtonLayout::blGlyphLeft;
  int32_t FMargin = -1;
  int32_t FSpacing = 4;
  bool FTransparent = true;
  bool FSimulatePress = true;
  bool FAutoRepeat = false;
  TFlatState FFlatState = TFlatState::fsNone;
  bool FTransferMouseClicks = false;
  TDisabledtextStyle FDisabledTextStyle = TDisabledtextStyle::dtsDisabled;
  TButtonSound FRolloverSound = TButtonSound::bsNone;
  std::string FRolloverSoundFile;
  TButtonSound FClickSound = TButtonSound::bsNone;
  std::string FClickSoundFile;
  TFlatBorderStyle FFlatBorderStyle = TFlatBorderStyle::fbsDefault;
};

/// Live buttons, and the checkerboard of exclusive buttons (made on first use, freed with
/// the last button).
extern int ButtonCount;
extern vcl::TBitmap* ExclusivePattern;
/// Tells every other button on the parent to drop its hot state.
void BroadcastMouseLeave(TvogButton* button);

}  // namespace vog
