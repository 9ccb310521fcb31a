// The taskbar as the window layer shows it: a hidden window of class "Shell_TrayWnd" that
// FindWindow finds and whose rectangle and extended style describe the desktop's taskbar.
#pragma once

#include <cstdint>

#include "vcl/Types.h"

namespace vcl::win {

inline constexpr const char* kTaskbarClassName = "Shell_TrayWnd";

// False when the desktop has no taskbar: then there is no such window.
bool TaskbarPresent();
// The classic taskbar window's rectangle, desktop coordinates; empty without a taskbar. It covers
// the part of the panel on the screen and reaches 2 pixels past the display's edges on its three
// outer sides; an auto-hidden one keeps only its strip on the screen, the rest slid past the edge.
// GetWindowRect and ABM_GETTASKBARPOS both report it.
TRect TaskbarWindowRect();
// WS_EX_TOOLWINDOW, plus WS_EX_TOPMOST while the taskbar stays above other windows.
uint32_t TaskbarExStyle();

}  // namespace vcl::win
