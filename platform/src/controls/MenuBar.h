// A form's menu bar: one row of the visible top-level items of its main menu, across the top
// of the client area.
#pragma once

#include <vector>

#include "vcl/Menus.h"

namespace vcl {
struct TDeviceContext;
}

namespace vcl::menus {

constexpr int kMenuBarHeight = 19;

struct TBarItem {
  TMenuItem* Item;
  TRect Bounds;  // in the coordinates the bar was laid out in
};

// The visible items of the menu from the bar's left end, each as wide as its caption and a
// margin on either side.
std::vector<TBarItem> LayoutMenuBar(const TMenu& menu, const TRect& bar);

// The bar in the menu colour with its captions (accelerators underlined, disabled ones
// embossed); the selected item raised, or sunken while it is pressed or its menu is open.
void PaintMenuBar(TDeviceContext& dc, const TMenu& menu, const TRect& bar, int selected, bool pressed);

}  // namespace vcl::menus
