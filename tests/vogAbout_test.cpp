// The about box: its layout from the package's resources, the version line, the web-page
// button, closing with Esc, and the names of several instances.
#include <gtest/gtest.h>

#include "support/DesktopFixture.h"
#include "vogAbout.h"

using namespace vcl;
using namespace vog;

namespace {

class AboutTest : public vcl::test::DesktopTest {};

TEST_F(AboutTest, TheLayoutLoadsAndTheVersionLineIsSetOnEveryShowing) {
  for (int showing = 0; showing < 2; ++showing) {
    auto* about = new TfrmvogAbout(nullptr);
    EXPECT_EQ(about->Caption(), "Solvane Control Pack");
    EXPECT_EQ(about->ClientWidth(), 245);
    EXPECT_EQ(about->ClientHeight(), 271);
    EXPECT_EQ(about->lblVersion->Caption(), "Version 2.0.0");
    EXPECT_EQ(about->Image1->Picture()->Width(), 120);
    EXPECT_EQ(about->Image1->Parent(), about->Panel1);
    about->Free();
  }
}

// Forms made from one layout with one owner take the names a second instance gets: NAME_1,
// NAME_2, and the first free name again once one has gone.
TEST_F(AboutTest, FurtherInstancesOfTheLayoutWithOneOwnerAreNumbered) {
  TComponent owner(nullptr);
  auto* first = new TfrmvogAbout(&owner);
  auto* second = new TfrmvogAbout(&owner);
  auto* third = new TfrmvogAbout(&owner);
  EXPECT_EQ(first->Name(), "frmvogAbout");
  EXPECT_EQ(second->Name(), "frmvogAbout_1");
  EXPECT_EQ(third->Name(), "frmvogAbout_2");
  second->Free();
  auto* again = new TfrmvogAbout(&owner);
  EXPECT_EQ(again->Name(), "frmvogAbout_1");
}

TEST_F(AboutTest, EscClosesWithCancelAndTheWebButtonLeavesItOpen) {
  auto* about = new TfrmvogAbout(nullptr);
  int steps = 0;
  Application->OnModalBegin = [&](TObject*) {
    // Centred on the screen, whatever the stored position said.
    EXPECT_EQ(about->Left(), (Screen->Width() - about->Width()) / 2);
    Desktop->Click(At(about->btnVisitKestov, 10, 10));
    Desktop->KeyDown(VK_ESCAPE);
    steps = 1;
  };
  Application->OnIdle = [&](TObject*) {
    if (steps == 1 && about->Visible()) {
      EXPECT_EQ(about->ModalResult(), mrNone);
      steps = 2;
    }
  };
  EXPECT_EQ(about->ShowModal(), mrCancel);
  Application->OnModalBegin = nullptr;
  Application->OnIdle = nullptr;
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(Desktop->OpenedUrls(), (std::vector<std::string>{kMakerWebPage}));
  about->Free();
}

}  // namespace
