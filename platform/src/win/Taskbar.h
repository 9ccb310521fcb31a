// The taskbar as the window layer shows it: a hidden window of class "Shell_TrayWnd" that
// FindWindow finds and whose rectangle and extended style describe the desktop's taskbar.
#pragma once

#include <cstdint>

#include "vcl/Types.h"

namespace vcl::win {

inline constexpr const char* kTaskbarClassName = "Shell_TrayWnd";

// False when the desktop has no taskbar: then there is no such window.
bool TaskbarPresent();
// Desktop coordinates, including any part reaching past the display; empty without a taskbar.
TRect TaskbarWindowRect();
// WS_EX_TOOLWINDOW, plus WS_EX_TOPMOST while the taskbar stays above other windows.
uint32_t TaskbarExStyle();

}  // namespace vcl::win
