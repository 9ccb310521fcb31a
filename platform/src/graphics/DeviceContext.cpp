#include "graphics/DeviceContext.h"

namespace vcl {

// A clip inside the surface is its own effective clip, and a missing one is the surface's rectangle,
// kept while the surface keeps its size; only a clip that reaches past the surface is cut to it here.
const raster::Region* TDeviceContext::EffectiveClip() {
  const raster::Rect surface{0, 0, Target ? Target->Width : 0, Target ? Target->Height : 0};
  if (!Clip) {
    if (FWholeSize != surface) {
      FWhole = raster::Region(surface);
      FWholeSize = surface;
    }
    return &FWhole;
  }
  const raster::Rect b = Clip->Bounds();
  if (b.Left >= 0 && b.Top >= 0 && b.Right <= surface.Right && b.Bottom <= surface.Bottom) return &*Clip;
  FEffective.Combine(raster::Region(surface), *Clip, raster::RegionOp::And);
  return &FEffective;
}

TRect TDeviceContext::ClipBox() {
  raster::Rect b = EffectiveClip()->Bounds();
  return {b.Left - Origin.X, b.Top - Origin.Y, b.Right - Origin.X, b.Bottom - Origin.Y};
}

}  // namespace vcl
