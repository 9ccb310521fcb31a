#include "win/MonitorList.h"

#include <algorithm>

namespace vcl::win {

namespace {

struct KnownMonitor {
  TRect Bounds;
  HMONITOR Handle = 0;
};

// Handles look like the system's (0x10001, 0x10002, ...), so that code treating one as a list
// index fails visibly.
constexpr HMONITOR kFirstHandle = 0x10001;

std::vector<KnownMonitor>& Known() {
  static std::vector<KnownMonitor> known;
  return known;
}

HMONITOR HandleFor(const TRect& bounds) {
  static HMONITOR next = kFirstHandle;
  for (const KnownMonitor& k : Known())
    if (k.Bounds == bounds) return k.Handle;
  return next++;
}

}  // namespace

std::vector<Monitor> CurrentMonitors() {
  std::vector<backend::Display> displays = backend::CurrentDesktop().Displays();
  std::stable_partition(displays.begin(), displays.end(), [](const backend::Display& d) { return d.Primary; });
  std::vector<Monitor> monitors;
  std::vector<KnownMonitor> present;
  for (const backend::Display& d : displays) {
    const TRect bounds = ToTRect(d.Bounds);
    const bool mirrored = std::any_of(monitors.begin(), monitors.end(), [&](const Monitor& m) { return m.Bounds == bounds; });
    if (mirrored) continue;
    const HMONITOR handle = HandleFor(bounds);
    monitors.push_back({handle, bounds, ToTRect(d.WorkArea), d.Primary});
    present.push_back({bounds, handle});
  }
  Known() = std::move(present);
  return monitors;
}

}  // namespace vcl::win
