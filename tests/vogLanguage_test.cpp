// The runtime package with a language resource library for the user's locale: its resources
// come from that library, but a button's default click still comes from the package itself.
#include <gtest/gtest.h>

#include "support/DesktopFixture.h"
#include "vogButton.h"
#include "vogPack4.h"

using namespace vcl;
using namespace vog;

namespace {

class LanguageTest : public vcl::test::DesktopTest {};

TEST_F(LanguageTest, TheDefaultClickComesFromThePackageItself) {
  ASSERT_NE(ResourceInstance(), ModuleInstance()) << "the language library was not found (LC_ALL=xx_XX)";
  auto* form = new TForm(nullptr);
  auto* button = new TvogButton(form);
  button->SetParent(form);
  button->SetClickSound(TButtonSound::bsDefault);
  button->Click();
  ASSERT_EQ(Desktop->Sounds().size(), 1u);
  EXPECT_EQ(Desktop->Sounds()[0].Name, "VOGCLICK");
  EXPECT_EQ(Desktop->Sounds()[0].Bytes, 148u);  // the package's click, not the translated one
  form->Free();
}

}  // namespace
