// The classic scroll bar as scrolling controls draw it in their non-client area.
#pragma once

#include <optional>

#include "graphics/DeviceContext.h"
#include "vcl/Controls.h"

namespace vcl {

constexpr int kScrollBarSize = 16;

// Draws a bar in r (window coordinates): arrow buttons at both ends and a thumb sized by
// `page` within `range`, placed at `position`.
void DrawScrollBar(TDeviceContext& dc, const TRect& r, bool vertical, int position, int range, int page);

// Where a bar's thumb stands: `page` of `range` from `position`.
struct TScrollBarState {
  int Position = 0;
  int Range = 0;
  int Page = 0;
};

// Draws the bars given beside the client rectangle (window coordinates), right and below it,
// and the corner between the two when both are there.
void DrawScrollBars(TDeviceContext& dc, const TRect& client, const std::optional<TScrollBarState>& vertical,
                    const std::optional<TScrollBarState>& horizontal);

}  // namespace vcl
