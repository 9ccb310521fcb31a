#include "win/Taskbar.h"

#include "backend.h"
#include "vcl/Windows.h"
#include "win/MonitorList.h"

namespace vcl::win {

bool TaskbarPresent() { return backend::CurrentDesktop().GetTaskbar().Present; }

TRect TaskbarWindowRect() {
  const backend::Taskbar bar = backend::CurrentDesktop().GetTaskbar();
  return bar.Present ? ToTRect(bar.Bounds) : TRect{};
}

uint32_t TaskbarExStyle() {
  const backend::Taskbar bar = backend::CurrentDesktop().GetTaskbar();
  if (!bar.Present) return 0;
  return WS_EX_TOOLWINDOW | (bar.AlwaysOnTop ? WS_EX_TOPMOST : 0);
}

}  // namespace vcl::win
