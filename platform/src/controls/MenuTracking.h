// The windows of an open menu and the loop that tracks the mouse and keys in them, for popup
// menus and for the menu bars of forms.
#pragma once

#include "vcl/Menus.h"

namespace vcl {
class TCustomForm;
}

namespace vcl::menus {

// Shows the visible items of the menu at the screen point (placed by the menu's Alignment and
// kept on the monitor) and tracks the input until the menu closes; returns the item chosen,
// or nullptr when the menu closed without a choice or has no visible items.
TMenuItem* TrackPopupMenu(TPopupMenu& menu, TPoint at);
// The same for the visible items below a menu item, left-aligned at the point; nullptr also
// when the item belongs to no menu.
TMenuItem* TrackItemMenu(TMenuItem& item, TPoint at);

// Tracks the form's menu bar until the user leaves it, from a press at a screen point on the
// bar (the item there drops its menu) or from the keyboard (the first item selected, or with
// a character the item whose accelerator it is opened; nothing happens when no item has it).
// Along the bar the pointer and Left and Right switch menus. Returns the item chosen, or nullptr.
TMenuItem* TrackMenuBarPress(TCustomForm& form, TPoint screen);
TMenuItem* TrackMenuBarKeys(TCustomForm& form, uint32_t character);

// The bar item being tracked on the form (-1: none) and whether it is pressed (its menu open).
void MenuBarState(const TCustomForm& form, int& item, bool& pressed);

}  // namespace vcl::menus
