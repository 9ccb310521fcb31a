// The layered window component: its window from the owner, each action applied to the form as
// the desktop shows it, the layered style taken off again, setters that act only on a change,
// a platform without the system function, the designer, windows that go, and form files.
#include <gtest/gtest.h>

#include "forms/WindowManager.h"
#include "support/FormFixture.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/SystemFunctions.h"
#include "vogLayeredWindow.h"

using namespace vcl;
using namespace vog;

namespace {

constexpr const char* kFunction = "SetLayeredWindowAttributes";

class LayeredWindowTest : public test::FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Desktop->SetBackground(raster::RgbToPixel(0x000000));
    Form->SetName("Form");
    Panel = Add<TPanel>(Form, Rect(200, 100, 280, 180));
    Panel->SetColor(clRed);
    Layer = new TvogLayeredWindow(Form);
  }

  static bool IsLayered(TWinControl* window) {
    return (uint32_t(GetWindowLong(window->Handle(), GWL_EXSTYLE)) & WS_EX_LAYERED) != 0;
  }
  // What the desktop knows of the form's window.
  const backend::HeadlessWindow& Native(TWinControl* window) {
    return *Desktop->FindWindow(forms::TWindowManager::Instance().Find(window->Handle())->Native);
  }
  TColor FormColor() { return ColorAt(Form, 20, 20); }
  TColor PanelColor() { return ColorAt(Panel, 40, 40); }

  TPanel* Panel = nullptr;
  TvogLayeredWindow* Layer = nullptr;
};

// Runs a test as on a system without the function, and restores it afterwards.
struct WithoutSystemFunction {
  WithoutSystemFunction() {
    SetSystemFunctionAvailable(kFunction, false);
    vogLayeredWindowInitialization();
  }
  ~WithoutSystemFunction() {
    SetSystemFunctionAvailable(kFunction, true);
    vogLayeredWindowInitialization();
  }
};

TEST_F(LayeredWindowTest, StartsOnAWindowedOwnerWithoutApplyingAnything) {
  EXPECT_TRUE(IsLayeredWindowCapablePlatform());
  EXPECT_EQ(Layer->LayeredWindow(), Form);
  EXPECT_EQ(Layer->Action(), TLayeredWindowAction::lwaAlpha);
  EXPECT_EQ(Layer->LayerColor(), clLime);
  EXPECT_FALSE(Layer->Active());
  EXPECT_EQ(Layer->Opacity(), 200);
  EXPECT_FALSE(IsLayered(Form));

  auto* module = new TDataModule(nullptr);
  auto* onModule = new TvogLayeredWindow(module);
  EXPECT_EQ(onModule->LayeredWindow(), nullptr);
  onModule->SetActive(true);  // nothing to apply to
  EXPECT_TRUE(onModule->Active());
  module->Free();
  auto* unowned = new TvogLayeredWindow(nullptr);
  EXPECT_EQ(unowned->LayeredWindow(), nullptr);
  unowned->Free();
}

TEST_F(LayeredWindowTest, EachActionShowsOnTheFormAsTheDesktopDrawsIt) {
  struct Case {
    const char* Name;
    TLayeredWindowAction Action;
    TColor Key;
    TColor Form, Panel;
  };
  // White over the black desktop at opacity 200 gives 200 grey; the key lets the desktop through.
  const Case cases[] = {
      {"alpha", TLayeredWindowAction::lwaAlpha, clWhite, 0xC8C8C8, 0x0000C8},
      {"colour key, opacity ignored", TLayeredWindowAction::lwaColorKey, clWhite, clBlack, clRed},
      {"colour key and alpha", TLayeredWindowAction::lwaColorKeyAlpha, clWhite, clBlack, 0x0000C8},
      {"a system colour as key", TLayeredWindowAction::lwaColorKey, clWindow, clBlack, clRed},
      {"a key that is not there", TLayeredWindowAction::lwaColorKey, clLime, clWhite, clRed},
  };
  Layer->SetActive(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Layer->SetAction(c.Action);
    Layer->SetLayerColor(c.Key);
    EXPECT_TRUE(IsLayered(Form));
    EXPECT_EQ(FormColor(), c.Form);
    EXPECT_EQ(PanelColor(), c.Panel);
  }
}

TEST_F(LayeredWindowTest, InactiveTakesTheLayeredStyleOffAndActiveBringsTheAttributesBack) {
  Layer->SetActive(true);
  Layer->SetOpacity(100);
  ASSERT_TRUE(IsLayered(Form));
  Layer->SetActive(false);
  EXPECT_FALSE(IsLayered(Form));
  EXPECT_EQ(FormColor(), clWhite);
  Layer->SetOpacity(150);  // stored; an inactive component applies no attributes
  EXPECT_FALSE(IsLayered(Form));
  Layer->SetActive(true);
  EXPECT_EQ(FormColor(), TColor(0x969696));
}

TEST_F(LayeredWindowTest, SettersCallTheSystemOnlyForANewValue) {
  Layer->SetActive(true);
  // The window's attributes changed behind the component's back show whether it called again.
  SetLayeredWindowAttributes(Form->Handle(), clBlack, 50, LWA_ALPHA);
  Layer->SetOpacity(200);
  Layer->SetLayerColor(clLime);
  Layer->SetAction(TLayeredWindowAction::lwaAlpha);
  Layer->SetActive(true);
  Layer->SetLayeredWindow(Form);
  Layer->SetAction(TLayeredWindowAction(7));  // out of range: ignored
  EXPECT_EQ(Native(Form).Alpha, 50);
  EXPECT_EQ(Layer->Action(), TLayeredWindowAction::lwaAlpha);
  Layer->SetOpacity(120);
  EXPECT_EQ(Native(Form).Alpha, 120);
}

TEST_F(LayeredWindowTest, AWindowAssignedWhileActiveBecomesLayeredAndThePreviousOneTurnsOpaque) {
  TForm* other = new TForm(nullptr);
  other->SetBounds(500, 100, 200, 200);
  other->Show();
  TWinControl* const windows[] = {Form, Panel, other};
  struct Case {
    const char* Name;
    TWinControl *From, *To;
    bool Active;
    bool FromLayered, ToLayered;
  };
  const Case cases[] = {
      {"form to its panel", Form, Panel, true, false, true},
      {"panel to its form", Panel, Form, true, false, true},
      {"form to another form", Form, other, true, false, true},
      {"form to none", Form, nullptr, true, false, false},
      {"none to the form", nullptr, Form, true, false, true},
      {"inactive: nothing is layered", Form, Panel, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Layer->SetActive(false);
    Layer->SetLayeredWindow(c.From);
    Layer->SetActive(c.Active);
    Layer->SetLayeredWindow(c.To);
    for (TWinControl* window : windows) {
      const bool layered = (window == c.From && c.FromLayered) || (window == c.To && c.ToLayered);
      EXPECT_EQ(IsLayered(window), layered) << window->Name();
    }
  }
  Layer->SetActive(true);
  Layer->SetLayeredWindow(Form);
  EXPECT_EQ(FormColor(), TColor(0xC8C8C8));
  Layer->SetLayeredWindow(Panel);
  EXPECT_EQ(FormColor(), clWhite) << "the form is opaque again";

  // A window of another owner that goes is forgotten too.
  Layer->SetLayeredWindow(other);
  other->Free();
  EXPECT_EQ(Layer->LayeredWindow(), nullptr);
  Layer->SetOpacity(10);
}

TEST_F(LayeredWindowTest, AWindowThatGoesIsForgottenAndNothingIsTouched) {
  Layer->SetLayeredWindow(Panel);
  Layer->SetActive(true);
  Panel->Free();
  Panel = nullptr;
  EXPECT_EQ(Layer->LayeredWindow(), nullptr);
  EXPECT_TRUE(Layer->Active());
  Layer->SetActive(false);  // no window: nothing is taken off
  Layer->SetActive(true);
  Layer->SetLayeredWindow(Form);  // the window that went is not touched
  EXPECT_TRUE(IsLayered(Form));
}

TEST_F(LayeredWindowTest, WithoutTheSystemFunctionNothingBecomesActiveOrLayered) {
  WithoutSystemFunction missing;
  EXPECT_FALSE(IsLayeredWindowCapablePlatform());
  Layer->SetActive(true);
  EXPECT_FALSE(Layer->Active());
  Layer->SetOpacity(90);
  Layer->SetAction(TLayeredWindowAction::lwaColorKey);
  Layer->SetLayerColor(clWhite);
  EXPECT_EQ(Layer->Opacity(), 90);
  EXPECT_EQ(Layer->Action(), TLayeredWindowAction::lwaColorKey);
  EXPECT_FALSE(IsLayered(Form));
  EXPECT_EQ(FormColor(), clWhite);
}

TEST_F(LayeredWindowTest, TheDesignedFormTurnsTranslucentInTheDesigner) {
  Form->SetDesigning(true);
  ASSERT_TRUE(Layer->IsDesigning());
  Layer->SetActive(true);
  EXPECT_EQ(FormColor(), TColor(0xC8C8C8));
}

TEST_F(LayeredWindowTest, AFormSavedActiveIsLayeredWhileItLoads) {
  RegisterClass(TvogLayeredWindow::StaticClass());
  Layer->SetName("Layer");
  Layer->SetActive(true);
  Layer->SetAction(TLayeredWindowAction::lwaColorKeyAlpha);
  Layer->SetOpacity(150);
  Panel->Free();
  Panel = nullptr;
  const std::string text = ComponentToText(Form);
  for (const char* line : {"Action = lwaColorKeyAlpha", "LayeredWindow = Owner", "Active = True", "Opacity = 150"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  EXPECT_EQ(text.find("LayerColor"), std::string::npos) << text;

  auto* read = static_cast<TForm*>(ReadComponent(ParseFormText(text)));
  auto* layer = static_cast<TvogLayeredWindow*>(read->FindComponent("Layer"));
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->LayeredWindow(), read);
  EXPECT_TRUE(IsLayered(read));
  EXPECT_TRUE(Native(read).UseKey && Native(read).UseAlpha);
  EXPECT_EQ(Native(read).Alpha, 150) << "the opacity streamed after Active is applied by its setter";
  EXPECT_EQ(ComponentToText(read), text);
  read->Free();
}

TEST_F(LayeredWindowTest, AFormFileAimedAtAChildLeavesTheFormOpaque) {
  RegisterClass(TvogLayeredWindow::StaticClass());
  // The reference to the panel is resolved after Active made the owner layered.
  auto* read = static_cast<TForm*>(ReadComponentFile(std::string(VOG_TEST_DATA) + "/forms/layered_panel.dfm"));
  auto* panel = static_cast<TWinControl*>(read->FindComponent("Panel1"));
  auto* layer = static_cast<TvogLayeredWindow*>(read->FindComponent("Layer"));
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->LayeredWindow(), panel);
  EXPECT_TRUE(layer->Active());
  EXPECT_FALSE(IsLayered(read));
  EXPECT_TRUE(IsLayered(panel));
  read->Show();
  EXPECT_EQ(ColorAt(read, 20, 20), clWhite);
  read->Free();
}

}  // namespace
