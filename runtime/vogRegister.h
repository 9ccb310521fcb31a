// Puts the pack's components on the palette page "Solvane".
#pragma once

namespace vog {

void Register();

}  // namespace vog
