// The classic scroll bar as scrolling controls draw it in their non-client area.
#pragma once

#include "graphics/DeviceContext.h"
#include "vcl/Controls.h"

namespace vcl {

constexpr int kScrollBarSize = 16;

// Draws a bar in r (window coordinates): arrow buttons at both ends and a thumb sized by
// `page` within `range`, placed at `position`.
void DrawScrollBar(TDeviceContext& dc, const TRect& r, bool vertical, int position, int range, int page);

}  // namespace vcl
