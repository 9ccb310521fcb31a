// Text measured in a control's font outside painting.
#pragma once

#include "vcl/Graphics.h"

namespace vcl {

// One canvas the controls share for measuring, set to the font given.
TCanvas& MeasureCanvas(TFont* font);

}  // namespace vcl
