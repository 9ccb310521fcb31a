// The button box's expand animation on the real desktop (SDL on an X server of the test's own,
// Xvfb without a window manager): each frame the box repaints is on the window when the repaint
// returns, so the user sees the sub-buttons grow rather than only the end.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "backend/sdl/SdlDesktop.h"
#include "forms/WindowManager.h"
#include "vcl/Forms.h"
#include "vogButtonBox.h"

#include "support/PixelAssert.h"
#include "support/XServer.h"

using namespace vcl;
using namespace vcl::test;
using namespace vog;

namespace {

namespace fs = std::filesystem;

class ScreenDesktopTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::optional<fs::path> xvfb = FindProgram("Xvfb");
    if (!xvfb) return;
    server_ = Xvfb::Start(*xvfb);
    if (!server_) return;
    setenv("DISPLAY", server_->Display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The test's server has no session bus; without an address libdbus would try to start one.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
    x_ = XClient::Open(server_->Display());
  }
  static void TearDownTestSuite() {
    x_.reset();
    server_.reset();
  }
  void SetUp() override {
    if (!server_ || !x_) GTEST_SKIP() << "needs Xvfb (package xvfb) to run an X server";
    previous_ = backend::ReplaceDesktop(std::make_unique<backend::SdlDesktop>());
    replaced_ = true;
    Screen->DisplaysChanged();
  }
  void TearDown() override {
    if (!replaced_) return;
    Application->ProcessMessages();
    backend::ReplaceDesktop(std::move(previous_));
    Screen->DisplaysChanged();
  }

  // The form's window as the X server shows it.
  static raster::Surface Shown(TForm* form) { return x_->ScreenImage(form->Left(), form->Top(), form->Width(), form->Height()); }
  static const raster::Surface& Drawn(TForm* form) {
    return forms::TWindowManager::Instance().Find(form->Handle())->Surface;
  }

  std::unique_ptr<backend::Desktop> previous_;  // none when the process had not made its own yet
  bool replaced_ = false;
  static inline std::unique_ptr<Xvfb> server_;
  static inline std::unique_ptr<XClient> x_;
};

// A borderless form, and a bordered one in the platform's own frame (no window manager runs).
class ScreenAnimationTest : public ScreenDesktopTest, public ::testing::WithParamInterface<TFormBorderStyle> {};

TEST_P(ScreenAnimationTest, EveryExpandFrameIsOnTheWindowBeforeTheNextBegins) {
  auto* form = new TForm(nullptr);
  form->SetBorderStyle(GetParam());
  form->SetBounds(40, 30, 160, 220);
  auto* box = new TvogButtonBox(form);
  box->SetParent(form);
  box->SetBounds(0, 0, 160, 220);
  box->ButtonTemplate()->SetTransparent(false);
  TvogButtonItem* a = box->Buttons()->Add();
  a->ButtonSettings()->SetCaption("A");
  for (const char* caption : {"A1", "A2"}) a->Buttons()->Add()->ButtonSettings()->SetCaption(caption);
  box->Buttons()->Add()->ButtonSettings()->SetCaption("B");
  form->Show();
  // The first paint reaches the screen once the server has mapped the window.
  bool mapped = false;
  for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
       !mapped && std::chrono::steady_clock::now() < end;) {
    Application->ProcessMessages();
    mapped = bool(SurfacesEqual(Shown(form), Drawn(form)));
    if (!mapped) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(mapped) << "the form never reached the screen";

  // Each frame sets a sub-button's height before it repaints the box: by then the screen must
  // show the frame before it.
  std::vector<raster::Surface> frames;
  int behind = 0;
  auto grab = [&](TObject*) {
    frames.push_back(Shown(form));
    if (!SurfacesEqual(frames.back(), Drawn(form))) ++behind;
  };
  for (int k = 0; k < a->Buttons()->Count(); ++k) a->Buttons()->GetItem(k)->Button()->OnResize = grab;
  box->ExpandButtons(a->Button());
  EXPECT_EQ(behind, 0) << "of " << frames.size() << " grabs";
  size_t distinct = 0;
  for (size_t k = 1; k < frames.size(); ++k)
    if (!SurfacesEqual(frames[k], frames[k - 1])) ++distinct;
  EXPECT_GE(distinct, 3u);
  form->Free();
}

INSTANTIATE_TEST_SUITE_P(Borders, ScreenAnimationTest,
                         ::testing::Values(TFormBorderStyle::bsNone, TFormBorderStyle::bsSizeable));

}  // namespace
