// Monitor lookups over the desktop's displays.
#include "vcl/MultiMon.h"

#include <cstdio>
#include <limits>
#include <optional>

#include "graphics/DeviceContext.h"
#include "win/MonitorList.h"

namespace vcl {

namespace {

using win::CurrentMonitors;
using win::Monitor;

// An area as 64-bit spans, so that a point at the edge of the coordinate range has a width.
struct Span2D {
  int64_t Left, Top, Right, Bottom;
};

Span2D SpanOf(const TRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }
Span2D SpanOf(TPoint p) { return {p.X, p.Y, int64_t(p.X) + 1, int64_t(p.Y) + 1}; }

// Pixels between two spans [a0, a1) and [b0, b1) on one axis: 0 when they overlap, 1 when adjacent.
int64_t Gap(int64_t a0, int64_t a1, int64_t b0, int64_t b1) {
  if (b0 >= a1) return b0 - a1 + 1;
  if (a0 >= b1) return a0 - b1 + 1;
  return 0;
}

// As a double: the squares of gaps across the whole coordinate range do not fit 64 bits.
double SquaredDistance(const TRect& monitor, const Span2D& area) {
  const double dx = double(Gap(monitor.Left, monitor.Right, area.Left, area.Right));
  const double dy = double(Gap(monitor.Top, monitor.Bottom, area.Top, area.Bottom));
  return dx * dx + dy * dy;
}

int64_t Area(const TRect& r) { return r.IsEmpty() ? 0 : (int64_t(r.Right) - r.Left) * (int64_t(r.Bottom) - r.Top); }

HMONITOR Primary(const std::vector<Monitor>& monitors) {
  for (const Monitor& m : monitors)
    if (m.Primary) return m.Handle;
  return monitors.empty() ? 0 : monitors.front().Handle;
}

// The fallback of a lookup that found no monitor holding the area.
HMONITOR Fallback(const std::vector<Monitor>& monitors, const Span2D& area, uint32_t flags) {
  if (flags == MONITOR_DEFAULTTOPRIMARY) return Primary(monitors);
  if (flags != MONITOR_DEFAULTTONEAREST) return 0;
  HMONITOR nearest = 0;
  double best = std::numeric_limits<double>::infinity();
  for (const Monitor& m : monitors) {
    const double d = SquaredDistance(m.Bounds, area);
    if (d < best) {
      best = d;
      nearest = m.Handle;
    }
  }
  return nearest;
}

const Monitor* Find(const std::vector<Monitor>& monitors, HMONITOR handle) {
  for (const Monitor& m : monitors)
    if (m.Handle == handle) return &m;
  return nullptr;
}

void Fill(const Monitor& m, MONITORINFO& info) {
  info.rcMonitor = m.Bounds;
  info.rcWork = m.WorkArea;
  info.dwFlags = m.Primary ? MONITORINFOF_PRIMARY : 0;
}

}  // namespace

bool EnumDisplayMonitors(HDC dc, const TRect* clip, MONITORENUMPROC callback, intptr_t data) {
  if (!callback) return false;
  std::optional<TRect> limit;
  if (clip) limit = *clip;
  if (dc) {
    const TRect box = dc->ClipBox();
    TRect both = box;
    if (limit) IntersectRect(both, *limit, box);
    limit = both;
  }
  for (const Monitor& m : CurrentMonitors()) {
    TRect rect = m.Bounds;
    if (limit && !IntersectRect(rect, m.Bounds, *limit)) continue;
    if (!callback(m.Handle, dc, &rect, data)) break;
  }
  return true;
}

bool GetMonitorInfo(HMONITOR monitor, MONITORINFO* info) {
  if (!info) return false;
  const std::vector<Monitor> monitors = CurrentMonitors();
  const Monitor* m = Find(monitors, monitor);
  if (!m) return false;
  Fill(*m, *info);
  return true;
}

bool GetMonitorInfo(HMONITOR monitor, MONITORINFOEX* info) {
  if (!info) return false;
  const std::vector<Monitor> monitors = CurrentMonitors();
  const Monitor* m = Find(monitors, monitor);
  if (!m) return false;
  Fill(*m, *info);
  std::snprintf(info->szDevice, sizeof info->szDevice, "\\\\.\\DISPLAY%d", int(m - monitors.data()) + 1);
  return true;
}

HMONITOR MonitorFromPoint(TPoint point, uint32_t flags) {
  const std::vector<Monitor> monitors = CurrentMonitors();
  for (const Monitor& m : monitors)
    if (m.Bounds.Contains(point)) return m.Handle;
  return Fallback(monitors, SpanOf(point), flags);
}

HMONITOR MonitorFromRect(const TRect& rect, uint32_t flags) {
  if (rect.IsEmpty()) return MonitorFromPoint(rect.TopLeft(), flags);
  const std::vector<Monitor> monitors = CurrentMonitors();
  HMONITOR best = 0;
  int64_t bestArea = 0;
  for (const Monitor& m : monitors) {
    TRect common;
    IntersectRect(common, m.Bounds, rect);
    if (Area(common) > bestArea) {
      bestArea = Area(common);
      best = m.Handle;
    }
  }
  return best ? best : Fallback(monitors, SpanOf(rect), flags);
}

HMONITOR MonitorFromWindow(HWND window, uint32_t flags) {
  TRect frame;
  if (!GetWindowRect(window, &frame)) {
    const bool anyMonitor = flags == MONITOR_DEFAULTTOPRIMARY || flags == MONITOR_DEFAULTTONEAREST;
    return anyMonitor ? Primary(CurrentMonitors()) : 0;
  }
  return MonitorFromRect(frame, flags);
}

}  // namespace vcl
