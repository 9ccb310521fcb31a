#include "vogMonitorRes.h"

#include "vcl/Forms.h"
#include "vcl/ShellAPI.h"
#include "vcl/TypInfo.h"

using namespace vcl;

namespace vog {

namespace {

constexpr uint32_t kMonitorInfoSize = 40;
constexpr uint32_t kAppBarDataSize = 36;
constexpr const char* kTaskbarClass = "Shell_TrayWnd";

bool AddMonitorRecord(HMONITOR monitor, HDC, TRect*, intptr_t data) {
  auto& list = *reinterpret_cast<TList<TvogMonitor*>*>(data);
  auto* record = new TvogMonitor();
  record->Handle = monitor;
  record->MonitorNumber = list.Count();
  list.Add(record);
  return true;
}

APPBARDATA TaskbarRecord(HWND taskBar) {
  APPBARDATA data;
  data.cbSize = kAppBarDataSize;
  data.hWnd = taskBar;
  return data;
}

// The middle of the taskbar's edge that faces the inside of the desktop.
TPoint InnerEdgeProbe(uint32_t edge, const TRect& rc) {
  const int midX = rc.Left + (rc.Right - rc.Left) / 2;
  const int midY = rc.Top + (rc.Bottom - rc.Top) / 2;
  switch (edge) {
    case ABE_LEFT: return {rc.Right, midY};
    case ABE_TOP: return {midX, rc.Bottom};
    case ABE_RIGHT: return {rc.Left, midY};
    case ABE_BOTTOM: return {midX, rc.Top};
    default: return {};
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// TvogMonitor

VCL_CLASS_INFO(TvogMonitor) {}

TRect TvogMonitor::Bounds() const {
  MONITORINFO info;
  info.cbSize = kMonitorInfoSize;
  GetMonitorInfo(Handle, &info);
  return info.rcMonitor;
}

// ---------------------------------------------------------------------------------------
// TvogMonitorRes

VCL_CLASS_INFO(TvogMonitorRes) { b.Property("OnDisplayChange", &TvogMonitorRes::OnDisplayChange); }

TvogMonitorRes::TvogMonitorRes(TComponent* owner) : TComponent(owner) {
  FWindowHandle = AllocateHWnd([this](TMessage& message) { WndProc(message); });
  EnumerateMonitors();
}

TvogMonitorRes::~TvogMonitorRes() {
  DeallocateHWnd(FWindowHandle);
  ClearMonitorList();
}

void TvogMonitorRes::EnumerateMonitors() {
  EnumDisplayMonitors(nullptr, nullptr, &AddMonitorRecord, reinterpret_cast<intptr_t>(&FMonitors));
}

void TvogMonitorRes::ClearMonitorList() {
  for (TvogMonitor* record : FMonitors) record->Free();
  FMonitors.Clear();
}

void TvogMonitorRes::SetPropertiesByMonitorHandle(HMONITOR monitorHandle) {
  if (FMonitors.Count() == 0) return;
  const TvogMonitor* record = FMonitors.Last();
  for (const TvogMonitor* candidate : FMonitors)
    if (candidate->Handle == monitorHandle) {
      record = candidate;
      break;
    }

  const HWND taskBar = FindWindow(kTaskbarClass, "");
  APPBARDATA state = TaskbarRecord(taskBar);
  FTaskBarAutoHide = (SHAppBarMessage(ABM_GETSTATE, &state) & ABS_AUTOHIDE) != 0;
  FTaskBarOnTop = (uint32_t(GetWindowLong(taskBar, GWL_EXSTYLE)) & WS_EX_TOPMOST) != 0;
  APPBARDATA position = TaskbarRecord(taskBar);
  SHAppBarMessage(ABM_GETTASKBARPOS, &position);
  FTaskBarEdge = position.uEdge;

  const TPoint probe = InnerEdgeProbe(FTaskBarEdge, position.rc);
  FTaskBarOnMonitor = MonitorFromPoint(probe, MONITOR_DEFAULTTONEAREST) == monitorHandle && FTaskBarOnTop;
  if (FTaskBarOnMonitor) SetupResolutionForMonitorWithTaskBar(record, taskBar);
  else SetupResolutionForMonitor(record);
}

void TvogMonitorRes::SetupResolutionForMonitor(const TvogMonitor* monitor) {
  FScreenWidth = monitor->Width();
  FScreenHeight = monitor->Height();
  FTrueLeft = monitor->Left();
  FTrueTop = monitor->Top();
  FScreenRight = FTrueLeft + FScreenWidth - 1;
  FScreenBottom = FTrueTop + FScreenHeight - 1;
  FTrueHeight = FScreenHeight;
  FTrueWidth = FScreenWidth;
}

void TvogMonitorRes::SetupResolutionForMonitorWithTaskBar(const TvogMonitor* monitor, HWND taskBar) {
  const int l = monitor->Left(), t = monitor->Top();
  const int w = monitor->Width(), h = monitor->Height();
  // An auto-hidden taskbar keeps a sliver of the frame's thickness on the screen.
  const int f = GetSystemMetrics(SM_CYFRAME);
  FScreenWidth = w;
  FScreenHeight = h;
  FScreenRight = l + w - 1;
  FScreenBottom = t + h - 1;
  TRect r;
  GetWindowRect(taskBar, &r);

  struct Area {
    int Left, Top, Width, Height;
  };
  Area area{FTrueLeft, FTrueTop, FTrueWidth, FTrueHeight};
  if (FTaskBarAutoHide) {
    switch (FTaskBarEdge) {
      case ABE_LEFT: area = {l + f - 1, t, w - f + 1, h}; break;
      case ABE_TOP: area = {l, t + f - 1, w, h - f + 1}; break;
      case ABE_RIGHT: area = {l, t, w - f + 1, h}; break;
      case ABE_BOTTOM: area = {l, t, w, h - f + 1}; break;
      default: break;
    }
  } else {
    // The taskbar window reaches two pixels past the screen's edge.
    switch (FTaskBarEdge) {
      case ABE_LEFT: area = {r.Right, t, w - r.Width() + 2, h}; break;
      case ABE_TOP: area = {l, r.Bottom, w, h - r.Height() + 2}; break;
      case ABE_RIGHT: area = {l, t, w - r.Width() + 2, h}; break;
      case ABE_BOTTOM: area = {l, t, w, h - r.Height() + 2}; break;
      default: break;
    }
  }
  FTrueLeft = area.Left;
  FTrueTop = area.Top;
  FTrueWidth = area.Width;
  FTrueHeight = area.Height;
}

void TvogMonitorRes::SetPropertiesByMonitorNumber(int32_t index) { SetPropertiesByMonitorHandle(FMonitors[index]->Handle); }

void TvogMonitorRes::SetPropertiesByWindowHandle(HWND handle) {
  SetPropertiesByMonitorHandle(MonitorFromWindow(handle, MONITOR_DEFAULTTONEAREST));
}

void TvogMonitorRes::SetPropertiesByPoint(const TPoint& p) {
  SetPropertiesByMonitorHandle(MonitorFromPoint(p, MONITOR_DEFAULTTONEAREST));
}

int32_t TvogMonitorRes::ClosestMonitorToPoint(const TPoint& p) const {
  const HMONITOR nearest = MonitorFromPoint(p, MONITOR_DEFAULTTONEAREST);
  for (int i = 0; i < FMonitors.Count(); ++i)
    if (FMonitors[i]->Handle == nearest) return i;
  return 0;
}

bool TvogMonitorRes::IsPointOnScreen(const TPoint& p) const {
  if (FMonitors.Count() != 1) return MonitorFromPoint(p, MONITOR_DEFAULTTONULL) != 0;
  return FTrueLeft <= p.X && p.X <= FScreenRight && FTrueTop <= p.Y && p.Y <= FScreenBottom;
}

void TvogMonitorRes::WndProc(TMessage& message) {
  if (message.Msg != WM_DISPLAYCHANGE) {
    message.Result = DefWindowProc(FWindowHandle, message.Msg, message.WParam, message.LParam);
    return;
  }
  try {
    DisplayChanged();
  } catch (...) {
    Application->HandleException(this);
  }
}

void TvogMonitorRes::DisplayChanged() {
  ClearMonitorList();
  EnumerateMonitors();
  DoDisplayChange(this);
}

void TvogMonitorRes::DoDisplayChange(TObject* sender) {
  if (OnDisplayChange && !IsDesigning()) OnDisplayChange(sender);
}

}  // namespace vog
