// The scroll bar control.
#include <algorithm>

#include "controls/Publishing.h"
#include "controls/ScrollBarPainting.h"
#include "controls/ScrollBarTracking.h"
#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"

namespace vcl {

namespace {

const char* const kOutOfRange = "Scroll bar property out of range";

void CheckRange(int32_t min, int32_t max, int32_t page) {
  if (max < min || page < 0 || int64_t(page) > int64_t(max) - min + 1) throw EInvalidOperation(kOutOfRange);
}

// The highest position of a range: the last page starts there.
int32_t HighestOf(int32_t min, int32_t max, int32_t page) { return page > 0 ? std::max(min, max - page + 1) : max; }

}  // namespace

VCL_CLASS_INFO(TScrollBar) {
  using T = TScrollBar;
  b.QuietNotification();
  PublishAll(b, {"Align", "Anchors", "BiDiMode", "Constraints", "Ctl3D", "DragCursor", "DragKind", "DragMode",
                 "Enabled"});
  b.Property("Kind", &T::Kind, &T::SetKind).Default(TScrollBarKind::sbHorizontal);
  b.Property("LargeChange", &T::LargeChange, &T::SetLargeChange).Default(int16_t(1));
  b.Property("Max", &T::Max, &T::SetMax).Default(100);
  b.Property("Min", &T::Min, &T::SetMin).Default(0);
  // Written whatever it holds, as the framework's form files have it.
  b.Property("PageSize", &T::PageSize, &T::SetPageSize);
  PublishAll(b, {"ParentBiDiMode", "ParentCtl3D", "ParentShowHint", "PopupMenu"});
  b.Property("Position", &T::Position, &T::SetPosition).Default(0);
  b.Publish("ShowHint");
  b.Property("SmallChange", &T::SmallChange, &T::SetSmallChange).Default(int16_t(1));
  b.Publish("TabOrder");
  b.Publish("TabStop").Default(true);
  b.Publish("Visible");
  b.Property("OnChange", &T::OnChange);
  PublishAll(b, {"OnContextPopup", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag", "OnEnter", "OnExit",
                 "OnKeyDown", "OnKeyPress", "OnKeyUp"});
  b.Property("OnScroll", &T::OnScroll);
  PublishAll(b, {"OnStartDock", "OnStartDrag"});
}

TScrollBar::TScrollBar(TComponent* owner)
    : TWinControl(owner),
      FTracker(std::make_unique<TScrollBarTracker>(
          *this, [this](bool vertical) -> std::optional<TScrollBarGeometry> {
            if (vertical != (FKind == TScrollBarKind::sbVertical)) return std::nullopt;
            return Geometry();
          },
          [this](bool, int code, int position) { ScrollBy(code, position); })) {
  FControlStyle = {TControlStyleItem::csFramed, TControlStyleItem::csDoubleClicks, TControlStyleItem::csOpaque};
  SetTabStop(true);
  SetBounds(Left(), Top(), 121, kScrollBarSize);
}

TScrollBar::~TScrollBar() = default;

void TScrollBar::SetKind(TScrollBarKind value) {
  if (FKind == value) return;
  FKind = value;
  if (!IsLoading()) SetBounds(Left(), Top(), Height(), Width());
  Invalidate();
}

int32_t TScrollBar::HighestPosition() const { return HighestOf(FMin, FMax, FPageSize); }

// A form file may give the range in any order: it is checked once the whole of it is read.
void TScrollBar::SetParams(int32_t position, int32_t min, int32_t max) {
  if (!IsLoading()) {
    CheckRange(min, max, FPageSize);
    position = std::clamp(position, min, HighestOf(min, max, FPageSize));
  }
  if (FMin != min || FMax != max) {
    FMin = min;
    FMax = max;
    Invalidate();
  }
  if (FPosition == position) return;
  FPosition = position;
  Invalidate();
  if (!IsLoading()) Change();
}

void TScrollBar::SetMin(int32_t value) { SetParams(FPosition, value, FMax); }
void TScrollBar::SetMax(int32_t value) { SetParams(FPosition, FMin, value); }
void TScrollBar::SetPosition(int32_t value) { SetParams(value, FMin, FMax); }

void TScrollBar::SetPageSize(int32_t value) {
  if (FPageSize == value) return;
  if (!IsLoading()) CheckRange(FMin, FMax, value);
  FPageSize = value;
  Invalidate();
  if (!IsLoading()) SetPosition(FPosition);
}

void TScrollBar::Loaded() {
  TWinControl::Loaded();
  CheckRange(FMin, FMax, FPageSize);
  FPosition = std::clamp(FPosition, FMin, HighestPosition());
}

void TScrollBar::Change() { OnChange(this); }

void TScrollBar::Scroll(TScrollCode code, int32_t& position) { OnScroll(this, code, position); }

void TScrollBar::ScrollBy(int code, int trackPosition) {
  int64_t next = FPosition;
  switch (code) {
    case SB_LINEUP: next -= FSmallChange; break;
    case SB_LINEDOWN: next += FSmallChange; break;
    case SB_PAGEUP: next -= FLargeChange; break;
    case SB_PAGEDOWN: next += FLargeChange; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = int64_t(FMin) + trackPosition; break;
    case SB_TOP: next = FMin; break;
    case SB_BOTTOM: next = FMax; break;
    default: break;
  }
  int32_t position = int32_t(std::clamp<int64_t>(next, FMin, HighestPosition()));
  Scroll(TScrollCode(code), position);
  SetPosition(position);
}

TScrollBarGeometry TScrollBar::Geometry() const {
  const int64_t range = int64_t(FMax) - FMin + 1;
  return {ClientRect(), FKind == TScrollBarKind::sbVertical,
          {FPosition - FMin, int(std::min<int64_t>(range, INT32_MAX)), FPageSize}};
}

void TScrollBar::PaintWindow(TCanvas& canvas) {
  DrawScrollBar(*canvas.Handle(), Geometry(),
                FTracker->Look(FKind == TScrollBarKind::sbVertical, Enabled(), Focused()));
}

// The moving keys as the platform's scroll bar takes them, whichever way it lies.
static int ScrollCodeOfKey(uint16_t key) {
  switch (key) {
    case VK_UP:
    case VK_LEFT: return SB_LINEUP;
    case VK_DOWN:
    case VK_RIGHT: return SB_LINEDOWN;
    case VK_PRIOR: return SB_PAGEUP;
    case VK_NEXT: return SB_PAGEDOWN;
    case VK_HOME: return SB_TOP;
    case VK_END: return SB_BOTTOM;
    default: return -1;
  }
}

void TScrollBar::KeyDown(uint16_t& key, TShiftState shift) {
  TWinControl::KeyDown(key, shift);
  const int code = ScrollCodeOfKey(key);
  if (code < 0 || IsDesigning()) return;
  ScrollBy(code, 0);
  key = 0;
}

// Letting go of a moving key ends the scroll.
void TScrollBar::KeyUp(uint16_t& key, TShiftState shift) {
  TWinControl::KeyUp(key, shift);
  if (ScrollCodeOfKey(key) < 0 || IsDesigning()) return;
  ScrollBy(SB_ENDSCROLL, 0);
  key = 0;
}

void TScrollBar::Dispatch(TMessage& message) {
  if (FTracker->Handle(message)) return;
  switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (IsDesigning()) break;
      if (TabStop() && CanFocus()) SetFocus();
      FTracker->Press({TWMMouse(message).XPos(), TWMMouse(message).YPos()});
      return;
    case WM_GETDLGCODE: message.Result = DLGC_WANTARROWS; return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case CM_ENABLEDCHANGED: Invalidate(); break;
    default: break;
  }
  TWinControl::Dispatch(message);
}

}  // namespace vcl
