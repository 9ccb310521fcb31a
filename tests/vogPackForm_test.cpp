// A form file with the pack's components as an application stores it: a button box, a marquee
// with an empty spacer, a 1-bit picture with a coloured palette and a layered-window component
// aimed at a child control. It loads, shows what it holds and writes back as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/DesktopFixture.h"
#include "vcl/Classes.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Windows.h"
#include "vogButtonBox.h"
#include "vogLayeredWindow.h"
#include "vogPack4.h"
#include "vogScrollText.h"

using namespace vcl;
using namespace vog;

namespace {

const std::string kFile = std::string(VOG_TEST_DATA) + "/forms/pack_form.dfm";

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool IsLayered(TWinControl* window) {
  return (uint32_t(GetWindowLong(window->Handle(), GWL_EXSTYLE)) & WS_EX_LAYERED) != 0;
}

class PackFormTest : public test::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    // As an application that loads form files does: the package's classes by their names.
    const TPackageInfoTable* classes = GetPackageInfoTable();
    for (int i = 0; i < classes->Count; ++i) RegisterClass(classes->Classes[i]());
    Form = static_cast<TForm*>(ReadComponentFile(kFile));
    Written = ComponentToText(Form);
    Form->Show();
    Wait(1);
  }
  void TearDown() override {
    Form->Free();
    DesktopTest::TearDown();
  }
  template <class C>
  C* Find(const char* name) {
    auto* found = dynamic_cast<C*>(Form->FindComponent(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  TForm* Form = nullptr;
  std::string Written;  // the form as written right after loading
};

TEST_F(PackFormTest, LoadsShowsWhatItHoldsAndWritesBackUnchanged) {
  auto* box = Find<TvogButtonBox>("Box");
  auto* marquee = Find<TvogScrollText>("Marquee");
  auto* picture = Find<TImage>("Picture1");
  auto* panel = Find<TPanel>("Panel1");
  auto* layer = Find<TvogLayeredWindow>("Layer");
  ASSERT_TRUE(box && marquee && picture && panel && layer);

  // The box is window-coloured on a grey form; the form stays opaque while the panel is layered.
  EXPECT_EQ(box->Color(), clWindow);
  EXPECT_EQ(ColorAt(box, 90, 100), ColorToRGB(clWindow));
  EXPECT_EQ(ColorAt(Form, 150, 150), ColorToRGB(clBtnFace));
  EXPECT_EQ(layer->LayeredWindow(), panel);
  EXPECT_FALSE(IsLayered(Form));
  EXPECT_TRUE(IsLayered(panel));

  // The empty spacer came back empty, and the caption that fits stands at (1, 1).
  EXPECT_EQ(marquee->Spacer(), "");
  EXPECT_NE(ColorAt(marquee, 2, 6), ColorToRGB(clBtnFace));

  // The picture's palette is black and red: the left half black, the right half red.
  for (int y : {0, 7}) {
    EXPECT_EQ(ColorAt(picture, 0, y), clBlack) << y;
    EXPECT_EQ(ColorAt(picture, 3, y), clBlack) << y;
    EXPECT_EQ(ColorAt(picture, 4, y), clRed) << y;
    EXPECT_EQ(ColorAt(picture, 7, y), clRed) << y;
  }

  EXPECT_EQ(Written, FileText(kFile));
}

}  // namespace
