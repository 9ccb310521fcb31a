// The border of the controls that show text or lists in the window colour: the sunken edge
// with Ctl3D, a flat line without it.
#pragma once

#include "graphics/DeviceContext.h"
#include "vcl/StdCtrls.h"

namespace vcl {

// Its thickness on each side.
int ControlBorderWidth(TBorderStyle style, bool ctl3D);
// Draws it on the frame rectangle (window coordinates) within the clip.
void DrawControlBorder(TDeviceContext& dc, const raster::Region& clip, TRect frame, TBorderStyle style, bool ctl3D);

}  // namespace vcl
