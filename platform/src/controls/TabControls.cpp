// The tab strip that tab controls and page controls share, and the tab control of strings.
#include <algorithm>
#include <numeric>

#include "controls/EmbossedText.h"
#include "controls/Publishing.h"
#include "controls/StoreValue.h"
#include "controls/TabControlPublishing.h"
#include "controls/TextMeasure.h"
#include "raster/Surface.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"

namespace vcl {

// The strip measured along and across: tabs in strip coordinates (across counted from the
// control's edge on the tabs' side), each as it stands unselected.
struct TCustomTabControl::TLayout {
  std::vector<TRect> Tabs;  // empty for a tab scrolled out of view
  std::vector<int> ImageIndexes;
  int Rows = 1;
  int RowHeight = 0;
  int Depth = 0;          // across: where the frame (or the display area) begins
  bool Scrolls = false;   // a single line does not fit: the scroller shows
  int LastFirstTab = 0;   // the farthest the scroller goes
  int VisibleEnd = 0;     // along: tabs are cut here, before the scroller
};

namespace {

// Space along a tab on each side of its content, between an image and the caption, and
// between button tabs.
constexpr int kTabPadding = 6;
constexpr int kImageGap = 3;
constexpr int kButtonGap = 3;
// The selected tab stands out this much on each side but the page's.
constexpr int kRaise = 2;
// The frame's two lines and the margin inside them.
constexpr int kFrameInset = 4;
constexpr int kScrollerWidth = 32;

void Fill(TCanvas& canvas, TColor color, const TRect& rect) {
  canvas.Brush()->SetColor(color);
  canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
  canvas.FillRect(rect);
}

// Which side of a tab the page is on.
enum class Side { Left, Top, Right, Bottom };

Side PageSide(TTabPosition position) {
  switch (position) {
    case TTabPosition::tpTop: return Side::Bottom;
    case TTabPosition::tpBottom: return Side::Top;
    case TTabPosition::tpLeft: return Side::Right;
    default: return Side::Left;
  }
}

Side Opposite(Side side) {
  switch (side) {
    case Side::Left: return Side::Right;
    case Side::Top: return Side::Bottom;
    case Side::Right: return Side::Left;
    default: return Side::Top;
  }
}

// The classic tab outline on every side but the page's: light from the top left, the sides
// that face down or right in the dark shadow with the shadow inside, the two outer corners
// cut off by a pixel.
void PaintTabEdges(TCanvas& canvas, const TRect& r, Side open) {
  const Side outer = Opposite(open);
  auto cut = [&](Side end) { return end == outer ? 2 : 0; };
  if (open != Side::Left) Fill(canvas, clBtnHighlight, Rect(r.Left, r.Top + cut(Side::Top), r.Left + 1, r.Bottom - cut(Side::Bottom)));
  if (open != Side::Top) Fill(canvas, clBtnHighlight, Rect(r.Left + cut(Side::Left), r.Top, r.Right - cut(Side::Right), r.Top + 1));
  if (open != Side::Right) {
    const TRect line = Rect(r.Right - 1, r.Top + cut(Side::Top), r.Right, r.Bottom - cut(Side::Bottom));
    Fill(canvas, cl3DDkShadow, line);
    Fill(canvas, clBtnShadow, Rect(line.Left - 1, line.Top, line.Left, line.Bottom));
  }
  if (open != Side::Bottom) {
    const TRect line = Rect(r.Left + cut(Side::Left), r.Bottom - 1, r.Right - cut(Side::Right), r.Bottom);
    Fill(canvas, cl3DDkShadow, line);
    Fill(canvas, clBtnShadow, Rect(line.Left, line.Top - 1, line.Right, line.Top));
  }
  // The corners at the outer side's ends.
  const bool top = outer == Side::Top, bottom = outer == Side::Bottom;
  const bool left = outer == Side::Left, right = outer == Side::Right;
  if (top || left) Fill(canvas, clBtnHighlight, Rect(r.Left + 1, r.Top + 1, r.Left + 2, r.Top + 2));
  if (top || right) Fill(canvas, cl3DDkShadow, Rect(r.Right - 2, r.Top + 1, r.Right - 1, r.Top + 2));
  if (bottom || left) Fill(canvas, cl3DDkShadow, Rect(r.Left + 1, r.Bottom - 2, r.Left + 2, r.Bottom - 1));
  if (bottom || right) Fill(canvas, cl3DDkShadow, Rect(r.Right - 2, r.Bottom - 2, r.Right - 1, r.Bottom - 1));
}

// The width of a caption as its tab shows it, without the marks of its accelerator.
int CaptionWidth(TCanvas& canvas, const std::string& caption) {
  TRect r{};
  DrawText(canvas.Handle(), caption, -1, &r, DT_CALCRECT | DT_SINGLELINE);
  return r.Width();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// TCustomTabControl

VCL_CLASS_INFO(TCustomTabControl) {
  b.QuietNotification();
  b.Property("HotTrack", &TCustomTabControl::HotTrack, &TCustomTabControl::SetHotTrack).Default(false).Unpublished();
  b.Property("Images", &TCustomTabControl::Images, &TCustomTabControl::SetImages).Unpublished();
  b.Property("MultiLine", &TCustomTabControl::MultiLine, &TCustomTabControl::SetMultiLine).Default(false).Unpublished();
  b.Property("OwnerDraw", &TCustomTabControl::OwnerDraw, &TCustomTabControl::SetOwnerDraw).Default(false).Unpublished();
  b.Property("RaggedRight", &TCustomTabControl::RaggedRight, &TCustomTabControl::SetRaggedRight)
      .Default(false)
      .Unpublished();
  b.Property("ScrollOpposite", &TCustomTabControl::ScrollOpposite, &TCustomTabControl::SetScrollOpposite)
      .Default(false)
      .Unpublished();
  b.Property("Style", &TCustomTabControl::Style, &TCustomTabControl::SetStyle).Default(TTabStyle::tsTabs).Unpublished();
  b.Property("TabHeight", &TCustomTabControl::TabHeight, &TCustomTabControl::SetTabHeight).Default(0).Unpublished();
  b.Property("TabIndex", &TCustomTabControl::TabIndex, &TCustomTabControl::SetTabIndex).Default(-1).Unpublished();
  b.Property("TabPosition", &TCustomTabControl::TabPosition, &TCustomTabControl::SetTabPosition)
      .Default(TTabPosition::tpTop)
      .Unpublished();
  b.Property("TabWidth", &TCustomTabControl::TabWidth, &TCustomTabControl::SetTabWidth).Default(0).Unpublished();
  b.Property("OnChange", &TCustomTabControl::OnChange).Unpublished();
  b.Property("OnChanging", &TCustomTabControl::OnChanging).Unpublished();
  b.Property("OnDrawTab", &TCustomTabControl::OnDrawTab).Unpublished();
  b.Property("OnGetImageIndex", &TCustomTabControl::OnGetImageIndex).Unpublished();
}

TCustomTabControl::TCustomTabControl(TComponent* owner) : TCustomControl(owner) {
  FControlStyle = {TControlStyleItem::csDoubleClicks, TControlStyleItem::csOpaque};
  SetBounds(Left(), Top(), 289, 193);
  SetTabStop(true);
  SetColor(clBtnFace);
  SetParentColor(false);
}

TCustomTabControl::~TCustomTabControl() = default;

void TCustomTabControl::SetHotTrack(bool value) {
  if (StoreValue(FHotTrack, value)) Invalidate();
}

void TCustomTabControl::SetImages(TCustomImageList* value) {
  if (FImages == value) return;
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = value;
  if (FImages) FImages->FreeNotification(this);
  TabsChanged();
}

void TCustomTabControl::Notification(TComponent* component, TOperation operation) {
  TCustomControl::Notification(component, operation);
  if (operation == TOperation::opRemove && component == FImages) {
    FImages = nullptr;
    TabsChanged();
  }
}

void TCustomTabControl::SetMultiLine(bool value) {
  if (!StoreValue(FMultiLine, value)) return;
  if (!value && (FTabPosition == TTabPosition::tpLeft || FTabPosition == TTabPosition::tpRight))
    FTabPosition = TTabPosition::tpTop;
  TabsChanged();
}

void TCustomTabControl::SetOwnerDraw(bool value) {
  if (StoreValue(FOwnerDraw, value)) Invalidate();
}

void TCustomTabControl::SetRaggedRight(bool value) {
  if (StoreValue(FRaggedRight, value)) TabsChanged();
}

void TCustomTabControl::SetStyle(TTabStyle value) {
  if (StoreValue(FStyle, value)) TabsChanged();
}

void TCustomTabControl::SetTabHeight(int16_t value) {
  if (StoreValue(FTabHeight, std::max<int16_t>(0, value))) TabsChanged();
}

void TCustomTabControl::SetTabWidth(int16_t value) {
  if (StoreValue(FTabWidth, std::max<int16_t>(0, value))) TabsChanged();
}

void TCustomTabControl::SetTabPosition(TTabPosition value) {
  if (!StoreValue(FTabPosition, value)) return;
  if (value == TTabPosition::tpLeft || value == TTabPosition::tpRight) FMultiLine = true;
  TabsChanged();
}

void TCustomTabControl::SetTabIndex(int32_t value) {
  // A form file may name the tab before its tabs are read: Loaded checks it then.
  if (value < -1 || (value >= TabCount() && !IsLoading())) value = -1;
  if (!StoreValue(FTabIndex, value)) return;
  if (FLayout && !FMultiLine) MakeTabVisible(value);
  TabsChanged();  // the selected tab's row comes to the front
}

int TCustomTabControl::GetImageIndex(int tabIndex) {
  int index = TabImageIndex(tabIndex);
  OnGetImageIndex(this, tabIndex, index);
  return index;
}

bool TCustomTabControl::CanChange() {
  bool allow = true;
  OnChanging(this, allow);
  return allow;
}

bool TCustomTabControl::SelectTab(int index) {
  if (index < 0 || index >= TabCount() || index == FTabIndex || !CanChange()) return false;
  SetTabIndex(index);
  Change();
  return true;
}

void TCustomTabControl::TabsChanged() {
  FLayout.reset();
  Realign();
  Invalidate();
}

int TCustomTabControl::StripLength() const {
  const bool across = FTabPosition == TTabPosition::tpLeft || FTabPosition == TTabPosition::tpRight;
  return across ? ClientHeight() : ClientWidth();
}

TRect TCustomTabControl::FromStrip(const TRect& s) const {
  const int w = ClientWidth(), h = ClientHeight();
  switch (FTabPosition) {
    case TTabPosition::tpTop: return s;
    case TTabPosition::tpBottom: return Rect(s.Left, h - s.Bottom, s.Right, h - s.Top);
    case TTabPosition::tpLeft: return Rect(s.Top, s.Left, s.Bottom, s.Right);
    default: return Rect(w - s.Bottom, s.Left, w - s.Top, s.Right);
  }
}

const TCustomTabControl::TLayout& TCustomTabControl::Layout() const {
  if (FLayout) return *FLayout;
  auto layout = std::make_unique<TLayout>();
  TLayout& l = *layout;
  const int count = TabCount();
  auto* self = const_cast<TCustomTabControl*>(this);
  for (int i = 0; i < count; ++i) l.ImageIndexes.push_back(FImages ? self->GetImageIndex(i) : -1);
  TCanvas& canvas = MeasureCanvas(Font());
  const bool buttons = FStyle != TTabStyle::tsTabs;
  const int imageWidth = FImages ? FImages->Width() : 0;
  const int textHeight = canvas.TextHeight("Wg");
  l.RowHeight = FTabHeight > 0 ? FTabHeight : std::max(textHeight, FImages ? FImages->Height() : 0) + 5;
  std::vector<int> widths(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int image = l.ImageIndexes[size_t(i)];
    const int content = CaptionWidth(canvas, TabCaption(i)) + (image >= 0 ? imageWidth + kImageGap : 0);
    widths[size_t(i)] = FTabWidth > 0 ? FTabWidth : content + 2 * kTabPadding;
  }
  const int gap = buttons ? kButtonGap : 0;
  const int start = buttons ? 0 : kRaise;
  const int length = StripLength();
  const int end = length - start;
  const int step = l.RowHeight + gap;
  l.Tabs.assign(size_t(count), TRect{});
  std::vector<int> rowOf(static_cast<size_t>(count), 0);
  std::vector<int> lefts(static_cast<size_t>(count), 0);
  if (!FMultiLine) {
    const int total = std::accumulate(widths.begin(), widths.end(), 0) + gap * std::max(0, count - 1);
    l.Scrolls = start + total > end;
    l.VisibleEnd = l.Scrolls ? length - kScrollerWidth : length;
    // The farthest first tab leaves the last one whole before the scroller.
    int room = l.VisibleEnd - start, first = count;
    while (first > 0 && room >= widths[size_t(first - 1)]) room -= widths[size_t(--first)] + gap;
    l.LastFirstTab = std::min(first, std::max(0, count - 1));
    const int firstTab = l.Scrolls ? std::min(FFirstTab, l.LastFirstTab) : 0;
    int u = start;
    for (int i = firstTab; i < count && u < l.VisibleEnd; ++i) {
      lefts[size_t(i)] = u;
      l.Tabs[size_t(i)] = Rect(u, 0, u + widths[size_t(i)], l.RowHeight);
      u += widths[size_t(i)] + gap;
    }
  } else {
    // Tabs fill rows from the start; unless ragged, the rows of a strip of several are
    // stretched to its end.
    std::vector<std::vector<int>> rows(1);
    int u = start;
    for (int i = 0; i < count; ++i) {
      const int w = widths[size_t(i)];
      if (!rows.back().empty() && u + w > end) {
        rows.emplace_back();
        u = start;
      }
      rows.back().push_back(i);
      lefts[size_t(i)] = u;
      u += w + gap;
    }
    for (size_t r = 0; r < rows.size(); ++r) {
      const std::vector<int>& row = rows[r];
      int extra = 0;
      if (rows.size() > 1 && !FRaggedRight && !row.empty()) {
        const int last = row.back();
        extra = std::max(0, end - (lefts[size_t(last)] + widths[size_t(last)]));
      }
      int shift = 0;
      for (size_t k = 0; k < row.size(); ++k) {
        const int i = row[k];
        const int add = extra * int(k + 1) / int(row.size()) - extra * int(k) / int(row.size());
        l.Tabs[size_t(i)] = Rect(lefts[size_t(i)] + shift, 0, lefts[size_t(i)] + shift + widths[size_t(i)] + add, 0);
        shift += add;
        rowOf[size_t(i)] = int(r);
      }
    }
    l.Rows = int(rows.size());
  }
  // Row places counted from the page: tabs bring the selected tab's row to the front, buttons
  // keep their first row farthest.
  const int selectedRow = FTabIndex >= 0 && FTabIndex < count ? rowOf[size_t(FTabIndex)] : 0;
  const int top = buttons ? 0 : kRaise;
  for (int i = 0; i < count; ++i) {
    TRect& t = l.Tabs[size_t(i)];
    if (t.IsEmpty() && !FMultiLine) continue;
    const int r = rowOf[size_t(i)];
    const int place = buttons ? l.Rows - 1 - r : (r - selectedRow + l.Rows) % l.Rows;
    t.Top = top + (l.Rows - 1 - place) * step;
    t.Bottom = t.Top + l.RowHeight;
  }
  l.Depth = top + l.Rows * step;
  FLayout = std::move(layout);
  return *FLayout;
}

int TCustomTabControl::RowCount() const { return Layout().Rows; }

TRect TCustomTabControl::TabRect(int index) const {
  const TLayout& l = Layout();
  if (index < 0 || index >= int(l.Tabs.size()) || l.Tabs[size_t(index)].IsEmpty()) return {};
  TRect r = l.Tabs[size_t(index)];
  if (index == FTabIndex && FStyle == TTabStyle::tsTabs) {
    r = Rect(r.Left - kRaise, r.Top - kRaise, r.Right + kRaise, r.Bottom + 2);  // over the frame's two lines
    r.Left = std::max(r.Left, 0);
  }
  if (l.Scrolls) r.Right = std::min(r.Right, l.VisibleEnd);
  return FromStrip(r);
}

int TCustomTabControl::IndexOfTabAt(int x, int y) const {
  // The selected tab stands over its neighbours.
  if (TabRect(FTabIndex).Contains({x, y})) return FTabIndex;
  for (int i = 0; i < int(Layout().Tabs.size()); ++i)
    if (TabRect(i).Contains({x, y})) return i;
  return -1;
}

TRect TCustomTabControl::DisplayRect() const {
  const TLayout& l = Layout();
  const bool across = FTabPosition == TTabPosition::tpLeft || FTabPosition == TTabPosition::tpRight;
  TRect r = Rect(0, l.Depth, StripLength(), across ? ClientWidth() : ClientHeight());
  if (FStyle == TTabStyle::tsTabs) r = Rect(r.Left + kFrameInset, r.Top + kFrameInset, r.Right - kFrameInset, r.Bottom - kFrameInset);
  r = FromStrip(r);
  r.Right = std::max(r.Left, r.Right);
  r.Bottom = std::max(r.Top, r.Bottom);
  return r;
}

void TCustomTabControl::AlignControls(TControl* control, TRect& rect) {
  FLayout.reset();  // the size may have changed
  PlaceScroller();
  rect = DisplayRect();
  TCustomControl::AlignControls(control, rect);
}

void TCustomTabControl::PlaceScroller() {
  const TLayout& l = Layout();
  if (!l.Scrolls) {
    if (FScroller) FScroller->Hide();
    return;
  }
  if (!FScroller) {
    FScroller = new TUpDown(this);
    FScroller->SetOrientation(TUDOrientation::udHorizontal);
    FScroller->SetTabStop(false);
    FScroller->SetParent(this);
    FScroller->OnClick = [this](TObject*, TUDBtnType) { ScrollTo(FScroller->Position()); };
  }
  FScroller->SetMin(0);
  FScroller->SetMax(int16_t(l.LastFirstTab));
  FScroller->SetPosition(int16_t(std::min(FFirstTab, l.LastFirstTab)));
  FScroller->SetBoundsRect(FromStrip(Rect(l.VisibleEnd, 0, StripLength(), std::max(1, l.Depth - 2))));
  FScroller->Show();
}

void TCustomTabControl::ScrollTo(int firstTab) {
  if (!StoreValue(FFirstTab, std::max(0, firstTab))) return;
  FLayout.reset();
  PlaceScroller();
  Invalidate();
}

void TCustomTabControl::MakeTabVisible(int index) {
  const TLayout& l = Layout();
  if (!l.Scrolls || index < 0 || index >= int(l.Tabs.size())) return;
  const int first = std::min(FFirstTab, l.LastFirstTab);
  if (index < first) return ScrollTo(index);
  const TRect& tab = l.Tabs[size_t(index)];
  if (!tab.IsEmpty() && tab.Right <= l.VisibleEnd) return;
  // Scrolls on until the tab ends before the scroller.
  for (int f = first + 1; f <= std::min(index, l.LastFirstTab); ++f) {
    ScrollTo(f);
    const TRect& moved = Layout().Tabs[size_t(index)];
    if (!moved.IsEmpty() && moved.Right <= Layout().VisibleEnd) return;
  }
}

void TCustomTabControl::Paint() {
  TCanvas& canvas = *Canvas();
  const TLayout& l = Layout();
  Fill(canvas, Color(), ClientRect());
  canvas.SetFont(Font());
  if (FStyle == TTabStyle::tsTabs) {
    TRect frame = FromStrip(Rect(0, l.Depth, StripLength(), (FTabPosition == TTabPosition::tpLeft ||
                                                            FTabPosition == TTabPosition::tpRight)
                                                               ? ClientWidth()
                                                               : ClientHeight()));
    Frame3D(&canvas, frame, clBtnHighlight, cl3DDkShadow, 1);
    Frame3D(&canvas, frame, cl3DLight, clBtnShadow, 1);
  }
  for (int i = 0; i < int(l.Tabs.size()); ++i)
    if (i != FTabIndex) PaintTab(canvas, i);
  PaintTab(canvas, FTabIndex);
}

void TCustomTabControl::PaintTab(TCanvas& canvas, int index) {
  const TRect rect = TabRect(index);
  if (rect.IsEmpty()) return;
  const bool selected = index == FTabIndex;
  const TLayout& l = Layout();
  // The content keeps the place of the unselected tab.
  TRect content = FromStrip(l.Tabs[size_t(index)]);
  content.Right = std::min(content.Right, rect.Right);
  content.Bottom = std::min(content.Bottom, rect.Bottom);
  TRect inside = rect;
  switch (FStyle) {
    case TTabStyle::tsTabs:
      Fill(canvas, Color(), rect);
      if (TabHighlighted(index)) {
        InflateRect(inside, -2, -2);
        Fill(canvas, clHighlight, inside);
      }
      PaintTabEdges(canvas, rect, PageSide(FTabPosition));
      break;
    case TTabStyle::tsButtons:
    case TTabStyle::tsFlatButtons: {
      if (TabHighlighted(index)) Fill(canvas, clHighlight, rect);
      // Flat buttons show only the selected one, pushed in by a single line.
      const bool flat = FStyle == TTabStyle::tsFlatButtons;
      if (selected || !flat)
        DrawEdge(canvas.Handle(), &inside, !selected ? EDGE_RAISED : flat ? BDR_SUNKENOUTER : EDGE_SUNKEN,
                 BF_RECT | BF_ADJUST);
      if (selected) OffsetRect(content, 1, 1);
      break;
    }
  }
  canvas.Brush()->SetColor(TabHighlighted(index) ? clHighlight : Color());
  canvas.Font()->SetColor(TabHighlighted(index) ? clHighlightText
                          : FHotTrack && index == FHotTab && !selected ? clHotLight
                                                                        : Font()->Color());
  const bool sideways = FTabPosition == TTabPosition::tpLeft || FTabPosition == TTabPosition::tpRight;
  if (!sideways) {
    PaintTabContent(canvas, index, content, selected);
  } else {
    // Side tabs read along the strip: the content is drawn level, then turned a quarter.
    TBitmap level, turned;
    level.SetPixelFormat(TPixelFormat::pf32bit);
    level.SetSize(content.Height(), content.Width());
    TCanvas& c = *level.Canvas();
    Fill(c, canvas.Brush()->Color(), Rect(0, 0, level.Width(), level.Height()));
    c.SetFont(canvas.Font());
    PaintTabContent(c, index, Rect(0, 0, level.Width(), level.Height()), selected);
    turned.SetPixelFormat(TPixelFormat::pf32bit);
    turned.SetSize(content.Width(), content.Height());
    const raster::Surface& from = level.Surface();
    raster::Surface& to = turned.Surface();
    const bool left = FTabPosition == TTabPosition::tpLeft;
    for (int y = 0; y < from.Height; ++y)
      for (int x = 0; x < from.Width; ++x)
        to.Row32(left ? to.Height - 1 - x : x)[left ? y : to.Width - 1 - y] = from.Row32(y)[x];
    turned.Modified();
    canvas.Draw(content.Left, content.Top, &turned);
  }
  if (selected && Focused()) {
    TRect focus = content;
    InflateRect(focus, -3, -3);
    canvas.Font()->SetColor(Font()->Color());
    canvas.DrawFocusRect(focus);
  }
}

// The image from Images, then the caption with its accelerator underlined, centred along the
// tab; an owner-drawn tab is OnDrawTab's.
void TCustomTabControl::PaintTabContent(TCanvas& canvas, int index, const TRect& rect, bool selected) {
  if (FOwnerDraw) {
    if (OnDrawTab) OnDrawTab(this, index, rect, selected);
    else canvas.FillRect(rect);
    return;
  }
  const TLayout& l = Layout();
  const int image = FImages && index < int(l.ImageIndexes.size()) ? l.ImageIndexes[size_t(index)] : -1;
  const std::string caption = TabCaption(index);
  const int imageWidth = image >= 0 ? FImages->Width() + kImageGap : 0;
  const int contentWidth = imageWidth + CaptionWidth(canvas, caption);
  int x = rect.Left + std::max(kTabPadding / 2, (rect.Width() - contentWidth) / 2);
  if (image >= 0) {
    FImages->Draw(&canvas, x, rect.Top + (rect.Height() - FImages->Height()) / 2, image, Enabled());
    x += imageWidth;
  }
  TRect text = Rect(x, rect.Top, rect.Right, rect.Bottom);
  canvas.Brush()->SetStyle(TBrushStyle::bsClear);
  DrawEmbossable(canvas, caption, text, DT_SINGLELINE | DT_VCENTER | DT_LEFT, Enabled());
  canvas.Brush()->SetStyle(TBrushStyle::bsSolid);
}

void TCustomTabControl::KeyDown(uint16_t& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  switch (key) {
    case VK_LEFT:
    case VK_UP:
      if (FTabIndex > 0) SelectTab(FTabIndex - 1);
      key = 0;
      break;
    case VK_RIGHT:
    case VK_DOWN:
      SelectTab(FTabIndex + 1);
      key = 0;
      break;
    default: break;
  }
}

void TCustomTabControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft && !IsDesigning()) {
    const int index = IndexOfTabAt(x, y);
    if (index >= 0) {
      if (CanFocus()) SetFocus();
      SelectTab(index);
    }
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomTabControl::MouseMove(TShiftState shift, int x, int y) {
  if (FHotTrack) {
    const int hot = IndexOfTabAt(x, y);
    if (StoreValue(FHotTab, hot)) Invalidate();
  }
  TCustomControl::MouseMove(shift, x, y);
}

void TCustomTabControl::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_GETDLGCODE: message.Result = DLGC_WANTARROWS; return;
    case CM_FONTCHANGED: TabsChanged(); break;
    case CM_MOUSELEAVE:
      if (StoreValue(FHotTab, -1) && FHotTrack) Invalidate();
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case CM_ENABLEDCHANGED:
    case CM_SYSCOLORCHANGE: Invalidate(); break;
    default: break;
  }
  TCustomControl::Dispatch(message);
}

// ---------------------------------------------------------------------------------------
// TTabControl

VCL_CLASS_INFO(TTabControl) {
  PublishTabControl(b, [&] {
    b.ReadOnly("Tabs", &TTabControl::Tabs);
    b.Publish("TabIndex");
  });
}

TTabControl::TTabControl(TComponent* owner) : TCustomTabControl(owner) {
  FControlStyle.Include(TControlStyleItem::csAcceptsControls);
  FTabs = std::make_unique<TStringList>();
  FTabs->OnChange = TNotifyEvent(this, &TTabControl::TabsEdited);
}

TTabControl::~TTabControl() { FTabs->OnChange = nullptr; }

// A tab index past the tabs left selects none.
void TTabControl::TabsEdited(TObject*) {
  if (TabIndex() >= TabCount() && !IsLoading()) SetTabIndex(-1);
  TabsChanged();
}

void TTabControl::Loaded() {
  TCustomTabControl::Loaded();
  TabsEdited(this);
}

}  // namespace vcl
