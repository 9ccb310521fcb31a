// The desktop's displays as monitors with handles. Each display rectangle keeps its handle for
// as long as it is there; displays with the same rectangle (mirrored) are one monitor.
#pragma once

#include <vector>

#include "backend.h"
#include "vcl/MultiMon.h"
#include "vcl/Types.h"

namespace vcl::win {

struct Monitor {
  HMONITOR Handle = 0;
  TRect Bounds;
  TRect WorkArea;
  bool Primary = false;
};

// The monitors of the current desktop in its order, the primary first.
std::vector<Monitor> CurrentMonitors();

inline TRect ToTRect(const backend::Rect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

}  // namespace vcl::win
