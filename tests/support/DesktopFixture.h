// A fresh headless desktop per test, with helpers that inject input at form client points
// and let the application handle it.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "backend/headless/HeadlessDesktop.h"
#include "vcl/Forms.h"

namespace vcl::test {

class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The screen point of a client point of a control.
  static backend::Point At(const TControl* control, int x, int y);
  void Move(const TControl* c, int x, int y);
  void Down(const TControl* c, int x, int y, backend::MouseButton b = backend::MouseButton::Left, uint32_t mods = 0);
  void Up(const TControl* c, int x, int y, backend::MouseButton b = backend::MouseButton::Left, uint32_t mods = 0);
  void Click(const TControl* c, int x, int y);
  // The wheel turned by `notches` (negative: towards the user) with the pointer at the point.
  void Wheel(const TControl* c, int x, int y, int notches, uint32_t mods = 0);
  // A key pressed and released where the desktop sends keys.
  void Press(uint32_t key, uint32_t modifiers = 0);
  // Characters typed in turn: each byte as the character of its code, or each code point.
  void Type(std::string_view characters);
  void Type(std::u32string_view text);
  // Advances the virtual clock, timers firing on the way.
  void Wait(uint64_t ms);
  // The form as the desktop shows it (frame included).
  raster::Surface Snapshot(TCustomForm* form);
  // The colour at a client point of a control in the form's snapshot.
  TColor ColorAt(const TControl* c, int x, int y);

  backend::HeadlessDesktop* Desktop = nullptr;
};

}  // namespace vcl::test
