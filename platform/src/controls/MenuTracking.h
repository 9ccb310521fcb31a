// The windows of an open popup menu and the loop that tracks the mouse and keys in them.
#pragma once

#include "vcl/Menus.h"

namespace vcl::menus {

// Shows the visible items of the menu at the screen point (placed by the menu's Alignment and
// kept on the monitor) and tracks the input until the menu closes; returns the item chosen,
// or nullptr when the menu closed without a choice or has no visible items.
TMenuItem* TrackPopupMenu(TPopupMenu& menu, TPoint at);

}  // namespace vcl::menus
