// Memos: the edit box's editing on a text of many lines, laid out in rows that wrap or scroll.
#include "controls/ControlBorder.h"
#include "controls/Publishing.h"
#include "controls/ScrollBarPainting.h"
#include "controls/ScrollBarTracking.h"
#include "controls/StoreValue.h"
#include "text/Utf8.h"
#include "vcl/StdCtrls.h"

namespace vcl {

namespace {

constexpr int kTextMargin = 1;  // pixels between the client edge and the text

bool IsSpace(const std::string& text, size_t from, size_t to) {
  return to == from + 1 && (text[from] == ' ' || text[from] == '\t');
}

}  // namespace

VCL_CLASS_INFO(TCustomMemo) {}

TCustomMemo::TCustomMemo(TComponent* owner)
    : TCustomEdit(owner),
      FLines(std::make_unique<TStringList>()),
      FTracker(std::make_unique<TScrollBarTracker>(
          *this, [this](bool vertical) { return BarOf(vertical); },
          [this](bool vertical, int code, int position) { ScrollTo(vertical, code, position); })) {
  FControlStyle.Exclude(TControlStyleItem::csFixedHeight);
  SetAutoSize(false);
  SetAutoSelect(false);  // a memo keeps its caret where it was when the focus comes
  SetBounds(Left(), Top(), 185, 89);
  FLines->SetLineBreak("\r\n");
  FLines->OnChange = [this](TObject* sender) { LinesChanged(sender); };
}

TCustomMemo::~TCustomMemo() { FLines->OnChange = nullptr; }

void TCustomMemo::SetAlignment(TAlignment value) {
  if (StoreValue(FAlignment, value)) Invalidate();
}

void TCustomMemo::SetScrollBars(TScrollStyle value) {
  if (!StoreValue(FScrollBars, value)) return;
  SetBounds(Left(), Top(), Width(), Height());  // the client area changes
  ForgetLayout();
}

void TCustomMemo::SetWordWrap(bool value) {
  if (!StoreValue(FWordWrap, value)) return;
  FScrollX = 0;
  ForgetLayout();
}

void TCustomMemo::ForgetLayout() {
  FRowsValid = false;
  ScrollToCaret();
  Invalidate();
}

// Lines edited in code give the text; the text typed gives the lines.
void TCustomMemo::LinesChanged(TObject*) {
  if (FSyncing) return;
  FSyncing = true;
  SetText(FLines->Text());
  FSyncing = false;
}

TPoint TCustomMemo::CaretPos() const {
  const int caret = CaretPlace();
  const std::string& text = Text();
  int line = 0, column = 0, place = 0;
  for (size_t pos = 0; pos < text.size() && place < caret; ++place) {
    const char32_t c = text::DecodeUtf8(text, pos);
    if (c == '\n') {
      ++line;
      column = 0;
    } else if (c != '\r') {
      ++column;
    }
  }
  return {column, line};
}

// ---------------------------------------------------------------------------------------
// Layout

int TCustomMemo::RowHeight() const { return std::max(1, MeasureCanvas().TextHeight("Wg")); }

int TCustomMemo::VisibleRows() const { return std::max(1, (ClientHeight() - 2 * kTextMargin) / RowHeight()); }

// Rows end at each line break; with WordWrap a row also ends after the last space that
// fits the client width, or inside a word longer than the width.
const std::vector<TCustomMemo::TRow>& TCustomMemo::Rows() const {
  if (FRowsValid) return FRows;
  FRows.clear();
  const std::string& text = Text();
  TCanvas& canvas = MeasureCanvas();
  const int room = std::max(1, ClientWidth() - 2 * kTextMargin);
  TRow row{0, 0, 0, 0};
  TRow lastSpace{-1, 0, 0, 0};  // the row up to and with its last space
  int place = 0;
  for (size_t pos = 0; pos < text.size(); ++place) {
    const size_t from = pos;
    const char32_t c = text::DecodeUtf8(text, pos);
    if (c == '\n') {
      row.To = from > row.From && text[from - 1] == '\r' ? from - 1 : from;
      row.Count = place - row.First - (row.To < from ? 1 : 0);
      FRows.push_back(row);
      row = {place + 1, 0, pos, pos};
      lastSpace.First = -1;
      continue;
    }
    if (FWordWrap && c != '\r' && place > row.First &&
        canvas.TextWidth(text.substr(row.From, pos - row.From)) > room && !IsSpace(text, from, pos)) {
      const TRow broken = lastSpace.First >= 0 ? lastSpace : TRow{row.First, place - row.First, row.From, from};
      FRows.push_back(broken);
      row = {broken.First + broken.Count, 0, broken.To, broken.To};
      lastSpace.First = -1;
    }
    if (IsSpace(text, from, pos)) lastSpace = {row.First, place + 1 - row.First, row.From, pos};
  }
  row.To = text.size();
  row.Count = place - row.First;
  FRows.push_back(row);
  FRowsValid = true;
  return FRows;
}

// The row showing a place; a place where a wrapped row ends shows at the start of the next.
int TCustomMemo::RowOf(int place) const {
  const std::vector<TRow>& rows = Rows();
  int found = 0;
  for (size_t i = 0; i < rows.size() && rows[i].First <= place; ++i) found = int(i);
  return found;
}

int TCustomMemo::RowLeft(const TRow& row) const {
  if (FAlignment == TAlignment::taLeftJustify) return kTextMargin - FScrollX;
  const int room = ClientWidth() - 2 * kTextMargin;
  // The space a wrapped row ends with does not count.
  std::string shown = Text().substr(row.From, row.To - row.From);
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  const int width = MeasureCanvas().TextWidth(shown);
  switch (FAlignment) {
    case TAlignment::taRightJustify: return kTextMargin + std::max(0, room - width) - FScrollX;
    case TAlignment::taCenter: return kTextMargin + std::max(0, room - width) / 2 - FScrollX;
    default: return kTextMargin - FScrollX;
  }
}

int TCustomMemo::RowPlaceX(const TRow& row, int place) const {
  const std::string& text = Text();
  size_t to = row.From;
  for (int i = row.First; i < place && to < row.To; ++i) text::DecodeUtf8(text, to);
  return RowLeft(row) + MeasureCanvas().TextWidth(text.substr(row.From, to - row.From));
}

// The place in a row nearest to a client x.
int TCustomMemo::PlaceInRow(int rowIndex, int x) const {
  const TRow& row = Rows()[size_t(rowIndex)];
  const std::string& text = Text();
  TCanvas& canvas = MeasureCanvas();
  const int target = x - RowLeft(row);
  int left = 0, place = row.First;
  for (size_t pos = row.From; pos < row.To; ++place) {
    text::DecodeUtf8(text, pos);
    const int right = canvas.TextWidth(text.substr(row.From, pos - row.From));
    if (target < (left + right + 1) / 2) return place;
    left = right;
  }
  return place;
}

int TCustomMemo::PlaceAt(int x, int y) const {
  const int row = FTopRow + (y - kTextMargin) / RowHeight() - (y < kTextMargin ? 1 : 0);
  return PlaceInRow(std::clamp(row, 0, int(Rows().size()) - 1), x);
}

// The caret's row stays among those shown, and without WordWrap its x inside the width.
void TCustomMemo::ScrollToCaret() {
  const int row = RowOf(CaretPlace());
  const int shown = VisibleRows();
  if (row < FTopRow) FTopRow = row;
  else if (row >= FTopRow + shown) FTopRow = row - shown + 1;
  FTopRow = std::clamp(FTopRow, 0, std::max(0, int(Rows().size()) - 1));
  if (FWordWrap) {
    FScrollX = 0;
    return;
  }
  const int room = std::max(1, ClientWidth() - 2 * kTextMargin);
  const int x = RowPlaceX(Rows()[size_t(row)], CaretPlace()) + FScrollX - kTextMargin;
  if (x < FScrollX) FScrollX = std::max(0, x - room / 3);
  else if (x > FScrollX + room - 1) FScrollX = x - room + 1 + room / 3;
}

// ---------------------------------------------------------------------------------------
// Input

void TCustomMemo::KeyDown(uint16_t& key, TShiftState shift) {
  const bool extend = shift.Contains(TShiftStateItem::ssShift);
  const bool ctrl = shift.Contains(TShiftStateItem::ssCtrl);
  const int caret = CaretPlace();
  const int row = RowOf(caret);
  const int rowCount = int(Rows().size());
  auto moveRows = [&](int by) {
    const TRow& from = Rows()[size_t(row)];
    const int x = RowPlaceX(from, caret);
    const int target = std::clamp(row + by, 0, rowCount - 1);
    MoveCaret(target == row ? (by < 0 ? from.First : from.First + from.Count) : PlaceInRow(target, x), extend);
  };
  switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END: {
      TCustomControl::KeyDown(key, shift);  // OnKeyDown first, as for the edit's keys
      if (key == 0) return;
      const TRow& current = Rows()[size_t(row)];
      if (key == VK_UP) moveRows(-1);
      else if (key == VK_DOWN) moveRows(1);
      else if (key == VK_PRIOR) moveRows(-VisibleRows());
      else if (key == VK_NEXT) moveRows(VisibleRows());
      else if (key == VK_HOME) MoveCaret(ctrl ? 0 : current.First, extend);
      else MoveCaret(ctrl ? Length() : current.First + current.Count, extend);
      key = 0;
      return;
    }
    case VK_RETURN:
    case VK_TAB:
      TCustomControl::KeyDown(key, shift);
      if (key == 0 || (key == VK_RETURN ? !FWantReturns : !FWantTabs || ctrl)) return;
      UserReplace(key == VK_RETURN ? "\r\n" : "\t");
      key = 0;
      return;
    case VK_BACK:
    case VK_DELETE: {
      // A CR LF goes as one.
      const std::string& text = Text();
      if (SelLength() == 0 && !ReadOnly() && !ctrl) {
        const int from = key == VK_BACK ? caret - 2 : caret;
        const size_t fromByte = text::ByteOffsetOfPlace(text, std::max(0, from));
        if (from >= 0 && text.compare(fromByte, 2, "\r\n") == 0) {
          SetSelStart(from);
          SetSelLength(2);
        }
      }
      break;
    }
    default: break;
  }
  TCustomEdit::KeyDown(key, shift);
  // Left and Right step over a CR LF whole.
  const std::string& text = Text();
  const size_t at = text::ByteOffsetOfPlace(text, CaretPlace());
  if (at > 0 && at < text.size() && text[at - 1] == '\r' && text[at] == '\n')
    MoveCaret(CaretPlace() + (CaretPlace() < caret ? -1 : 1), extend);
}

void TCustomMemo::Dispatch(TMessage& message) {
  if (FTracker->Handle(message)) return;
  switch (message.Msg) {
    case WM_GETDLGCODE:
      TCustomEdit::Dispatch(message);
      if (FWantReturns) message.Result |= DLGC_WANTALLKEYS;
      if (FWantTabs) message.Result |= DLGC_WANTTAB;
      return;
    case CM_TEXTCHANGED:
      FRowsValid = false;
      if (!FSyncing) {
        FSyncing = true;
        FLines->SetText(Text());
        FSyncing = false;
      }
      break;
    case WM_NCLBUTTONDOWN: FTracker->Press(ScreenToClient({TWMMouse(message).XPos(), TWMMouse(message).YPos()})); return;
    case CM_FONTCHANGED:
    case WM_SIZE: FRowsValid = false; break;
    default: break;
  }
  TCustomEdit::Dispatch(message);
}

bool TCustomMemo::HasVertScrollBar() const {
  return FScrollBars == TScrollStyle::ssVertical || FScrollBars == TScrollStyle::ssBoth;
}

bool TCustomMemo::HasHorzScrollBar() const {
  return FScrollBars == TScrollStyle::ssHorizontal || FScrollBars == TScrollStyle::ssBoth;
}

int TCustomMemo::WidestRow() const {
  int widest = 0;
  for (const TRow& row : Rows())
    widest = std::max(widest, MeasureCanvas().TextWidth(Text().substr(row.From, row.To - row.From)));
  return widest;
}

// The vertical bar counts pixels of rows, the horizontal one pixels of the widest row; a bar
// whose text fits has no range and so no thumb.
std::optional<TScrollBarGeometry> TCustomMemo::BarOf(bool vertical) const {
  if (vertical ? !HasVertScrollBar() : !HasHorzScrollBar()) return std::nullopt;
  const TRect client = ClientRect();
  auto range = [](int extent, int page) { return extent > page ? extent : 0; };
  if (vertical) {
    const int rowHeight = RowHeight(), page = VisibleRows() * rowHeight;
    return TScrollBarGeometry{VerticalBarBeside(client), true,
                              {FTopRow * rowHeight, range(int(Rows().size()) * rowHeight, page), page}};
  }
  return TScrollBarGeometry{HorizontalBarBeside(client), false,
                            {FScrollX, range(WidestRow() + 2 * kTextMargin, client.Width()), client.Width()}};
}

// The arrows scroll a row (or a character's width sideways), the track a page, and the thumb
// to its place; the caret stays where it was.
void TCustomMemo::ScrollTo(bool vertical, int code, int position) {
  const std::optional<TScrollBarGeometry> bar = BarOf(vertical);
  if (!bar) return;
  const int line = vertical ? RowHeight() : MeasureCanvas().TextWidth("W");
  const int maxPosition = std::max(0, bar->State.MaxPosition());
  int at = bar->State.Position;
  switch (code) {
    case SB_LINEUP: at -= line; break;
    case SB_LINEDOWN: at += line; break;
    case SB_PAGEUP: at -= bar->State.Page; break;
    case SB_PAGEDOWN: at += bar->State.Page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: at = position; break;
    case SB_TOP: at = 0; break;
    case SB_BOTTOM: at = maxPosition; break;
    default: return;
  }
  at = std::clamp(at, 0, maxPosition);
  if (vertical) FTopRow = (at + line / 2) / line;
  else FScrollX = at;
  Invalidate();
}

void TCustomMemo::ScrollRows(int step) {
  FTopRow = std::clamp(FTopRow + step, 0, std::max(0, int(Rows().size()) - VisibleRows()));
  Invalidate();
}

bool TCustomMemo::ScrollByWheel(int lines) {
  if (int(Rows().size()) <= VisibleRows()) return false;
  ScrollRows(lines);
  return true;
}

void TCustomMemo::DefaultHandler(TMessage& message) {
  if (message.Msg == WM_NCHITTEST) {
    message.Result = FTracker->HitTest(ScreenToClient({TWMMouse(message).XPos(), TWMMouse(message).YPos()}));
    if (message.Result != HTNOWHERE) return;
  }
  TCustomEdit::DefaultHandler(message);
}

// ---------------------------------------------------------------------------------------
// Size and painting

TRect TCustomMemo::NonClientInsets() const {
  TRect insets = TCustomEdit::NonClientInsets();
  if (HasVertScrollBar()) insets.Right += kScrollBarSize;
  if (HasHorzScrollBar()) insets.Bottom += kScrollBarSize;
  return insets;
}

void TCustomMemo::PaintNonClient(TDeviceContext& dc, const raster::Region& clip) {
  TCustomEdit::PaintNonClient(dc, clip);
  dc.Origin = {};
  dc.Clip = clip;
  FTracker->PaintBeside(dc, ClientRectInWindow(), Enabled());
}

void TCustomMemo::Paint() {
  TCanvas& canvas = *Canvas();
  const TRect client = ClientRect();
  canvas.Brush()->SetColor(Color());
  canvas.FillRect(client);
  canvas.SetFont(Font());
  const std::vector<TRow>& rows = Rows();
  const std::string& text = Text();
  const int height = RowHeight();
  const bool focused = Focused();
  const bool showSelection = SelLength() > 0 && (focused || !HideSelection());
  const int selFrom = SelStart(), selTo = SelStart() + SelLength();
  for (int i = FTopRow; i < int(rows.size()); ++i) {
    const int top = kTextMargin + (i - FTopRow) * height;
    if (top >= client.Bottom) break;
    const TRow& row = rows[size_t(i)];
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    canvas.Font()->SetColor(Enabled() ? Font()->Color() : clGrayText);
    canvas.TextOut(RowLeft(row), top, text.substr(row.From, row.To - row.From));
    const int from = std::max(selFrom, row.First), to = std::min(selTo, row.First + row.Count);
    if (showSelection && from < to) {
      const int x0 = RowPlaceX(row, from), x1 = RowPlaceX(row, to);
      const size_t b0 = text::ByteOffsetOfPlace(text, from), b1 = text::ByteOffsetOfPlace(text, to);
      canvas.Brush()->SetColor(clHighlight);
      canvas.FillRect({x0, top, x1, top + height});
      canvas.Brush()->SetStyle(TBrushStyle::bsClear);
      canvas.Font()->SetColor(clHighlightText);
      canvas.TextOut(x0, top, text.substr(b0, b1 - b0));
    }
  }
  if (focused && SelLength() == 0) {
    // The caret: a line of the row's height in the text colour.
    const int row = RowOf(CaretPlace());
    const int x = RowPlaceX(rows[size_t(row)], CaretPlace());
    const int top = kTextMargin + (row - FTopRow) * height;
    canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
    canvas.Brush()->SetColor(clWindowText);
    canvas.FillRect({x, top, x + 1, top + height});
  }
}

// ---------------------------------------------------------------------------------------
// TMemo

VCL_CLASS_INFO(TMemo) {
  using T = TMemo;
  b.Publish("Align");
  b.Property("Alignment", &T::Alignment, &T::SetAlignment).Default(TAlignment::taLeftJustify);
  PublishAll(b, {"Anchors", "BiDiMode"});
  b.Property("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).Default(TBorderStyle::bsSingle);
  b.Publish("Color").Default(clWindow);
  PublishAll(b, {"Constraints", "Ctl3D", "DragCursor", "DragKind", "DragMode", "Enabled", "Font"});
  b.Property("HideSelection", &T::HideSelection, &T::SetHideSelection).Default(true);
  b.ReadOnly("Lines", &T::Lines);
  b.Property("MaxLength", &T::MaxLength, &T::SetMaxLength).Default(0);
  b.Property("OEMConvert", &T::OEMConvert, &T::SetOEMConvert).Default(false);
  b.Publish("ParentBiDiMode");
  b.Publish("ParentColor").Default(false);
  PublishAll(b, {"ParentCtl3D", "ParentFont", "ParentShowHint", "PopupMenu"});
  b.Property("ReadOnly", &T::ReadOnly, &T::SetReadOnly).Default(false);
  b.Property("ScrollBars", &T::ScrollBars, &T::SetScrollBars).Default(TScrollStyle::ssNone);
  PublishAll(b, {"ShowHint", "TabOrder"});
  b.Publish("TabStop").Default(true);
  b.Publish("Visible");
  b.Property("WantReturns", &T::WantReturns, &T::SetWantReturns).Default(true);
  b.Property("WantTabs", &T::WantTabs, &T::SetWantTabs).Default(false);
  b.Property("WordWrap", &T::WordWrap, &T::SetWordWrap).Default(true);
  b.Property("OnChange", &T::OnChange);
  PublishAll(b, {"OnClick", "OnContextPopup", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag",
                 "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove",
                 "OnMouseUp", "OnStartDock", "OnStartDrag"});
}

TMemo::TMemo(TComponent* owner) : TCustomMemo(owner) {}

TMemo::~TMemo() = default;

}  // namespace vcl
