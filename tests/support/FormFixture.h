// A shown form on the headless desktop that tests put controls on, and the pixels of one
// control as the form's snapshot shows them, addressed in the control's own coordinates
// (the top-left corner of its frame is (0, 0)).
#pragma once

#include "support/DesktopFixture.h"
#include "vcl/Forms.h"

namespace vcl::test {

struct ControlPixels {
  raster::Surface Shot;  // the whole form, frame included
  TPoint Origin;         // the control's top-left corner in the shot

  // The colour at a point, as RGB; points outside the shot fail the test.
  TColor At(int x, int y) const;
  // The smallest rectangle holding every pixel of `area` whose colour is not `background`;
  // empty when there is none.
  TRect InkBounds(const TRect& area, TColor background) const;
};

// A white 300 x 200 form at (100, 100), shown.
class FormTest : public DesktopTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A control owned by the form of `parent`, placed on `parent`.
  template <class C>
  C* Add(TWinControl* parent, const TRect& bounds) {
    auto* control = new C(GetParentForm(parent));
    control->SetParent(parent);
    control->SetBoundsRect(bounds);
    return control;
  }
  ControlPixels Pixels(const TControl* control);

  TForm* Form = nullptr;
};

}  // namespace vcl::test
