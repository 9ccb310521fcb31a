// The sunken border of edits and lists.
#include "controls/ControlBorder.h"

namespace vcl {

int ControlBorderWidth(TBorderStyle style, bool ctl3D) { return style != TBorderStyle::bsSingle ? 0 : ctl3D ? 2 : 1; }

void DrawControlBorder(TDeviceContext& dc, const raster::Region& clip, TRect frame, TBorderStyle style, bool ctl3D) {
  if (style != TBorderStyle::bsSingle) return;
  dc.Origin = {};
  dc.Clip = clip;
  if (ctl3D) DrawEdge(&dc, &frame, EDGE_SUNKEN, BF_RECT);
  else DrawEdge(&dc, &frame, BDR_SUNKENOUTER, BF_RECT | BF_MONO);
}

}  // namespace vcl
