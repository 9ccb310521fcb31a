// System metrics: the fixed sizes of the classic window parts and the sizes of the displays.
#include "vcl/MultiMon.h"
#include "win/MonitorList.h"

namespace vcl {

namespace {

struct FixedMetric {
  int Index;
  int Value;
};

constexpr FixedMetric kFixedMetrics[] = {
    {SM_CXVSCROLL, 16},  {SM_CYHSCROLL, 16},  {SM_CYCAPTION, 18},  {SM_CXBORDER, 1},    {SM_CYBORDER, 1},
    {SM_CXDLGFRAME, 3},  {SM_CYDLGFRAME, 3},  {SM_CXICON, 32},     {SM_CYICON, 32},     {SM_CYVSCROLL, 16},
    {SM_CXHSCROLL, 16},  {SM_CXFRAME, 4},     {SM_CYFRAME, 4},     {SM_CXDOUBLECLK, 4}, {SM_CYDOUBLECLK, 4},
    {SM_CXEDGE, 2},      {SM_CYEDGE, 2},      {SM_CXSMICON, 16},   {SM_CYSMICON, 16},
};

TRect PrimaryBounds(const std::vector<win::Monitor>& monitors) {
  for (const win::Monitor& m : monitors)
    if (m.Primary) return m.Bounds;
  return monitors.empty() ? TRect{} : monitors.front().Bounds;
}

TRect VirtualScreen(const std::vector<win::Monitor>& monitors) {
  TRect box;
  for (const win::Monitor& m : monitors) UnionRect(box, box, m.Bounds);
  return box;
}

}  // namespace

int GetSystemMetrics(int index) {
  for (const FixedMetric& m : kFixedMetrics)
    if (m.Index == index) return m.Value;
  switch (index) {
    case SM_CXSCREEN: return PrimaryBounds(win::CurrentMonitors()).Width();
    case SM_CYSCREEN: return PrimaryBounds(win::CurrentMonitors()).Height();
    case SM_XVIRTUALSCREEN: return VirtualScreen(win::CurrentMonitors()).Left;
    case SM_YVIRTUALSCREEN: return VirtualScreen(win::CurrentMonitors()).Top;
    case SM_CXVIRTUALSCREEN: return VirtualScreen(win::CurrentMonitors()).Width();
    case SM_CYVIRTUALSCREEN: return VirtualScreen(win::CurrentMonitors()).Height();
    case SM_CMONITORS: return int(win::CurrentMonitors().size());
    default: return 0;
  }
}

}  // namespace vcl
