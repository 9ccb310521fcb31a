// Glyph strips for the gallery, drawn in code: up, disabled, down, exclusive and rollover
// cells side by side, olive where the glyph is transparent.
#pragma once

#include <memory>

#include "vcl/Graphics.h"

namespace gallery {

enum class GlyphShape { Arrow, Star, Disc, Plus };

// A strip of `cells` cells of size x size pixels.
std::unique_ptr<vcl::TBitmap> MakeGlyphStrip(GlyphShape shape, int cells, int size = 16);

// A 24-bit knob of size x size: a grey disc with a pointer, lime (its transparent colour) around.
std::unique_ptr<vcl::TBitmap> MakeKnob(int size);

}  // namespace gallery
