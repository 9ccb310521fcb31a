// Standard controls: labels that show a caption on their parent and lead an accelerator key
// to another control, and push buttons that click, set their form's modal result and answer
// the dialog keys Esc and Return.
#pragma once

#include <string>

#include "vcl/Controls.h"
#include "vcl/Forms.h"

namespace vcl {

VCL_ENUM(TAlignment, uint8_t, taLeftJustify, taRightJustify, taCenter)
VCL_ENUM(TTextLayout, uint8_t, tlTop, tlCenter, tlBottom)

// The DrawText flag of an alignment: DT_LEFT, DT_RIGHT or DT_CENTER.
uint32_t DrawTextAlignment(TAlignment alignment);

// True when the caption's accelerator (the character after its last single `&`) is the
// character, compared without regard to ASCII case.
bool IsAccel(uint32_t charCode, const std::string& caption);

// A caption painted on the parent. With AutoSize (the default) the label takes the size of
// its text; an accelerator in the caption focuses FocusControl.
class TLabel : public TGraphicControl {
  VCL_CLASS(TLabel, TGraphicControl)
 public:
  explicit TLabel(TComponent* owner);
  ~TLabel() override;

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool value);
  // A transparent label leaves its background to the parent.
  bool Transparent() const { return !FControlStyle.Contains(TControlStyleItem::csOpaque); }
  void SetTransparent(bool value);
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* value);

  void Dispatch(TMessage& message) override;
  void Loaded() override;

 protected:
  void Paint() override;
  // Sizes the label to its text while AutoSize is on; a right-justified label keeps its
  // right edge.
  void AdjustSize() override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  // Draws the caption into the rectangle, or with DT_CALCRECT measures it there.
  void DrawCaption(TCanvas& canvas, TRect& rect, uint32_t flags);
  void DialogChar(TMessage& message);

  TAlignment FAlignment = TAlignment::taLeftJustify;
  bool FAutoSize = true;
  TTextLayout FLayout = TTextLayout::tlTop;
  bool FWordWrap = false;
  bool FShowAccelChar = true;
  TWinControl* FFocusControl = nullptr;
};

// A classic push button: a raised face with its caption that sinks while it is pressed.
// A click first sets the modal result of its form (unless mrNone), then runs OnClick; Esc
// clicks a Cancel button, Return the focused button or else the Default one, and the
// caption's accelerator clicks it too.
class TButton : public TCustomControl {
  VCL_CLASS(TButton, TCustomControl)
 public:
  explicit TButton(TComponent* owner);
  ~TButton() override;

  bool Cancel() const { return FCancel; }
  void SetCancel(bool value) { FCancel = value; }
  bool Default() const { return FDefault; }
  void SetDefault(bool value);
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult value) { FModalResult = value; }

  // Wraps the caption onto more lines where it is wider than the button.
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);

  void Click() override;
  void Dispatch(TMessage& message) override;

 protected:
  void Paint() override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void KeyUp(uint16_t& key, TShiftState shift) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  bool IsPushed() const;
  bool DialogKey(uint16_t key);
  // CM_FOCUSCHANGED: whether Return now clicks this button, which then wears a dark frame.
  void FocusChanged(TWinControl* focused);

  bool FCancel = false;
  bool FDefault = false;
  bool FActive = false;  // Return clicks it
  TModalResult FModalResult = mrNone;
  bool FMouseInside = false;
  bool FSpaceDown = false;
  bool FWordWrap = false;
};

}  // namespace vcl
