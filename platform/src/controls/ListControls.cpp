// List boxes and the type-ahead search of the lists.
#include "controls/ControlBorder.h"
#include "controls/Publishing.h"
#include "controls/StoreValue.h"
#include "vcl/StdCtrls.h"

namespace vcl {

namespace {

constexpr uint32_t kTypeAheadTimeout = 1000;
constexpr int kItemMargin = 2;  // pixels before the text of a row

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

}  // namespace vcl
