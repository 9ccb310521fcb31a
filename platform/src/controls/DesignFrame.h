// The outline that marks a control in the designer where it would otherwise not show.
#pragma once

#include "vcl/Controls.h"

namespace vcl {

// A dashed rectangle round the control's client area.
void DrawDesignFrame(TCanvas& canvas, const TControl& control);

}  // namespace vcl
