// Registers the pack's editors with the designer: the about verb on the components, the wave
// file picker on every file-name property, the button box's collection editor, the dial's
// picture and angles editor.
#pragma once

namespace vog::pe {

void Register();

}  // namespace vog::pe
