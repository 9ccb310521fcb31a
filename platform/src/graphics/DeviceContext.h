// The device context behind an HDC: a target surface with an origin and a clip, and the
// pen, brush, font, colours and modes selected into it. Canvases select their objects into
// one; the system drawing calls read it.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "raster/Lines.h"
#include "raster/Raster.h"
#include "raster/Region.h"
#include "raster/Surface.h"
#include "text/Font.h"
#include "vcl/Types.h"
#include "vcl/Windows.h"

namespace vcl {

struct TDeviceContext {
  raster::Surface* Target = nullptr;
  TPoint Origin;                        // device position of the logical point (0, 0)
  std::optional<raster::Region> Clip;   // device coordinates; none: the whole surface

  raster::Pen Pen;
  raster::PenMix PenMix = raster::PenMix::CopyPen;
  bool NullBrush = false;
  raster::Brush Brush;
  raster::Surface BrushPattern;         // the 8 x 8 pattern of a bitmap brush
  std::shared_ptr<const text::Font> Font;
  raster::Pixel TextColor = 0xFF000000u;
  raster::Pixel BkColor = 0xFFFFFFFFu;
  int BkMode = OPAQUE;
  TPoint PenPos;                        // logical

  // Told after anything was drawn (a window marks itself to be presented, a bitmap changes).
  std::function<void()> OnDrawn;

  raster::RasterContext Context() const { return {TextColor, BkColor, NullBrush ? raster::Brush{} : Brush}; }
  // The clip in device coordinates limited to the surface; what every drawing call passes on. Valid until
  // the clip or the target changes.
  const raster::Region* EffectiveClip();
  // Whether a device point lies inside the surface and the clip: what the effective clip holds,
  // told without building it, for calls that touch a single pixel.
  bool ClipContains(int x, int y) const {
    if (!Target || x < 0 || y < 0 || x >= Target->Width || y >= Target->Height) return false;
    return !Clip || Clip->Contains(x, y);
  }
  raster::Rect ToDevice(const TRect& r) const {
    return {r.Left + Origin.X, r.Top + Origin.Y, r.Right + Origin.X, r.Bottom + Origin.Y};
  }
  void Drawn() const {
    if (OnDrawn) OnDrawn();
  }
  // The clip's bounds in logical coordinates.
  TRect ClipBox();

 private:
  raster::Region FEffective;            // the clip cut to the surface, when it reaches past it
  raster::Region FWhole;                // the surface's rectangle, for a context without a clip
  raster::Rect FWholeSize{-1, -1, -1, -1};
};

}  // namespace vcl
