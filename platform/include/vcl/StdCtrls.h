// Standard controls: labels that show a caption on their parent and lead an accelerator key
// to another control, and push buttons that click, set their form's modal result and answer
// the dialog keys Esc and Return.
#pragma once

#include <algorithm>
#include <functional>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"

namespace vcl {

VCL_ENUM(TAlignment, uint8_t, taLeftJustify, taRightJustify, taCenter)
VCL_ENUM(TTextLayout, uint8_t, tlTop, tlCenter, tlBottom)
// Whether a control wears a border: the sunken edge, or a flat line without Ctl3D.
VCL_ENUM(TBorderStyle, uint8_t, bsNone, bsSingle)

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

VCL_ENUM(TEditCharCase, uint8_t, ecNormal, ecUpperCase, ecLowerCase)

// A single line of text to type into, with a caret and a selection made by the mouse, by
// Shift with the moving keys, or in code. Positions and lengths count characters (code
// points). Ctrl+A selects all, Ctrl+C, Ctrl+X and Ctrl+V go through the clipboard, Ctrl+Z
// takes back the last change (and a second Ctrl+Z the undo). The text scrolls sideways to
// keep the caret in view.
class TCustomEdit : public TCustomControl {
  VCL_CLASS(TCustomEdit, TCustomControl)
 public:
  explicit TCustomEdit(TComponent* owner);
  ~TCustomEdit() override;

  // A focus taken from the keyboard selects the whole text.
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool value) { FAutoSelect = value; }
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle value);
  // Typed, pasted and assigned text is turned to the case.
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase value);
  // Without the focus the selection is not shown.
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool value);
  // How many characters typing and pasting may make the text; 0: no limit. Text assigned in
  // code may be longer.
  int32_t MaxLength() const { return FMaxLength; }
  void SetMaxLength(int32_t value) { FMaxLength = value < 0 ? 0 : value; }
  // Kept for form files: text stays as it is.
  bool OEMConvert() const { return FOEMConvert; }
  void SetOEMConvert(bool value) { FOEMConvert = value; }
  // Set by the user's changes, cleared when the text is assigned.
  bool Modified() const { return FModified; }
  void SetModified(bool value) { FModified = value; }
  // Shown instead of each character when not #0; the clipboard then gets nothing from the edit.
  char PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(char value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value) { FReadOnly = value; }

  int SelStart() const { return std::min(FAnchor, FCaret); }
  // Puts the caret there with nothing selected.
  void SetSelStart(int value);
  int SelLength() const { return std::abs(FCaret - FAnchor); }
  // Selects that many characters from SelStart.
  void SetSelLength(int value);
  std::string SelText() const;
  // Replaces the selection, as typing does but whatever ReadOnly and MaxLength say.
  void SetSelText(const std::string& value);
  void SelectAll();
  void ClearSelection();
  void Clear() { SetText(""); }
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  bool CanUndo() const { return FUndo.has_value(); }
  void Undo();
  void ClearUndo() { FUndo.reset(); }
  // The character place nearest to a client x.
  int CharAtX(int x) const;

  TNotifyEvent OnChange;

  void SetCaption(const std::string& value) override;
  TRect NonClientInsets() const override;
  void Dispatch(TMessage& message) override;

 protected:
  virtual void Change();
  void Paint() override;
  void PaintNonClient(TDeviceContext& dc, const raster::Region& clip) override;
  void AdjustSize() override;
  void DoEnter() override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

  // The pieces a multi-line editor builds on: the text's length in characters, the caret,
  // moving it, typing, and the character place at a client point.
  int Length() const;
  int CaretPlace() const { return FCaret; }
  TCanvas& MeasureCanvas() const;
  // Moves the caret, extending the selection from its anchor when asked, and scrolls to it.
  void MoveCaret(int place, bool extend);
  virtual void ScrollToCaret();
  // Puts text in place of the selection as the user does: ReadOnly refuses, MaxLength cuts.
  void UserReplace(std::string text);
  virtual int PlaceAt(int x, int y) const;
  // Pasted text keeps its line breaks.
  virtual bool MultiLine() const { return false; }

 private:
  struct TEditState {
    std::string Text;
    int Anchor, Caret;
  };
  // The text as shown: PasswordChar for each character when set.
  std::string DisplayText() const;
  // The x of the character place in the unscrolled text.
  int PlaceX(int place) const;
  // Puts text in place of the selection, keeping the state before for Undo.
  void Replace(const std::string& text, bool byUser);
  void TypeCharacter(char32_t c);
  int WordStart(int place) const;
  int WordEnd(int place) const;
  int NextWord(int place) const;
  int PreviousWord(int place) const;
  std::string Cased(const std::string& text) const;

  bool FAutoSelect = true;
  TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
  TEditCharCase FCharCase = TEditCharCase::ecNormal;
  bool FHideSelection = true;
  int32_t FMaxLength = 0;
  bool FOEMConvert = false;
  bool FModified = false;
  char FPasswordChar = 0;
  bool FReadOnly = false;
  int FAnchor = 0;
  int FCaret = 0;
  int FScroll = 0;          // pixels of text scrolled out on the left
  bool FSelecting = false;  // the left button is down in the text
  bool FSettingText = false;
  std::optional<TEditState> FUndo;
};

// The edit box of form files.
class TEdit : public TCustomEdit {
  VCL_CLASS(TEdit, TCustomEdit)
 public:
  explicit TEdit(TComponent* owner);
  ~TEdit() override;
};

VCL_ENUM(TCheckBoxState, uint8_t, cbUnchecked, cbChecked, cbGrayed)

// What check boxes and radio buttons share: a mark beside a caption (on the left with
// taRightJustify, on the right with taLeftJustify) that a click or Space toggles, the focus
// drawn as a dotted rectangle around the caption.
class TButtonControl : public TCustomControl {
  VCL_CLASS(TButtonControl, TCustomControl)
 public:
  explicit TButtonControl(TComponent* owner);
  ~TButtonControl() override;

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);

  void Dispatch(TMessage& message) override;

 protected:
  // The user's click or Space: the next state.
  virtual void Toggle() = 0;
  // The DFCS_ type and state of the mark as it stands now.
  virtual uint32_t MarkState() const = 0;
  void Paint() override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void KeyUp(uint16_t& key, TShiftState shift) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  // Click unless the state is being read from a form file.
  void ChangedByUser();

 private:
  bool IsPushed() const;
  TAlignment FAlignment = TAlignment::taRightJustify;
  bool FWordWrap = false;
  bool FPressed = false;  // the left button went down on it
  bool FMouseInside = false;
  bool FSpaceDown = false;
};

// A check box: unchecked, checked, or with AllowGrayed greyed as a third state the click
// passes through. Each change of State runs OnClick.
class TCheckBox : public TButtonControl {
  VCL_CLASS(TCheckBox, TButtonControl)
 public:
  explicit TCheckBox(TComponent* owner);
  ~TCheckBox() override;

  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool value) { FAllowGrayed = value; }
  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState value);
  bool Checked() const { return FState == TCheckBoxState::cbChecked; }
  void SetChecked(bool value) { SetState(value ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked); }

 protected:
  void Toggle() override;
  uint32_t MarkState() const override;

 private:
  bool FAllowGrayed = false;
  TCheckBoxState FState = TCheckBoxState::cbUnchecked;
};

// A radio button: checking it unchecks the radio buttons beside it on the same parent; the
// checked one of a group is its tab stop, and the arrow keys move the check within the group.
class TRadioButton : public TButtonControl {
  VCL_CLASS(TRadioButton, TButtonControl)
 public:
  explicit TRadioButton(TComponent* owner);
  ~TRadioButton() override;

  bool Checked() const { return FChecked; }
  void SetChecked(bool value);

  void Dispatch(TMessage& message) override;

 protected:
  void Toggle() override { SetChecked(true); }
  uint32_t MarkState() const override;
  void KeyDown(uint16_t& key, TShiftState shift) override;

 private:
  // The radio buttons on the same parent, this one included, in tab order.
  std::vector<TRadioButton*> Group() const;
  bool FChecked = false;
};

// A frame with its caption set into the top line, around controls placed in it.
class TGroupBox : public TCustomControl {
  VCL_CLASS(TGroupBox, TCustomControl)
 public:
  explicit TGroupBox(TComponent* owner);
  ~TGroupBox() override;

  void AlignControls(TControl* control, TRect& rect) override;
  void Dispatch(TMessage& message) override;

 protected:
  void Paint() override;
};

// Typed letters that find the next item beginning with them: letters typed within a second
// of each other make one prefix, compared without regard to ASCII case.
class TTypeAhead {
 public:
  // The item to go to after `key` from `current` (-1: none) among `count` items, or -1.
  int Find(char key, int current, int count, const std::function<std::string(int)>& itemText);

 private:
  std::string FPrefix;
  uint32_t FLastTime = 0;
};

// A list of strings to choose from, one or (MultiSelect) many at a time, scrolled by the
// vertical scroll bar; ExtendedSelect makes Shift choose a range and Ctrl add one. The arrow,
// page, Home and End keys move the choice, typed letters find an item, OnClick follows each
// choice of the user.
class TCustomListBox : public TScrollingWinControl {
  VCL_CLASS(TCustomListBox, TScrollingWinControl)
 public:
  explicit TCustomListBox(TComponent* owner);
  ~TCustomListBox() override;

  TStrings* Items() const { return FItems.get(); }
  void SetItems(TStrings* value) { FItems->Assign(value); }
  // The focused item, -1 for none; in a single-choice list the chosen one.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int value);
  bool Selected(int index) const;
  void SetSelected(int index, bool value);
  int SelCount() const;
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool value);
  bool ExtendedSelect() const { return FExtendedSelect; }
  void SetExtendedSelect(bool value) { FExtendedSelect = value; }
  bool Sorted() const { return FItems->Sorted(); }
  void SetSorted(bool value) { FItems->SetSorted(value); }
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle value);
  // Kept for form files: typed letters always search.
  bool AutoComplete() const { return FAutoComplete; }
  void SetAutoComplete(bool value) { FAutoComplete = value; }
  // Kept for form files: items stand in one column.
  int32_t Columns() const { return FColumns; }
  void SetColumns(int32_t value) { FColumns = value; }
  bool IntegralHeight() const { return FIntegralHeight; }
  void SetIntegralHeight(bool value) { FIntegralHeight = value; }
  // The height of a row: the font's line.
  int ItemHeight() const;
  void SetItemHeight(int value) { FItemHeight = value; }
  int32_t TabWidth() const { return FTabWidth; }
  void SetTabWidth(int32_t value) { FTabWidth = value; }
  // The item in the first row shown.
  int TopIndex() const;
  void SetTopIndex(int value);
  // The item in the row at a client point; -1 past the last unless `existing` is false,
  // which gives the place after it.
  int ItemAtPos(TPoint pos, bool existing) const;
  TRect ItemRect(int index) const;
  void Clear() { FItems->Clear(); }
  void SelectAll();

  TRect NonClientInsets() const override;
  void Dispatch(TMessage& message) override;

 protected:
  void PaintWindow(TCanvas& canvas) override;
  void PaintNonClient(TDeviceContext& dc, const raster::Region& clip) override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void KeyPress(char& key) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;

 private:
  void ItemsChanged(TObject*);
  void MakeVisible(int index);
  // Moves the focus to the item as the user does, choosing it (with `range` the items from
  // the anchor, with `add` beside the others), then clicks when asked.
  void UserChoose(int index, bool range, bool add, bool click);
  void SelectRange(int from, int to);

  std::unique_ptr<TStringList> FItems;
  std::vector<bool> FSelected;  // per item, for MultiSelect
  int FItemIndex = -1;
  int FAnchor = -1;
  bool FMultiSelect = false;
  bool FExtendedSelect = true;
  TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
  bool FAutoComplete = true;
  int32_t FColumns = 0;
  bool FIntegralHeight = false;
  int FItemHeight = 16;
  int32_t FTabWidth = 0;
  TTypeAhead FTypeAhead;
};

// The list box of form files.
class TListBox : public TCustomListBox {
  VCL_CLASS(TListBox, TCustomListBox)
 public:
  explicit TListBox(TComponent* owner);
  ~TListBox() override;
};

VCL_ENUM(TComboBoxStyle, uint8_t, csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable)

class TComboEdit;
class TComboList;

// A closed list of strings showing its chosen one, with a button that drops the list down in
// a window of its own (F4 and Alt+Down too). csDropDown lets the text be typed in an edit part
// that edits as TEdit does; csDropDownList offers only the items, found by typed letters.
// The arrows choose the next or previous item while it is closed; dropped down they move
// through the list, Return or a click chooses, Esc closes it as it was. A choice of the user
// runs OnClick, then OnSelect (OnChange when there is no OnSelect); typed text runs OnChange.
class TCustomComboBox : public TCustomControl {
  VCL_CLASS(TCustomComboBox, TCustomControl)
 public:
  explicit TCustomComboBox(TComponent* owner);
  ~TCustomComboBox() override;

  TStrings* Items() const { return FItems.get(); }
  void SetItems(TStrings* value) { FItems->Assign(value); }
  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle value);
  // The chosen item, -1 for none; choosing one shows its text.
  int ItemIndex() const;
  void SetItemIndex(int value);
  bool Sorted() const { return FItems->Sorted(); }
  void SetSorted(bool value) { FItems->SetSorted(value); }
  // How many items the dropped-down list shows before it scrolls.
  int32_t DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int32_t value) { FDropDownCount = std::max(1, value); }
  bool DroppedDown() const { return FList != nullptr; }
  void SetDroppedDown(bool value);
  // Kept for form files: typed letters always search, and the list drops at a click.
  bool AutoComplete() const { return FAutoComplete; }
  void SetAutoComplete(bool value) { FAutoComplete = value; }
  bool AutoDropDown() const { return FAutoDropDown; }
  void SetAutoDropDown(bool value) { FAutoDropDown = value; }
  int ItemHeight() const;
  void SetItemHeight(int value) { FItemHeight = value; }
  TCustomEdit* EditPart() const;
  TEditCharCase CharCase() const;
  void SetCharCase(TEditCharCase value);
  int32_t MaxLength() const;
  void SetMaxLength(int32_t value);

  TNotifyEvent OnChange;
  TNotifyEvent OnSelect;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;

  void SetCaption(const std::string& value) override;
  TRect NonClientInsets() const override;
  void Dispatch(TMessage& message) override;
  void Loaded() override;
  void SetFocus() override;
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;

 protected:
  virtual void Change() { OnChange(this); }
  virtual void Select();
  void Paint() override;
  void PaintNonClient(TDeviceContext& dc, const raster::Region& clip) override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void KeyPress(char& key) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  // A closed box chooses the next or the previous item a notch, as its arrow keys do.
  bool ScrollByWheel(int lines) override;

 private:
  friend class TComboEdit;
  friend class TComboList;
  // The button's rectangle in client coordinates.
  TRect ButtonRect() const;
  // A choice of the user: the item's text, OnClick, then OnSelect.
  void UserSelect(int index);
  // Closes the list, choosing its item when `choose`, and runs OnCloseUp.
  void CloseUp(bool choose);
  void ItemsChanged(TObject*);
  void EditChanged();
  void LayoutEdit();
  // The keys the combo box answers, for itself and its edit part; true when taken.
  bool ComboKey(uint16_t key, TShiftState shift);

  std::unique_ptr<TStringList> FItems;
  TComboEdit* FEdit = nullptr;  // a child in csDropDown
  TComboList* FList = nullptr;  // the dropped-down list
  TComboBoxStyle FStyle = TComboBoxStyle::csDropDown;
  int FItemIndex = -1;
  int FLoadedItemIndex = -1;
  bool FChoosing = false;
  int32_t FDropDownCount = 8;
  bool FAutoComplete = true;
  bool FAutoDropDown = false;
  int FItemHeight = 16;
  TTypeAhead FTypeAhead;
};

// The combo box of form files.
class TComboBox : public TCustomComboBox {
  VCL_CLASS(TComboBox, TCustomComboBox)
 public:
  explicit TComboBox(TComponent* owner);
  ~TComboBox() override;
};

VCL_ENUM(TScrollStyle, uint8_t, ssNone, ssHorizontal, ssVertical, ssBoth)

// What moved a scroll bar, in the order of the SB_ codes.
VCL_ENUM(TScrollCode, uint8_t, scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom,
         scEndScroll)
using TScrollEvent = TEvent<TObject*, TScrollCode, int32_t&>;
VCL_EVENT_TYPE(TScrollEvent, "Sender, ScrollCode, ScrollPos")

// A scroll bar of its own: Position runs from Min to Max, or to Max - PageSize + 1 when a page is
// set, whose length the thumb shows. The arrows step SmallChange and the track LargeChange, both
// repeating while held; the thumb is dragged; when focused the arrows, Page Up and Page Down,
// Home and End move it too. OnScroll hears each move with the position it goes to, which it may
// change; OnChange follows each new Position. The focus shows as a dotted rectangle on the thumb.
class TScrollBar : public TWinControl {
  VCL_CLASS(TScrollBar, TWinControl)
 public:
  explicit TScrollBar(TComponent* owner);
  ~TScrollBar() override;

  TScrollBarKind Kind() const { return FKind; }
  // A new kind turns the bar: width and height trade places.
  void SetKind(TScrollBarKind value);
  int16_t LargeChange() const { return FLargeChange; }
  void SetLargeChange(int16_t value) { FLargeChange = std::max<int16_t>(1, value); }
  int16_t SmallChange() const { return FSmallChange; }
  void SetSmallChange(int16_t value) { FSmallChange = std::max<int16_t>(1, value); }
  int32_t Min() const { return FMin; }
  void SetMin(int32_t value);
  int32_t Max() const { return FMax; }
  void SetMax(int32_t value);
  int32_t PageSize() const { return FPageSize; }
  // Raises EInvalidOperation for a page below 0 or longer than the range.
  void SetPageSize(int32_t value);
  int32_t Position() const { return FPosition; }
  void SetPosition(int32_t value);
  // Sets all three at once, the position kept within the new range; raises EInvalidOperation
  // ("Scroll bar property out of range") when Max is below Min or the page does not fit.
  void SetParams(int32_t position, int32_t min, int32_t max);

  void Dispatch(TMessage& message) override;
  void Loaded() override;

  TNotifyEvent OnChange;
  TScrollEvent OnScroll;

 protected:
  void PaintWindow(TCanvas& canvas) override;
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void KeyUp(uint16_t& key, TShiftState shift) override;
  virtual void Change();
  virtual void Scroll(TScrollCode code, int32_t& position);

 private:
  // The bar over the whole client area, its state counted from Min.
  TScrollBarGeometry Geometry() const;
  // A move by a scroll code: the position it goes to, heard by OnScroll, then taken.
  void ScrollBy(int code, int trackPosition);
  int32_t HighestPosition() const;

  std::unique_ptr<TScrollBarTracker> FTracker;
  TScrollBarKind FKind = TScrollBarKind::sbHorizontal;
  int16_t FLargeChange = 1;
  int16_t FSmallChange = 1;
  int32_t FMin = 0;
  int32_t FMax = 100;
  int32_t FPageSize = 0;
  int32_t FPosition = 0;
};

// Text of many lines, edited as one text by the edit box's caret, selection, clipboard and
// undo. Lines are split at CR LF or LF; with WordWrap long lines wrap at the client width,
// otherwise the text scrolls sideways. Enter breaks the line when WantReturns (the form's
// default button takes it otherwise), Tab types a tab when WantTabs. Lines and Text stay in
// step: each holds what the other says.
class TCustomMemo : public TCustomEdit {
  VCL_CLASS(TCustomMemo, TCustomEdit)
 public:
  explicit TCustomMemo(TComponent* owner);
  ~TCustomMemo() override;

  TStrings* Lines() const { return FLines.get(); }
  void SetLines(TStrings* value) { FLines->Assign(value); }
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool value) { FWantReturns = value; }
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool value) { FWantTabs = value; }
  // The first row shown, counting wrapped rows.
  int TopRow() const { return FTopRow; }
  // The line and column of the caret, as the framework's CaretPos.
  TPoint CaretPos() const;

  TRect NonClientInsets() const override;
  void Dispatch(TMessage& message) override;
  void DefaultHandler(TMessage& message) override;

 protected:
  void Paint() override;
  void PaintNonClient(TDeviceContext& dc, const raster::Region& clip) override;
  void AdjustSize() override {}
  void KeyDown(uint16_t& key, TShiftState shift) override;
  void ScrollToCaret() override;
  int PlaceAt(int x, int y) const override;
  bool MultiLine() const override { return true; }
  // Scrolls the rows, when more of them are there than show; the caret stays.
  bool ScrollByWheel(int lines) override;

 private:
  // A row on the screen: the characters from First, Count of them, at bytes [From, To) of
  // the text; the line break after it is not counted.
  struct TRow {
    int First, Count;
    size_t From, To;
  };
  const std::vector<TRow>& Rows() const;
  int RowOf(int place) const;
  int RowHeight() const;
  int VisibleRows() const;
  // The client x where a row's text starts, after the alignment and the sideways scroll.
  int RowLeft(const TRow& row) const;
  int RowPlaceX(const TRow& row, int place) const;
  int PlaceInRow(int row, int x) const;
  void LinesChanged(TObject*);
  void ForgetLayout();
  bool HasVertScrollBar() const;
  bool HasHorzScrollBar() const;
  int WidestRow() const;
  // The bar shown on one side, in client coordinates; nullopt without one.
  std::optional<TScrollBarGeometry> BarOf(bool vertical) const;
  void ScrollTo(bool vertical, int code, int position);
  // Moves the first row shown by `step` rows, within the rows there are.
  void ScrollRows(int step);

  std::unique_ptr<TStringList> FLines;
  std::unique_ptr<TScrollBarTracker> FTracker;
  TAlignment FAlignment = TAlignment::taLeftJustify;
  TScrollStyle FScrollBars = TScrollStyle::ssNone;
  bool FWordWrap = true;
  bool FWantReturns = true;
  bool FWantTabs = false;
  bool FSyncing = false;  // Lines and Text are being brought in step
  int FTopRow = 0;
  int FScrollX = 0;
  mutable std::vector<TRow> FRows;
  mutable bool FRowsValid = false;
};

// The memo of form files.
class TMemo : public TCustomMemo {
  VCL_CLASS(TMemo, TCustomMemo)
 public:
  explicit TMemo(TComponent* owner);
  ~TMemo() override;
};

}  // namespace vcl
