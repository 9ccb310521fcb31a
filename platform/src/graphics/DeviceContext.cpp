#include "graphics/DeviceContext.h"

namespace vcl {

const raster::Region* TDeviceContext::EffectiveClip() {
  raster::Region surface(raster::Rect{0, 0, Target ? Target->Width : 0, Target ? Target->Height : 0});
  if (Clip) FEffective.Combine(surface, *Clip, raster::RegionOp::And);
  else FEffective = surface;
  return &FEffective;
}

TRect TDeviceContext::ClipBox() {
  raster::Rect b = EffectiveClip()->Bounds();
  return {b.Left - Origin.X, b.Top - Origin.Y, b.Right - Origin.X, b.Bottom - Origin.Y};
}

}  // namespace vcl
