// The one drag that can run at a time: the control it started from holds the mouse, and
// its mouse messages move, drop or cancel the drag instead of reaching its handlers.
#pragma once

#include "vcl/Controls.h"

namespace vcl {

// True when the message belonged to a drag of `control` and was taken.
bool DragMessage(TControl* control, TMessage& message);
// A control that goes ends the drag it is part of, without events to it.
void DragControlDestroying(TControl* control);

}  // namespace vcl
