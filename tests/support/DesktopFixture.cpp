#include "support/DesktopFixture.h"

#include "forms/WindowManager.h"

namespace vcl::test {

void DesktopTest::SetUp() {
  auto desktop = std::make_unique<backend::HeadlessDesktop>();
  Desktop = desktop.get();
  backend::ReplaceDesktop(std::move(desktop));
  Screen->DisplaysChanged();
}

void DesktopTest::TearDown() {
  Application->ProcessMessages();
  SetCaptureControl(nullptr);
}

backend::Point DesktopTest::At(const TControl* control, int x, int y) {
  TPoint p = control->ClientToScreen({x, y});
  return {p.X, p.Y};
}

void DesktopTest::Move(const TControl* c, int x, int y) {
  Desktop->MoveMouse(At(c, x, y));
  Application->ProcessMessages();
}

void DesktopTest::Down(const TControl* c, int x, int y, backend::MouseButton b, uint32_t mods) {
  Desktop->MouseDown(At(c, x, y), b, mods);
  Application->ProcessMessages();
}

void DesktopTest::Up(const TControl* c, int x, int y, backend::MouseButton b, uint32_t mods) {
  Desktop->MouseUp(At(c, x, y), b, mods);
  Application->ProcessMessages();
}

void DesktopTest::Click(const TControl* c, int x, int y) {
  Down(c, x, y);
  Up(c, x, y);
}

void DesktopTest::Wheel(const TControl* c, int x, int y, int notches, uint32_t mods) {
  Desktop->Wheel(At(c, x, y), notches, mods);
  Application->ProcessMessages();
}

void DesktopTest::Press(uint32_t key, uint32_t modifiers) {
  Desktop->KeyDown(key, modifiers);
  Desktop->KeyUp(key, modifiers);
  Application->ProcessMessages();
}

void DesktopTest::Type(std::string_view characters) {
  for (char c : characters) Desktop->TypeChar(uint8_t(c));
  Application->ProcessMessages();
}

void DesktopTest::Type(std::u32string_view text) {
  for (char32_t c : text) Desktop->TypeChar(c);
  Application->ProcessMessages();
}

void DesktopTest::Wait(uint64_t ms) {
  Desktop->Wait(ms);
  Application->ProcessMessages();
}

raster::Surface DesktopTest::Snapshot(TCustomForm* form) {
  Application->ProcessMessages();
  forms::TWindowRecord* w = forms::TWindowManager::Instance().Find(form->Handle());
  return Desktop->Snapshot(w->Native);
}

TColor DesktopTest::ColorAt(const TControl* c, int x, int y) {
  TCustomForm* form = GetParentForm(c);
  raster::Surface s = Snapshot(form);
  TPoint p = c->ClientToScreen({x, y});
  return TColor(raster::PixelToRgb(raster::GetPixel(s, p.X - form->Left(), p.Y - form->Top())));
}

}  // namespace vcl::test
