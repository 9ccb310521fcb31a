#include "backend/sdl/SdlKeys.h"

#include <SDL.h>

#include "backend.h"
#include "text/Utf8.h"

namespace vcl::backend::sdl {

namespace {

constexpr uint32_t kBack = 0x08, kTab = 0x09, kReturn = 0x0D, kEscape = 0x1B;

struct KeyPair {
  SDL_Keycode Sdl;
  uint32_t Virtual;
};

constexpr KeyPair kNamedKeys[] = {
    {SDLK_BACKSPACE, kBack}, {SDLK_TAB, kTab}, {SDLK_RETURN, kReturn}, {SDLK_KP_ENTER, kReturn},
    {SDLK_ESCAPE, kEscape}, {SDLK_SPACE, 0x20}, {SDLK_PAGEUP, 0x21}, {SDLK_PAGEDOWN, 0x22},
    {SDLK_END, 0x23}, {SDLK_HOME, 0x24}, {SDLK_LEFT, 0x25}, {SDLK_UP, 0x26}, {SDLK_RIGHT, 0x27},
    {SDLK_DOWN, 0x28}, {SDLK_INSERT, 0x2D}, {SDLK_DELETE, 0x2E}, {SDLK_LSHIFT, 0x10}, {SDLK_RSHIFT, 0x10},
    {SDLK_LCTRL, 0x11}, {SDLK_RCTRL, 0x11}, {SDLK_LALT, 0x12}, {SDLK_RALT, 0x12},
};

}  // namespace

uint32_t VirtualKey(int32_t sdlKey) {
  if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return uint32_t(sdlKey - SDLK_a + 'A');
  if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) return uint32_t(sdlKey);
  if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) return uint32_t(0x70 + (sdlKey - SDLK_F1));
  for (const KeyPair& k : kNamedKeys)
    if (k.Sdl == sdlKey) return k.Virtual;
  return 0;
}

uint32_t Modifiers(uint32_t sdlMod) {
  uint32_t result = 0;
  if (sdlMod & KMOD_SHIFT) result |= ModShift;
  if (sdlMod & KMOD_CTRL) result |= ModCtrl;
  if (sdlMod & KMOD_ALT) result |= ModAlt;
  return result;
}

uint32_t ControlCharacter(uint32_t virtualKey) {
  switch (virtualKey) {
    case kBack:
    case kTab:
    case kReturn:
    case kEscape: return virtualKey;
    default: return 0;
  }
}

std::vector<uint32_t> CodePoints(std::string_view utf8) {
  std::vector<uint32_t> result;
  for (size_t pos = 0; pos < utf8.size();) result.push_back(uint32_t(text::DecodeUtf8(utf8, pos)));
  return result;
}

}  // namespace vcl::backend::sdl
