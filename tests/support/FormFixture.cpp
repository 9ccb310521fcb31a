#include "support/FormFixture.h"

namespace vcl::test {

TColor ControlPixels::At(int x, int y) const {
  int sx = Origin.X + x, sy = Origin.Y + y;
  bool inside = sx >= 0 && sy >= 0 && sx < Shot.Width && sy < Shot.Height;
  EXPECT_TRUE(inside) << "point " << x << "," << y << " is outside the form";
  return inside ? TColor(raster::PixelToRgb(raster::GetPixel(Shot, sx, sy))) : clNone;
}

TRect ControlPixels::InkBounds(const TRect& area, TColor background) const {
  TRect ink;
  TColor rgb = ColorToRGB(background);
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x)
      if (At(x, y) != rgb) UnionRect(ink, ink, Rect(x, y, x + 1, y + 1));
  return ink;
}

void FormTest::SetUp() {
  DesktopTest::SetUp();
  Form = new TForm(nullptr);
  Form->SetBounds(100, 100, 300, 200);
  Form->SetColor(clWhite);
  Form->Show();
}

void FormTest::TearDown() {
  Form->Free();
  DesktopTest::TearDown();
}

ControlPixels FormTest::Pixels(const TControl* control) {
  TCustomForm* form = GetParentForm(control);
  TPoint frame = control->Parent() ? control->Parent()->ClientToScreen({control->Left(), control->Top()})
                                   : TPoint{control->Left(), control->Top()};
  return {Snapshot(form), {frame.X - form->Left(), frame.Y - form->Top()}};
}

}  // namespace vcl::test
