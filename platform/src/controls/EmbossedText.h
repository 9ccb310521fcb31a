// Captions of the standard controls, drawn embossed while their control is disabled.
#pragma once

#include <string>

#include "vcl/Graphics.h"

namespace vcl {

// Text in the canvas's font colour, or embossed when disabled: a highlight copy one pixel
// down and to the right, under the text in the shadow colour.
void DrawEmbossable(TCanvas& canvas, const std::string& text, TRect& rect, uint32_t flags, bool enabled);

}  // namespace vcl
