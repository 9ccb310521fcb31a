// The monitor resolution component: the list of the desktop's monitors, rebuilt when the
// display configuration changes, and for one selected monitor its whole rectangle and the
// work area left beside an always-on-top taskbar.
#pragma once

#include "vcl/Classes.h"
#include "vcl/MultiMon.h"
#include "vcl/Types.h"
#include "vcl/Windows.h"

namespace vog {

/// One monitor of the list. The geometry is read from the system on every call.
class TvogMonitor : public vcl::TObject {
  VCL_CLASS(TvogMonitor, vcl::TObject)
 public:
  int32_t Left() const { return Bounds().Left; }
  int32_t Top() const { return Bounds().Top; }
  int32_t Width() const { return Bounds().Width(); }
  int32_t Height() const { return Bounds().Height(); }
  int32_t GetLeft() const { return Left(); }
  int32_t GetTop() const { return Top(); }
  int32_t GetWidth() const { return Width(); }
  int32_t GetHeight() const { return Height(); }

  vcl::HMONITOR Handle = 0;
  int32_t MonitorNumber = 0;  // its position in the list when it was added

 private:
  /// The monitor rectangle (never the system's work rectangle); empty for a stale handle.
  vcl::TRect Bounds() const;
};

/// Lists the monitors and computes a selected monitor's geometry around the taskbar. A
/// selection takes a snapshot: the values change only with the next selection.
class TvogMonitorRes : public vcl::TComponent {
  VCL_CLASS(TvogMonitorRes, vcl::TComponent)
 public:
  explicit TvogMonitorRes(vcl::TComponent* owner);
  ~TvogMonitorRes() override;

  // Selections. A handle that matches no record selects the last one; with an empty list
  // nothing changes. By number: the list's index error for an index outside the list.
  void SetPropertiesByMonitorHandle(vcl::HMONITOR monitorHandle);
  void SetPropertiesByMonitorNumber(int32_t index);
  void SetPropertiesByWindowHandle(vcl::HWND handle);
  void SetPropertiesByPoint(const vcl::TPoint& p);
  /// The whole monitor, and the work area beside the taskbar window on it.
  void SetupResolutionForMonitorWithTaskBar(const TvogMonitor* monitor, vcl::HWND taskBar);

  /// The list index of the monitor nearest to the point; 0 when it is not listed.
  int32_t ClosestMonitorToPoint(const vcl::TPoint& p) const;
  /// With one monitor: inside the last selection's work-area origin and whole-monitor end;
  /// otherwise: on any monitor.
  bool IsPointOnScreen(const vcl::TPoint& p) const;

  // Each property reads by its name; GetMonitorCount, GetMonitor, GetTrueLeft and GetTrueTop are
  // the getters behind four of them, public as well.
  int32_t MonitorCount() const { return FMonitors.Count(); }
  TvogMonitor* Monitors(int32_t index) const { return FMonitors[index]; }  // the list's index error outside
  int32_t GetMonitorCount() const { return MonitorCount(); }
  TvogMonitor* GetMonitor(int32_t index) const { return Monitors(index); }
  void ClearMonitorList();

  int32_t TrueLeft() const { return FTrueLeft; }  // the work area's origin
  int32_t TrueTop() const { return FTrueTop; }
  int32_t GetTrueLeft() const { return TrueLeft(); }
  int32_t GetTrueTop() const { return TrueTop(); }
  int32_t TrueHeight() const { return FTrueHeight; }  // extents, not coordinates
  int32_t TrueWidth() const { return FTrueWidth; }
  int32_t ScreenWidth() const { return FScreenWidth; }  // the whole monitor
  int32_t ScreenHeight() const { return FScreenHeight; }
  int32_t ScreenBottom() const { return FScreenBottom; }  // its last pixel row
  int32_t ScreenRight() const { return FScreenRight; }    // its last pixel column
  uint32_t TaskBarEdge() const { return FTaskBarEdge; }   // ABE_LEFT ... ABE_BOTTOM
  bool TaskBarOnTop() const { return FTaskBarOnTop; }
  bool TaskBarAutoHide() const { return FTaskBarAutoHide; }
  /// The last selection cut the work area: the taskbar is on that monitor and always on top.
  bool TaskBarOnMonitor() const { return FTaskBarOnMonitor; }

  /// The hidden window's handler: WM_DISPLAYCHANGE rebuilds the list and fires the event.
  void WndProc(vcl::TMessage& message);
  void DoDisplayChange(vcl::TObject* sender);

  /// Fired after the list was rebuilt; not in design mode.
  vcl::TNotifyEvent OnDisplayChange;

 private:
  void EnumerateMonitors();
  void DisplayChanged();
  /// The whole monitor as the work area.
  void SetupResolutionForMonitor(const TvogMonitor* monitor);

  vcl::HWND FWindowHandle = 0;
  int32_t FTrueLeft = 0;
  int32_t FTrueTop = 0;
  int32_t FTrueHeight = 0;
  int32_t FTrueWidth = 0;
  int32_t FScreenWidth = 0;
  int32_t FScreenHeight = 0;
  int32_t FScreenBottom = 0;
  int32_t FScreenRight = 0;
  uint32_t FTaskBarEdge = 0;
  bool FTaskBarOnTop = false;
  bool FTaskBarAutoHide = false;
  vcl::TList<TvogMonitor*> FMonitors;
  bool FTaskBarOnMonitor = false;
};

}  // namespace vog
