// Monitors of the desktop and the system metrics: which displays there are, their rectangles
// and work areas, which monitor holds a point, a rectangle or a window, and the sizes of the
// standard window parts.
#pragma once

#include <cstdint>

#include "vcl/Types.h"
#include "vcl/Windows.h"

namespace vcl {

// 0 is no monitor. A handle stays valid while its display keeps its rectangle; a display that
// changes or goes away takes its handle with it, and handles are never reused.
using HMONITOR = uintptr_t;

constexpr uint32_t MONITORINFOF_PRIMARY = 1;
constexpr int CCHDEVICENAME = 32;

struct MONITORINFO {
  uint32_t cbSize = 0;  // accepted as the caller sets it
  TRect rcMonitor;      // desktop coordinates
  TRect rcWork;         // rcMonitor without the taskbar
  uint32_t dwFlags = 0;
};

struct MONITORINFOEX : MONITORINFO {
  char szDevice[CCHDEVICENAME] = {};  // "\\.\DISPLAY1", numbered in enumeration order
};

// Called once per monitor with the monitor's rectangle (limited to the clip); returning false
// stops the enumeration.
using MONITORENUMPROC = bool (*)(HMONITOR monitor, HDC dc, TRect* rect, intptr_t data);

// Monitors in enumeration order, the primary first. With a clip rectangle (desktop coordinates)
// or a device context, only monitors meeting it are passed, each limited to it; a context's
// logical coordinates count as desktop coordinates, as on the screen's context. False only for
// a missing callback.
bool EnumDisplayMonitors(HDC dc, const TRect* clip, MONITORENUMPROC callback, intptr_t data);
// False (and nothing written) for an unknown handle or a null record.
bool GetMonitorInfo(HMONITOR monitor, MONITORINFO* info);
bool GetMonitorInfo(HMONITOR monitor, MONITORINFOEX* info);

// What the lookups give when no monitor holds the point, rectangle or window: no monitor, the
// primary one, or the nearest one (by the distance to the point or rectangle). Other values count
// as MONITOR_DEFAULTTONULL.
constexpr uint32_t MONITOR_DEFAULTTONULL = 0;
constexpr uint32_t MONITOR_DEFAULTTOPRIMARY = 1;
constexpr uint32_t MONITOR_DEFAULTTONEAREST = 2;
HMONITOR MonitorFromPoint(TPoint point, uint32_t flags);
// The monitor sharing the largest area with the rectangle; an empty rectangle stands for its
// top-left point.
HMONITOR MonitorFromRect(const TRect& rect, uint32_t flags);
// By the window's outer rectangle; a handle that is no window gives no monitor, or the primary
// one for MONITOR_DEFAULTTOPRIMARY and MONITOR_DEFAULTTONEAREST.
HMONITOR MonitorFromWindow(HWND window, uint32_t flags);

// ---------------------------------------------------------------------------------------
// System metrics, in pixels; unknown indexes give 0.

constexpr int SM_CXSCREEN = 0;  // the primary display
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CYVSCROLL = 20;
constexpr int SM_CXHSCROLL = 21;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;
constexpr int SM_XVIRTUALSCREEN = 76;  // the bounding box of all displays
constexpr int SM_YVIRTUALSCREEN = 77;
constexpr int SM_CXVIRTUALSCREEN = 78;
constexpr int SM_CYVIRTUALSCREEN = 79;
constexpr int SM_CMONITORS = 80;
int GetSystemMetrics(int index);

}  // namespace vcl
