// SDL's keyboard as the platform sees it: virtual key codes, modifier flags, the characters a key
// types by itself (as the system translates Return or Backspace), and SDL's UTF-8 text as code points.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace vcl::backend::sdl {

// The virtual key code of an SDL key code: letters and digits as their upper-case ASCII codes;
// 0 for keys the platform has no code for.
uint32_t VirtualKey(int32_t sdlKey);
// Modifier flags (backend::Modifier) of an SDL modifier state.
uint32_t Modifiers(uint32_t sdlMod);
// The control character a key press types (Backspace, Tab, Return, Escape); 0 for other keys.
uint32_t ControlCharacter(uint32_t virtualKey);
std::vector<uint32_t> CodePoints(std::string_view utf8);

}  // namespace vcl::backend::sdl
