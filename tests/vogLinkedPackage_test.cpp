// The runtime package as an application meets it when it links the library, as the README's
// example does: nothing loads the package or calls its entry points, yet its modules have
// started, so a layered window works.
#include <gtest/gtest.h>

#include "support/FormFixture.h"
#include "vcl/Forms.h"
#include "vcl/SystemFunctions.h"
#include "vogLayeredWindow.h"
#include "vogPack4.h"

using namespace vcl;
using namespace vog;

namespace {

TEST(LinkedPackageTest, TheModulesStartedOnceInThePackagesOrder) {
  const char* order[] = {"vogAbout",     "vogLayeredWindow", "vogMonitorRes", "vogImage",
                         "vogButton",    "vogScrollText",    "vogButtonBox",  "vogRegister"};
  ASSERT_EQ(PackageModules().size(), std::size(order));
  for (size_t i = 0; i < std::size(order); ++i) {
    const TPackageModule& module = PackageModules()[i];
    EXPECT_STREQ(module.Name, order[i]);
    EXPECT_TRUE(module.Initialized) << module.Name;
    EXPECT_EQ(module.Runs, 1) << module.Name;
  }
  EXPECT_TRUE(IsLayeredWindowCapablePlatform());
}

class LinkedLayeredWindowTest : public test::FormTest {};

TEST_F(LinkedLayeredWindowTest, AFormBecomesTranslucent) {
  Desktop->SetBackground(raster::RgbToPixel(0x000000));
  auto* layer = new TvogLayeredWindow(Form);
  layer->SetActive(true);
  EXPECT_TRUE(layer->Active());
  EXPECT_NE(uint32_t(GetWindowLong(Form->Handle(), GWL_EXSTYLE)) & WS_EX_LAYERED, 0u);
  // White at opacity 200 over the black desktop.
  EXPECT_EQ(ColorAt(Form, 20, 20), TColor(0xC8C8C8));
}

}  // namespace
