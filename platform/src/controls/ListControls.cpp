// List boxes, combo boxes and the type-ahead search of the lists.
#include "backend.h"
#include "controls/ControlBorder.h"
#include "controls/Publishing.h"
#include "controls/StoreValue.h"
#include "vcl/StdCtrls.h"

namespace vcl {

namespace {

constexpr uint32_t kTypeAheadTimeout = 1000;
constexpr int kItemMargin = 2;  // pixels before the text of a row
constexpr int kScrollButtonWidth = 16;  // the combo box's button, as wide as a scroll bar

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool StartsWithText(const std::string& text, const std::string& prefix) {
  if (prefix.size() > text.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (AsciiLower(text[i]) != AsciiLower(prefix[i])) return false;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// TTypeAhead

// A longer prefix may still fit the current item; a new one starts after it.
int TTypeAhead::Find(char key, int current, int count, const std::function<std::string(int)>& itemText) {
  const uint32_t now = GetTickCount();
  if (now - FLastTime > kTypeAheadTimeout) FPrefix.clear();
  FLastTime = now;
  FPrefix += key;
  if (count == 0) return -1;
  if (current >= 0 && FPrefix.size() > 1 && StartsWithText(itemText(current), FPrefix)) return current;
  for (int step = 1; step <= count; ++step) {
    const int index = ((current < 0 ? -1 : current) + step) % count;
    if (StartsWithText(itemText(index), FPrefix)) return index;
  }
  return -1;
}

// ---------------------------------------------------------------------------------------
// TCustomListBox

VCL_CLASS_INFO(TCustomListBox) {}

TCustomListBox::TCustomListBox(TComponent* owner) : TScrollingWinControl(owner) {
  FControlStyle = {TControlStyleItem::csCaptureMouse, TControlStyleItem::csClickEvents,
                   TControlStyleItem::csDoubleClicks, TControlStyleItem::csOpaque};
  FItems = std::make_unique<TStringList>();
  FItems->OnChange = TNotifyEvent(this, &TCustomListBox::ItemsChanged);
  SetAutoScroll(false);
  HorzScrollBar()->SetVisible(false);
  SetColor(clWindow);
  SetParentColor(false);
  SetTabStop(true);
  SetBounds(Left(), Top(), 121, 97);
}

TCustomListBox::~TCustomListBox() { FItems->OnChange = nullptr; }

void TCustomListBox::SetBorderStyle(TBorderStyle value) {
  if (!StoreValue(FBorderStyle, value)) return;
  SetBounds(Left(), Top(), Width(), Height());
  Realign();
  Invalidate();
}

int TCustomListBox::ItemHeight() const {
  TBitmap measure;
  measure.Canvas()->SetFont(Font());
  return measure.Canvas()->TextHeight("Wg");
}

// The choice stays on the same place; an item removed there takes it away.
void TCustomListBox::ItemsChanged(TObject*) {
  const int count = FItems->Count();
  FSelected.resize(size_t(count), false);
  if (FItemIndex >= count) FItemIndex = -1;
  if (FAnchor >= count) FAnchor = -1;
  VertScrollBar()->SetIncrement(ItemHeight());
  VertScrollBar()->SetRange(count * ItemHeight());
  Invalidate();
}

void TCustomListBox::SetItemIndex(int value) {
  if (value < -1 || value >= FItems->Count()) value = -1;
  if (!FMultiSelect) {
    std::fill(FSelected.begin(), FSelected.end(), false);
    if (value >= 0) FSelected[size_t(value)] = true;
  }
  FItemIndex = value;
  FAnchor = value;
  MakeVisible(value);
  Invalidate();
}

bool TCustomListBox::Selected(int index) const {
  if (index < 0 || index >= FItems->Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return FSelected[size_t(index)];
}

void TCustomListBox::SetSelected(int index, bool value) {
  Selected(index);  // checks the index
  if (!FMultiSelect) {
    if (value) SetItemIndex(index);
    else if (index == FItemIndex) SetItemIndex(-1);
    return;
  }
  FSelected[size_t(index)] = value;
  Invalidate();
}

int TCustomListBox::SelCount() const {
  if (!FMultiSelect) return -1;
  return int(std::count(FSelected.begin(), FSelected.end(), true));
}

void TCustomListBox::SetMultiSelect(bool value) {
  if (!StoreValue(FMultiSelect, value)) return;
  std::fill(FSelected.begin(), FSelected.end(), false);
  if (!value && FItemIndex >= 0) FSelected[size_t(FItemIndex)] = true;
  Invalidate();
}

void TCustomListBox::SelectAll() {
  if (!FMultiSelect) return;
  std::fill(FSelected.begin(), FSelected.end(), true);
  Invalidate();
}

int TCustomListBox::TopIndex() const { return VertScrollBar()->Position() / ItemHeight(); }

void TCustomListBox::SetTopIndex(int value) { VertScrollBar()->SetPosition(std::max(0, value) * ItemHeight()); }

int TCustomListBox::ItemAtPos(TPoint pos, bool existing) const {
  const int index = pos.Y < 0 ? -1 : (pos.Y + VertScrollBar()->Position()) / ItemHeight();
  if (index >= 0 && index < FItems->Count()) return index;
  return existing ? -1 : FItems->Count();
}

TRect TCustomListBox::ItemRect(int index) const {
  const int h = ItemHeight(), top = index * h - VertScrollBar()->Position();
  return {0, top, ClientWidth(), top + h};
}

void TCustomListBox::MakeVisible(int index) {
  if (index < 0) return;
  const int rows = std::max(1, ClientHeight() / ItemHeight());
  if (index < TopIndex()) SetTopIndex(index);
  else if (index >= TopIndex() + rows) SetTopIndex(index - rows + 1);
}

void TCustomListBox::SelectRange(int from, int to) {
  std::fill(FSelected.begin(), FSelected.end(), false);
  if (from < 0) from = to;
  for (int i = std::min(from, to); i <= std::max(from, to); ++i) FSelected[size_t(i)] = true;
}

void TCustomListBox::UserChoose(int index, bool range, bool add, bool click) {
  if (index < 0 || index >= FItems->Count()) return;
  if (!FMultiSelect) {
    const bool changed = index != FItemIndex;
    SetItemIndex(index);
    if (changed && click) Click();
    return;
  }
  if (FExtendedSelect && range) {
    SelectRange(FAnchor, index);
  } else if (FExtendedSelect && !add) {
    SelectRange(index, index);
    FAnchor = index;
  } else if (add || !FExtendedSelect) {
    FSelected[size_t(index)] = !FSelected[size_t(index)];
    FAnchor = index;
  }
  FItemIndex = index;
  MakeVisible(index);
  Invalidate();
  if (click) Click();
}

void TCustomListBox::KeyDown(uint16_t& key, TShiftState shift) {
  TScrollingWinControl::KeyDown(key, shift);
  const int count = FItems->Count();
  if (key == 0 || count == 0) return;
  const int page = std::max(1, ClientHeight() / ItemHeight() - 1);
  const int current = FItemIndex;
  int target;
  switch (key) {
    case VK_UP: target = current < 0 ? 0 : current - 1; break;
    case VK_DOWN: target = current + 1; break;
    case VK_PRIOR: target = current - page; break;
    case VK_NEXT: target = current + page; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    case VK_SPACE:
      // Space takes or drops the focused item of a multiple choice.
      if (FMultiSelect && current >= 0) UserChoose(current, false, true, true);
      key = 0;
      return;
    default: return;
  }
  key = 0;
  target = std::clamp(target, 0, count - 1);
  const bool extend = shift.Contains(TShiftStateItem::ssShift);
  if (FMultiSelect && !FExtendedSelect) {
    // Without ExtendedSelect the keys move the focus only.
    FItemIndex = target;
    MakeVisible(target);
    Invalidate();
    return;
  }
  UserChoose(target, extend, false, true);
}

void TCustomListBox::KeyPress(char& key) {
  TScrollingWinControl::KeyPress(key);
  if (uint8_t(key) <= ' ') return;
  const int found = FTypeAhead.Find(key, FItemIndex, FItems->Count(), [this](int i) { return FItems->Strings(i); });
  key = 0;
  if (found >= 0 && found != FItemIndex) UserChoose(found, false, false, true);
}

void TCustomListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft && !IsDesigning()) {
    if (CanFocus()) SetFocus();
    if (!shift.Contains(TShiftStateItem::ssDouble))
      UserChoose(ItemAtPos({x, y}, true), shift.Contains(TShiftStateItem::ssShift),
                 shift.Contains(TShiftStateItem::ssCtrl), false);  // the release clicks
  }
  TScrollingWinControl::MouseDown(button, shift, x, y);
}

// Dragging through a single-choice list moves the choice along.
void TCustomListBox::MouseMove(TShiftState shift, int x, int y) {
  if (FControlState.Contains(TControlStateItem::csClicked) && !FMultiSelect) {
    const int index = ItemAtPos({x, std::clamp(y, 0, ClientHeight() - 1)}, true);
    if (index >= 0 && index != FItemIndex) SetItemIndex(index);
  }
  TScrollingWinControl::MouseMove(shift, x, y);
}

void TCustomListBox::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_GETDLGCODE: message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case CM_ENABLEDCHANGED: Invalidate(); break;
    case CM_FONTCHANGED:
      TScrollingWinControl::Dispatch(message);
      ItemsChanged(nullptr);
      return;
    default: break;
  }
  TScrollingWinControl::Dispatch(message);
}

TRect TCustomListBox::NonClientInsets() const {
  const TRect insets = TScrollingWinControl::NonClientInsets();
  const int border = ControlBorderWidth(FBorderStyle, Ctl3D());
  return {insets.Left + border, insets.Top + border, insets.Right + border, insets.Bottom + border};
}

void TCustomListBox::PaintNonClient(TDeviceContext& dc, const raster::Region& clip) {
  TScrollingWinControl::PaintNonClient(dc, clip);
  DrawControlBorder(dc, clip, FrameRectInWindow(), FBorderStyle, Ctl3D());
}

void TCustomListBox::PaintWindow(TCanvas& canvas) {
  const TRect client = ClientRect();
  canvas.Brush()->SetColor(Color());
  canvas.FillRect(client);
  canvas.SetFont(Font());
  const int count = FItems->Count();
  for (int i = TopIndex(); i < count; ++i) {
    const TRect row = ItemRect(i);
    if (row.Top >= client.Bottom) break;
    const bool chosen = FSelected[size_t(i)];
    canvas.Brush()->SetColor(chosen ? clHighlight : Color());
    canvas.FillRect(row);
    canvas.Font()->SetColor(!Enabled() ? clGrayText : chosen ? clHighlightText : Font()->Color());
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    canvas.TextOut(row.Left + kItemMargin, row.Top, FItems->Strings(i));
    canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
    if (i == FItemIndex && Focused()) canvas.DrawFocusRect(row);
  }
}

// ---------------------------------------------------------------------------------------
// TListBox

VCL_CLASS_INFO(TListBox) {
  using T = TListBox;
  b.Property("AutoComplete", &T::AutoComplete, &T::SetAutoComplete).Default(true);
  PublishAll(b, {"Align", "Anchors", "BiDiMode"});
  b.Property("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).Default(TBorderStyle::bsSingle);
  b.Publish("Color").Default(clWindow);
  b.Property("Columns", &T::Columns, &T::SetColumns).Default(0);
  PublishAll(b, {"Constraints", "Ctl3D", "DragCursor", "DragKind", "DragMode", "Enabled"});
  b.Property("ExtendedSelect", &T::ExtendedSelect, &T::SetExtendedSelect).Default(true);
  b.Publish("Font");
  b.Property("IntegralHeight", &T::IntegralHeight, &T::SetIntegralHeight).Default(false);
  b.Property("ItemHeight", &T::ItemHeight, &T::SetItemHeight).Default(16);
  b.ReadOnly("Items", &T::Items);
  b.Property("MultiSelect", &T::MultiSelect, &T::SetMultiSelect).Default(false);
  b.Publish("ParentBiDiMode");
  b.Publish("ParentColor").Default(false);
  PublishAll(b, {"ParentCtl3D", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint"});
  b.Property("Sorted", &T::Sorted, &T::SetSorted).Default(false);
  b.Publish("TabOrder");
  b.Publish("TabStop").Default(true);
  b.Property("TabWidth", &T::TabWidth, &T::SetTabWidth).Default(0);
  b.Publish("Visible");
  PublishAll(b, {"OnClick", "OnContextPopup", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag",
                 "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove",
                 "OnMouseUp", "OnStartDock", "OnStartDrag"});
}

TListBox::TListBox(TComponent* owner) : TCustomListBox(owner) {}

TListBox::~TListBox() = default;

// ---------------------------------------------------------------------------------------
// The parts of a combo box

// The edit part of a csDropDown combo box: the keys of the list go to the combo box first,
// and its changes are the combo box's.
class TComboEdit : public TCustomEdit {
  VCL_CLASS(TComboEdit, TCustomEdit)
 public:
  explicit TComboEdit(TCustomComboBox* combo) : TCustomEdit(combo), FCombo(combo) {
    SetBorderStyle(TBorderStyle::bsNone);
    SetAutoSize(false);
    SetTabStop(false);
    SetParentColor(true);
  }

 protected:
  void Change() override { FCombo->EditChanged(); }
  void KeyDown(uint16_t& key, TShiftState shift) override {
    if (FCombo->ComboKey(key, shift)) {
      key = 0;
      return;
    }
    TCustomEdit::KeyDown(key, shift);
  }
  void DoEnter() override {
    TCustomEdit::DoEnter();
    FCombo->DoEnter();
  }
  void DoExit() override {
    TCustomEdit::DoExit();
    FCombo->DoExit();
  }

 private:
  TCustomComboBox* FCombo;
};

VCL_CLASS_INFO(TComboEdit) {}

// The dropped-down list: a framed window under the combo box whose row under the mouse, or
// moved to by the keys, is highlighted. While it shows, it sees the input first.
class TComboList : public TPopupWindow {
  VCL_CLASS(TComboList, TPopupWindow)
 public:
  explicit TComboList(TCustomComboBox* combo) : TPopupWindow(nullptr), FCombo(combo), FHot(combo->ItemIndex()) {
    const int rows = std::clamp(combo->Items()->Count(), 1, combo->DropDownCount());
    const TPoint origin = combo->ClientToScreen({0, 0});
    const TRect insets = combo->NonClientInsets();
    SetBounds(origin.X - insets.Left, origin.Y - insets.Top + combo->Height(), combo->Width(),
              rows * combo->ItemHeight() + 2);
    MakeVisible();
  }

  int Hot() const { return FHot; }
  void SetHot(int value) {
    FHot = std::clamp(value, 0, std::max(0, FCombo->Items()->Count() - 1));
    if (FCombo->Items()->Count() == 0) FHot = -1;
    MakeVisible();
    Invalidate();
  }
  int Rows() const { return (Height() - 2) / FCombo->ItemHeight(); }
  int RowAt(TPoint screen) const {
    const int y = screen.Y - Top() - 1;
    return y < 0 ? -1 : FTop + y / FCombo->ItemHeight();
  }
  bool Holds(TPoint screen) const { return BoundsRect().Contains(screen); }
  // Moves the first row shown, leaving the hot item where it is.
  void ScrollRows(int step) {
    FTop = std::clamp(FTop + step, 0, std::max(0, FCombo->Items()->Count() - Rows()));
    Invalidate();
  }

 protected:
  void Paint() override {
    TCanvas& canvas = *Canvas();
    TRect all = ClientRect();
    canvas.Brush()->SetColor(clWindowFrame);
    canvas.FrameRect(all);
    InflateRect(all, -1, -1);
    canvas.Brush()->SetColor(FCombo->Color());
    canvas.FillRect(all);
    canvas.SetFont(FCombo->Font());
    const int h = FCombo->ItemHeight();
    for (int row = 0; row < Rows() && FTop + row < FCombo->Items()->Count(); ++row) {
      const int index = FTop + row;
      const TRect rect{all.Left, all.Top + row * h, all.Right, all.Top + (row + 1) * h};
      canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
      canvas.Brush()->SetColor(index == FHot ? clHighlight : FCombo->Color());
      canvas.FillRect(rect);
      canvas.Font()->SetColor(index == FHot ? clHighlightText : FCombo->Font()->Color());
      canvas.Brush()->SetStyle(TBrushStyle::bsClear);
      canvas.TextOut(rect.Left + kItemMargin, rect.Top, FCombo->Items()->Strings(index));
    }
  }

 private:
  void MakeVisible() {
    if (FHot < 0) return;
    if (FHot < FTop) FTop = FHot;
    else if (FHot >= FTop + Rows()) FTop = FHot - Rows() + 1;
  }
  TCustomComboBox* FCombo;
  int FHot;
  int FTop = 0;
};

VCL_CLASS_INFO(TComboList) {}

// ---------------------------------------------------------------------------------------
// TCustomComboBox

VCL_CLASS_INFO(TCustomComboBox) {}

TCustomComboBox::TCustomComboBox(TComponent* owner) : TCustomControl(owner) {
  FControlStyle = {TControlStyleItem::csCaptureMouse, TControlStyleItem::csSetCaption,
                   TControlStyleItem::csFixedHeight, TControlStyleItem::csOpaque};
  FItems = std::make_unique<TStringList>();
  FItems->OnChange = TNotifyEvent(this, &TCustomComboBox::ItemsChanged);
  SetColor(clWindow);
  SetParentColor(false);
  SetTabStop(true);
  SetBounds(Left(), Top(), 145, 21);
  FEdit = new TComboEdit(this);
  FEdit->SetParent(this);
  LayoutEdit();
}

TCustomComboBox::~TCustomComboBox() {
  FItems->OnChange = nullptr;
  if (FList) {
    Application->SetInputHook(nullptr);
    FreeAndNil(FList);
  }
}

TCustomEdit* TCustomComboBox::EditPart() const { return FEdit; }

int TCustomComboBox::ItemHeight() const {
  TBitmap measure;
  measure.Canvas()->SetFont(Font());
  return measure.Canvas()->TextHeight("Wg");
}

TEditCharCase TCustomComboBox::CharCase() const { return FEdit ? FEdit->CharCase() : TEditCharCase::ecNormal; }
void TCustomComboBox::SetCharCase(TEditCharCase value) {
  if (FEdit) FEdit->SetCharCase(value);
}
int32_t TCustomComboBox::MaxLength() const { return FEdit ? FEdit->MaxLength() : 0; }
void TCustomComboBox::SetMaxLength(int32_t value) {
  if (FEdit) FEdit->SetMaxLength(value);
}

void TCustomComboBox::SetStyle(TComboBoxStyle value) {
  if (!StoreValue(FStyle, value)) return;
  const bool editable = value == TComboBoxStyle::csDropDown || value == TComboBoxStyle::csSimple;
  if (editable && !FEdit) {
    FEdit = new TComboEdit(this);
    FEdit->SetParent(this);
    FEdit->SetText(Text());
    LayoutEdit();
  } else if (!editable && FEdit) {
    FreeAndNil(FEdit);
  }
  Invalidate();
}

void TCustomComboBox::LayoutEdit() {
  if (!FEdit) return;
  const TRect client = ClientRect();
  const TRect button = ButtonRect();
  FEdit->SetBounds(client.Left + 1, client.Top + 1, button.Left - client.Left - 1, client.Height() - 2);
}

TRect TCustomComboBox::ButtonRect() const {
  const TRect client = ClientRect();
  return {client.Right - kScrollButtonWidth, client.Top, client.Right, client.Bottom};
}

int TCustomComboBox::ItemIndex() const { return FItemIndex; }

void TCustomComboBox::SetItemIndex(int value) {
  if (IsLoading()) {
    FLoadedItemIndex = value;
    return;
  }
  if (value < -1 || value >= FItems->Count()) value = -1;
  FItemIndex = value;
  const std::string text = value >= 0 ? FItems->Strings(value) : std::string();
  if (FEdit) {
    FChoosing = true;  // the edit part's change is the choice's, not typing
    FEdit->SetText(text);
    FChoosing = false;
    FEdit->SelectAll();
  }
  TCustomControl::SetCaption(text);
  Invalidate();
}

// The text of a drop-down list is one of its items; the edit part shows any.
void TCustomComboBox::SetCaption(const std::string& value) {
  if (FEdit) {
    FEdit->SetText(value);
    TCustomControl::SetCaption(FEdit->Text());
    FItemIndex = FItems->IndexOf(value);
    return;
  }
  if (IsLoading()) {
    TCustomControl::SetCaption(value);
    return;
  }
  const int index = FItems->IndexOf(value);
  if (index >= 0 || value.empty()) SetItemIndex(index);
}

void TCustomComboBox::Loaded() {
  TCustomControl::Loaded();
  if (FLoadedItemIndex >= 0 && FLoadedItemIndex < FItems->Count()) {
    FItemIndex = FLoadedItemIndex;
    if (!FEdit) TCustomControl::SetCaption(FItems->Strings(FItemIndex));
  }
  FLoadedItemIndex = -1;
}

void TCustomComboBox::ItemsChanged(TObject*) {
  if (FItemIndex >= FItems->Count()) FItemIndex = -1;
  if (FList) FList->Invalidate();
  Invalidate();
}

void TCustomComboBox::EditChanged() {
  TCustomControl::SetCaption(FEdit->Text());
  if (FChoosing) return;
  FItemIndex = FItems->IndexOf(FEdit->Text());
  Change();
}

void TCustomComboBox::Select() {
  if (OnSelect) OnSelect(this);
  else Change();
}

void TCustomComboBox::UserSelect(int index) {
  if (index < 0 || index >= FItems->Count() || index == FItemIndex) return;
  SetItemIndex(index);
  Click();
  Select();
}

void TCustomComboBox::SetFocus() {
  if (FEdit) FEdit->SetFocus();
  else TCustomControl::SetFocus();
}

void TCustomComboBox::SetDroppedDown(bool value) {
  if (value == DroppedDown()) return;
  if (!value) {
    CloseUp(false);
    return;
  }
  OnDropDown(this);
  FList = new TComboList(this);
  FList->Show();
  Application->SetInputHook([this](const backend::Event& e) {
    using Type = backend::Event::Type;
    const TPoint at{e.Screen.X, e.Screen.Y};
    switch (e.Kind) {
      case Type::MouseMove:
        if (FList->Holds(at)) FList->SetHot(FList->RowAt(at));
        return FList->Holds(at);
      case Type::MouseDown: {
        if (FList->Holds(at)) return true;
        // A press elsewhere closes the list and goes no further.
        CloseUp(false);
        return true;
      }
      case Type::MouseUp:
        if (!FList->Holds(at)) return false;
        CloseUp(true);
        return true;
      case Type::MouseWheel:
        FList->ScrollRows(-e.WheelDelta / WHEEL_DELTA * kWheelScrollLines);
        return true;
      case Type::KeyDown: {
        const bool alt = (e.Modifiers & backend::ModAlt) != 0;
        switch (e.Key) {
          case VK_UP:
          case VK_DOWN:
            if (alt) CloseUp(true);
            else FList->SetHot(FList->Hot() + (e.Key == VK_DOWN ? 1 : -1));
            return true;
          case VK_PRIOR: FList->SetHot(FList->Hot() - FList->Rows() + 1); return true;
          case VK_NEXT: FList->SetHot(FList->Hot() + FList->Rows() - 1); return true;
          case VK_RETURN:
          case VK_F4: CloseUp(true); return true;
          case VK_ESCAPE: CloseUp(false); return true;
          case VK_TAB: CloseUp(true); return false;
          default: return false;
        }
      }
      case Type::Char:
        if (FEdit || e.Character < 0x20 || e.Character >= 0x80) return e.Character < 0x20;
        FList->SetHot(FTypeAhead.Find(char(e.Character), FList->Hot(), FItems->Count(),
                                      [this](int i) { return FItems->Strings(i); }));
        return true;
      default: return false;
    }
  });
}

void TCustomComboBox::CloseUp(bool choose) {
  if (!FList) return;
  const int chosen = FList->Hot();
  Application->SetInputHook(nullptr);
  FreeAndNil(FList);
  if (choose) UserSelect(chosen);
  OnCloseUp(this);
  Invalidate();
}

bool TCustomComboBox::ScrollByWheel(int lines) {
  const int count = FItems->Count();
  if (count == 0) return false;
  UserSelect(std::clamp(FItemIndex + lines / kWheelScrollLines, 0, count - 1));
  return true;
}

bool TCustomComboBox::ComboKey(uint16_t key, TShiftState shift) {
  const bool alt = shift.Contains(TShiftStateItem::ssAlt);
  if (key == VK_F4 || (alt && (key == VK_DOWN || key == VK_UP))) {
    SetDroppedDown(!DroppedDown());
    return true;
  }
  const int count = FItems->Count();
  if (count == 0) return false;
  switch (key) {
    case VK_UP: UserSelect(std::max(0, FItemIndex - 1)); return true;
    case VK_DOWN: UserSelect(std::min(count - 1, FItemIndex + 1)); return true;
    case VK_HOME:
      if (FEdit) return false;
      UserSelect(0);
      return true;
    case VK_END:
      if (FEdit) return false;
      UserSelect(count - 1);
      return true;
    default: return false;
  }
}

void TCustomComboBox::KeyDown(uint16_t& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  if (key != 0 && ComboKey(key, shift)) key = 0;
}

void TCustomComboBox::KeyPress(char& key) {
  TCustomControl::KeyPress(key);
  if (uint8_t(key) <= ' ' || FEdit) return;
  const int found = FTypeAhead.Find(key, FItemIndex, FItems->Count(), [this](int i) { return FItems->Strings(i); });
  key = 0;
  UserSelect(found);
}

void TCustomComboBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft && !IsDesigning()) {
    if (CanFocus()) SetFocus();
    if (!FEdit || ButtonRect().Contains({x, y})) SetDroppedDown(!DroppedDown());
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomComboBox::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_GETDLGCODE: message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; return;
    case WM_KILLFOCUS: CloseUp(false); [[fallthrough]];
    case WM_SETFOCUS:
    case CM_ENABLEDCHANGED: Invalidate(); break;
    case CM_FONTCHANGED:
      TCustomControl::Dispatch(message);
      if (FEdit) FEdit->SetFont(Font());
      return;
    case CM_TEXTCHANGED: Invalidate(); return;
    default: break;
  }
  TCustomControl::Dispatch(message);
}

void TCustomComboBox::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  TCustomControl::SetBounds(left, top, width, height);
  LayoutEdit();
}

TRect TCustomComboBox::NonClientInsets() const {
  const int border = ControlBorderWidth(TBorderStyle::bsSingle, Ctl3D());
  return {border, border, border, border};
}

void TCustomComboBox::PaintNonClient(TDeviceContext& dc, const raster::Region& clip) {
  TCustomControl::PaintNonClient(dc, clip);
  DrawControlBorder(dc, clip, FrameRectInWindow(), TBorderStyle::bsSingle, Ctl3D());
}

// The button with its arrow; a drop-down list shows its text, in the highlight while focused.
void TCustomComboBox::Paint() {
  TCanvas& canvas = *Canvas();
  const TRect client = ClientRect();
  canvas.Brush()->SetColor(Color());
  canvas.FillRect(client);
  TRect button = ButtonRect();
  DrawFrameControl(canvas.Handle(), &button, DFC_BUTTON,
                   DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (DroppedDown() ? DFCS_PUSHED : 0));
  const int cx = (button.Left + button.Right) / 2 + (DroppedDown() ? 1 : 0);
  const int cy = (button.Top + button.Bottom) / 2 - 1 + (DroppedDown() ? 1 : 0);
  canvas.Brush()->SetColor(Enabled() ? clBtnText : clBtnShadow);
  for (int row = 0; row < 4; ++row) canvas.FillRect({cx - 3 + row, cy - 1 + row, cx + 4 - row, cy + row});
  if (FEdit) return;
  TRect text{client.Left + 1, client.Top + 1, button.Left - 1, client.Bottom - 1};
  const bool focused = Focused() && !DroppedDown();
  canvas.Brush()->SetColor(focused ? clHighlight : Color());
  canvas.FillRect(text);
  canvas.SetFont(Font());
  canvas.Font()->SetColor(!Enabled() ? clGrayText : focused ? clHighlightText : Font()->Color());
  canvas.Brush()->SetStyle(TBrushStyle::bsClear);
  canvas.TextOut(text.Left + 1, text.Top + (text.Height() - canvas.TextHeight("Wg")) / 2, Text());
  if (focused) {
    canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
    canvas.DrawFocusRect(text);
  }
}

// ---------------------------------------------------------------------------------------
// TComboBox

VCL_CLASS_INFO(TComboBox) {
  using T = TComboBox;
  b.Property("AutoComplete", &T::AutoComplete, &T::SetAutoComplete).Default(true);
  b.Property("AutoDropDown", &T::AutoDropDown, &T::SetAutoDropDown).Default(false);
  b.Property("Style", &T::Style, &T::SetStyle).Default(TComboBoxStyle::csDropDown);
  PublishAll(b, {"Anchors", "BiDiMode"});
  b.Property("CharCase", &T::CharCase, &T::SetCharCase).Default(TEditCharCase::ecNormal);
  b.Publish("Color").Default(clWindow);
  PublishAll(b, {"Constraints", "Ctl3D", "DragCursor", "DragKind", "DragMode"});
  b.Property("DropDownCount", &T::DropDownCount, &T::SetDropDownCount).Default(8);
  PublishAll(b, {"Enabled", "Font"});
  b.Property("ItemHeight", &T::ItemHeight, &T::SetItemHeight).Default(16);
  b.Property("ItemIndex", &T::ItemIndex, &T::SetItemIndex).Default(-1);
  b.Property("MaxLength", &T::MaxLength, &T::SetMaxLength).Default(0);
  b.Publish("ParentBiDiMode");
  b.Publish("ParentColor").Default(false);
  PublishAll(b, {"ParentCtl3D", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint"});
  b.Property("Sorted", &T::Sorted, &T::SetSorted).Default(false);
  b.Publish("TabOrder");
  b.Publish("TabStop").Default(true);
  PublishAll(b, {"Text", "Visible"});
  b.Property("OnChange", &T::OnChange);
  b.Publish("OnClick");
  b.Property("OnCloseUp", &T::OnCloseUp);
  PublishAll(b, {"OnContextPopup", "OnDblClick", "OnDragDrop", "OnDragOver"});
  b.Property("OnDropDown", &T::OnDropDown);
  PublishAll(b, {"OnEndDock", "OnEndDrag", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp"});
  b.Property("OnSelect", &T::OnSelect);
  PublishAll(b, {"OnStartDock", "OnStartDrag"});
  b.ReadOnly("Items", &T::Items);
}

TComboBox::TComboBox(TComponent* owner) : TCustomComboBox(owner) {}

TComboBox::~TComboBox() = default;

}  // namespace vcl
