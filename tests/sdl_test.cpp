// The SDL desktop on an X server of the test's own (Xvfb, no window manager): presented pixels with
// the platform's own frame, xdotool input with desktop coordinates, the pointer leaving our windows,
// the keyboard following clicks and hidden windows, shapes that let clicks through, stacking,
// displays and work areas, the compositor rule for layered windows, the screen overlay, close
// requests, waking, forms that hover, move by their caption and close by their close box, popup
// menus, message dialogs, clipboard text between edits, sounds without a device and the disk audio
// driver's samples, and the URL opener.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "backend/sdl/SdlDesktop.h"
#include "forms/WindowManager.h"
#include "raster/Raster.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"

#include "support/PixelAssert.h"
#include "support/XServer.h"

using namespace vcl;
using namespace vcl::backend;
using namespace vcl::test;
using raster::Pixel;
using raster::RgbToPixel;

namespace {

using backend::Point;
using backend::Rect;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr uint64_t kNoDeadline = std::numeric_limits<uint64_t>::max();
constexpr Pixel kRed = RgbToPixel(0x0000FF), kBlue = RgbToPixel(0xFF0000), kGreen = RgbToPixel(0x00FF00);
constexpr Pixel kWhite = RgbToPixel(0xFFFFFF), kBlack = RgbToPixel(0), kMagenta = RgbToPixel(0xFF00FF);
constexpr Rect kFrame{4, 22, 4, 4};  // the classic sizeable frame: 4 pixels, caption 18
constexpr auto kPatience = std::chrono::seconds(3);

raster::Surface Solid(int width, int height, Pixel colour) {
  raster::Surface s;
  raster::Allocate(s, width, height, 32);
  raster::FillRect(s, {0, 0, width, height}, colour);
  return s;
}

class SdlDesktopTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::optional<fs::path> xvfb = FindProgram("Xvfb");
    if (!xvfb) return;
    char pattern[] = "/tmp/sdl_test.XXXXXX";
    if (!mkdtemp(pattern)) return;
    scratch_ = pattern;
    server_ = Xvfb::Start(*xvfb);
    if (!server_) return;
    setenv("DISPLAY", server_->Display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (scratch_ / "audio.raw").c_str(), 1);
    // The test's server has no session bus; without an address libdbus would try to start one.
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (scratch_ / "no-bus").string()).c_str(), 1);
    x_ = XClient::Open(server_->Display());
  }
  static void TearDownTestSuite() {
    x_.reset();
    server_.reset();
    if (!scratch_.empty()) fs::remove_all(scratch_);
  }

  void SetUp() override {
    if (!server_ || !x_) GTEST_SKIP() << "needs Xvfb (package xvfb) to run an X server";
    desktop_ = std::make_unique<SdlDesktop>();
  }
  void TearDown() override {
    if (lent_) {
      Application->ProcessMessages();
      desktop_.reset(static_cast<SdlDesktop*>(ReplaceDesktop(std::move(previous_)).release()));
      vcl::Screen->DisplaysChanged();
    }
    desktop_.reset();
  }

  // Gives the desktop to the application for a test of forms; TearDown takes it back.
  void LendDesktopToApplication() {
    previous_ = ReplaceDesktop(std::move(desktop_));
    lent_ = true;
    vcl::Screen->DisplaysChanged();
  }

  static void RequireXdotool() {
    if (!FindProgram("xdotool")) GTEST_SKIP() << "needs xdotool to inject input";
  }

  WindowId ShownWindow(Rect bounds, const raster::Surface& picture, const std::string& title = "",
                       Rect inset = {}) {
    WindowParams params;
    params.Bounds = bounds;
    params.Title = title;
    params.Borderless = inset == Rect{};
    const WindowId id = desktop_->CreateWindow(params);
    desktop_->SetClientInset(id, inset);
    Present(id, picture);
    desktop_->SetVisible(id, true);
    desktop_->BringToFront(id);
    return id;
  }
  void Present(WindowId id, const raster::Surface& picture) {
    pictures_[id] = picture;
    desktop_->Present(id, picture);
  }

  // Takes the desktop's events as a message loop does, presenting a window again on Expose.
  bool Pump(bool wait, uint64_t deadline) {
    Event e;
    if (desktop_->NextEvent(e, wait, deadline) != WaitResult::Event) return false;
    if (e.Kind == Event::Type::Expose && pictures_.contains(e.Window)) desktop_->Present(e.Window, pictures_[e.Window]);
    events_.push_back(e);
    return true;
  }

  // The next event of a kind, waiting for it; events before it are dropped.
  std::optional<Event> Next(Event::Type kind) {
    const uint64_t deadline = desktop_->NowMs() + 3000;
    for (;;) {
      while (!events_.empty()) {
        const Event e = events_.front();
        events_.pop_front();
        if (e.Kind == kind) return e;
      }
      if (!Pump(true, deadline)) return std::nullopt;
    }
  }

  // Lets the owner of the desktop handle what came in: the test, or the application once a form
  // test has given the desktop to it.
  void Settle() {
    if (!desktop_) return Application->ProcessMessages();
    while (Pump(false, kNoDeadline)) {
    }
  }

  bool Eventually(const std::function<bool()>& condition) {
    for (const auto end = Clock::now() + kPatience; Clock::now() < end;) {
      Settle();
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
  }

  ::testing::AssertionResult ShowsColour(Point p, Pixel expected) {
    Pixel seen = 0;
    if (Eventually([&] { return (seen = x_->ScreenPixel(p.X, p.Y)) == expected; })) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << p.X << ", " << p.Y << ") is " << std::hex << seen
                                         << ", expected " << expected;
  }

  // Runs a program to its end while the owner of the desktop goes on taking events: for programs
  // that wait on the application (asking for the clipboard it holds) or that change the keyboard
  // map only while they run (xdotool typing characters the map lacks). Cut off after 5 seconds.
  std::string RunWhileSettling(std::vector<std::string> args) {
    args.insert(args.begin(), {"timeout", "5"});
    std::string output;
    std::atomic<bool> done = false;
    std::thread program([&] {
      RunProgram(args, &output);
      done = true;
    });
    while (!done) {
      Settle();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    program.join();
    return output;
  }

  // Clicks at a desktop point and returns where the press landed.
  std::optional<Event> ClickAt(Point p, const char* button = "1") {
    events_.clear();
    RunProgram({"xdotool", "mousemove", std::to_string(p.X), std::to_string(p.Y), "click", button});
    return Next(Event::Type::MouseDown);
  }

  std::unique_ptr<SdlDesktop> desktop_;
  std::unique_ptr<Desktop> previous_;
  bool lent_ = false;
  std::map<WindowId, raster::Surface> pictures_;
  std::deque<Event> events_;
  static inline fs::path scratch_;
  static inline std::unique_ptr<Xvfb> server_;
  static inline std::unique_ptr<XClient> x_;
};

// A frame in red, the client area blue with a green dot at client (10, 5).
raster::Surface FramedPicture(int width, int height, Rect inset) {
  raster::Surface s = Solid(width, height, kRed);
  raster::FillRect(s, {inset.Left, inset.Top, width - inset.Right, height - inset.Bottom}, kBlue);
  raster::FillRect(s, {inset.Left + 10, inset.Top + 5, inset.Left + 11, inset.Top + 6}, kGreen);
  return s;
}

TEST_F(SdlDesktopTest, WindowShowsItsPixelsWhereThePlatformPutsThem) {
  // The platform's frame is kFrame; an inset of 0 is a borderless window. Without a window manager
  // nobody else frames a bordered window: the platform's own frame shows.
  for (const Rect inset : {kFrame, Rect{}}) {
    const Rect bounds{100, 100, 300, 250};
    const WindowId id = ShownWindow(bounds, FramedPicture(200, 150, kFrame), "", inset);
    const Point client{bounds.Left + kFrame.Left, bounds.Top + kFrame.Top};
    EXPECT_TRUE(ShowsColour({client.X + 10, client.Y + 5}, kGreen));
    EXPECT_TRUE(ShowsColour(client, kBlue));
    EXPECT_TRUE(ShowsColour({bounds.Right - kFrame.Right - 1, bounds.Bottom - kFrame.Bottom - 1}, kBlue));
    EXPECT_TRUE(ShowsColour({bounds.Left, bounds.Top}, kRed));
    EXPECT_TRUE(ShowsColour({bounds.Right - 1, bounds.Bottom - 1}, kRed));
    desktop_->DestroyWindow(id);
    EXPECT_TRUE(ShowsColour(client, kBlack));
  }
}

TEST_F(SdlDesktopTest, MovedWindowShowsAtItsNewPlace) {
  const WindowId id = ShownWindow({100, 100, 300, 250}, FramedPicture(200, 150, kFrame), "", kFrame);
  desktop_->SetBounds(id, {400, 300, 500, 400});
  Present(id, FramedPicture(100, 100, kFrame));
  EXPECT_TRUE(ShowsColour({404 + 10, 322 + 5}, kGreen));
  EXPECT_TRUE(ShowsColour({404 + 91, 322 + 73}, kBlue));
  EXPECT_TRUE(ShowsColour({200, 200}, kBlack));
}

TEST_F(SdlDesktopTest, ClicksArriveWithDesktopCoordinates) {
  RequireXdotool();
  const WindowId id = ShownWindow({200, 100, 500, 350}, Solid(300, 250, kBlue), "", kFrame);
  ASSERT_TRUE(ShowsColour({204, 122}, kBlue));
  struct Case {
    Point At;
    const char* XButton;
    MouseButton Button;
  };
  for (const Case& c : {Case{{300, 200}, "1", MouseButton::Left}, Case{{204, 122}, "3", MouseButton::Right},
                        Case{{495, 345}, "2", MouseButton::Middle}}) {
    const std::optional<Event> down = ClickAt(c.At, c.XButton);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->Screen, c.At);
    EXPECT_EQ(down->Window, id);
    EXPECT_EQ(down->Button, c.Button);
    const std::optional<Event> up = Next(Event::Type::MouseUp);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->Screen, c.At);
    EXPECT_EQ(up->Button, c.Button);
  }
  EXPECT_EQ(desktop_->CursorPos(), (Point{495, 345}));
  desktop_->SetCursorPos({250, 150});
  EXPECT_TRUE(Eventually([&] { return desktop_->CursorPos() == Point{250, 150}; }));
}

// The server's wheel buttons: 4 away from the user, 5 towards, a notch each.
TEST_F(SdlDesktopTest, WheelTurnsArriveAtThePointerANotchAt120) {
  RequireXdotool();
  const WindowId id = ShownWindow({200, 100, 500, 350}, Solid(300, 250, kBlue), "", kFrame);
  ASSERT_TRUE(ShowsColour({204, 122}, kBlue));
  struct Case {
    const char* XButton;
    int Delta;
  };
  for (const Case& c : {Case{"4", 120}, Case{"5", -120}}) {
    events_.clear();
    RunProgram({"xdotool", "mousemove", "300", "200", "click", c.XButton});
    const std::optional<Event> wheel = Next(Event::Type::MouseWheel);
    ASSERT_TRUE(wheel) << c.XButton;
    EXPECT_EQ(wheel->WheelDelta, c.Delta);
    EXPECT_EQ(wheel->Screen, (Point{300, 200}));
    EXPECT_EQ(wheel->Window, id);
  }
}

TEST_F(SdlDesktopTest, PointerLeavingOurWindowsMovesToWhereItWent) {
  RequireXdotool();
  const WindowId id = ShownWindow({200, 100, 500, 350}, Solid(300, 250, kBlue), "", kFrame);
  ASSERT_TRUE(ShowsColour({300, 200}, kBlue));
  // The move that reports the pointer at a point, after any from before.
  auto moveTo = [&](Point p) {
    RunProgram({"xdotool", "mousemove", std::to_string(p.X), std::to_string(p.Y)});
    std::optional<Event> move;
    while ((move = Next(Event::Type::MouseMove)) && move->Screen != p) {
    }
    return move;
  };
  std::optional<Event> move = moveTo({300, 200});
  ASSERT_TRUE(move);
  EXPECT_EQ(move->Window, id);
  EXPECT_EQ(desktop_->CursorPos(), (Point{300, 200}));
  // Out to the bare screen: the window hears no motion there, only that the pointer left.
  move = moveTo({700, 600});
  ASSERT_TRUE(move);
  EXPECT_EQ(move->Window, 0u);
  EXPECT_EQ(desktop_->CursorPos(), (Point{700, 600}));
}

TEST_F(SdlDesktopTest, KeyboardFollowsClicksAndOutlivesAHiddenWindow) {
  RequireXdotool();
  const WindowId left = ShownWindow({100, 100, 400, 400}, Solid(300, 300, kBlue), "", kFrame);
  const WindowId right = ShownWindow({500, 100, 800, 400}, Solid(300, 300, kGreen), "", kFrame);
  ASSERT_TRUE(ShowsColour({200, 200}, kBlue));
  ASSERT_TRUE(ShowsColour({600, 200}, kGreen));
  auto keyGoesTo = [&]() -> WindowId {
    events_.clear();
    RunProgram({"xdotool", "key", "a"});
    const std::optional<Event> key = Next(Event::Type::KeyDown);
    return key ? key->Window : 0;
  };
  EXPECT_EQ(keyGoesTo(), right);  // the window brought to front last
  ASSERT_TRUE(ClickAt({200, 200}));
  EXPECT_EQ(keyGoesTo(), left);
  // A popup shows without taking the keyboard, and leaves it alone when it hides again.
  WindowParams popupParams;
  popupParams.Bounds = {450, 450, 550, 550};
  popupParams.Borderless = true;
  const WindowId popup = desktop_->CreateWindow(popupParams);
  Present(popup, Solid(100, 100, kRed));
  desktop_->SetVisible(popup, true);
  ASSERT_TRUE(ShowsColour({500, 500}, kRed));
  EXPECT_EQ(keyGoesTo(), left);
  desktop_->SetVisible(popup, false);
  EXPECT_EQ(keyGoesTo(), left);
  // The server drops the focus of a window that is unmapped; the keyboard goes to the next of ours.
  desktop_->SetVisible(left, false);
  EXPECT_EQ(keyGoesTo(), right);
}

TEST_F(SdlDesktopTest, KeysBecomeVirtualKeysAndCharacters) {
  RequireXdotool();
  const WindowId id = ShownWindow({200, 100, 500, 350}, Solid(300, 250, kBlue), "", kFrame);
  RunProgram({"xdotool", "mousemove", "300", "200", "key", "a", "Escape", "shift+b"});
  std::vector<Event> keys;
  Event e;
  const uint64_t deadline = desktop_->NowMs() + 3000;
  while (keys.size() < 8 && desktop_->NextEvent(e, true, deadline) == WaitResult::Event)
    if (e.Kind == Event::Type::KeyDown || e.Kind == Event::Type::KeyUp || e.Kind == Event::Type::Char) {
      if (e.Kind != Event::Type::Char && e.Key == 0x10) continue;  // the shift key itself
      keys.push_back(e);
    }
  using T = Event::Type;
  struct Expected {
    T Kind;
    uint32_t Value;
    uint32_t Modifiers;
  };
  const Expected expected[] = {{T::KeyDown, 'A', 0}, {T::Char, 'a', 0},   {T::KeyUp, 'A', 0},
                               {T::KeyDown, 0x1B, 0}, {T::Char, 0x1B, 0}, {T::KeyUp, 0x1B, 0},
                               {T::KeyDown, 'B', ModShift}, {T::Char, 'B', ModShift}};
  ASSERT_EQ(keys.size(), std::size(expected));
  for (size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(keys[i].Kind, expected[i].Kind);
    EXPECT_EQ(keys[i].Kind == T::Char ? keys[i].Character : keys[i].Key, expected[i].Value);
    EXPECT_EQ(keys[i].Modifiers, expected[i].Modifiers);
    EXPECT_EQ(keys[i].Window, id);
  }
}

TEST_F(SdlDesktopTest, ShapedWindowTakesClicksOnlyInsideItsShape) {
  RequireXdotool();
  const WindowId below = ShownWindow({400, 100, 700, 400}, Solid(300, 300, kBlue));
  const WindowId shaped = ShownWindow({450, 150, 650, 350}, Solid(200, 200, kGreen));
  const raster::Rect parts[] = {{0, 0, 50, 50}, {150, 150, 200, 200}};
  const raster::Region shape = raster::Region::FromRects(parts);
  desktop_->SetShape(shaped, &shape);
  // Made anew as a shaped window under the same id, which asks to be presented again.
  const std::optional<Event> expose = Next(Event::Type::Expose);
  ASSERT_TRUE(expose);
  EXPECT_EQ(expose->Window, shaped);

  const Point inside{460, 160}, insideOther{640, 340}, outside{550, 250};
  EXPECT_TRUE(ShowsColour(inside, kGreen));
  EXPECT_TRUE(ShowsColour(insideOther, kGreen));
  EXPECT_TRUE(ShowsColour(outside, kBlue));
  for (auto [point, expected] : {std::pair{inside, shaped}, std::pair{outside, below}}) {
    EXPECT_EQ(desktop_->WindowAt(point), expected);
    const std::optional<Event> down = ClickAt(point);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->Window, expected);
    EXPECT_EQ(down->Screen, point);
  }

  desktop_->SetShape(shaped, nullptr);
  EXPECT_TRUE(ShowsColour(outside, kGreen));
  EXPECT_EQ(desktop_->WindowAt(outside), shaped);
  const std::optional<Event> down = ClickAt(outside);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->Window, shaped);
}

TEST_F(SdlDesktopTest, ShapedWindowStaysInPlaceAtTheScreenEdgeAndWhenResized) {
  const WindowId id = ShownWindow({0, 450, 100, 550}, Solid(100, 100, kGreen));
  const raster::Region square(raster::Rect{0, 0, 50, 50});
  desktop_->SetShape(id, &square);
  EXPECT_TRUE(ShowsColour({10, 460}, kGreen));
  EXPECT_TRUE(ShowsColour({60, 460}, kBlack));

  desktop_->SetBounds(id, {0, 600, 200, 700});
  Present(id, Solid(200, 100, kGreen));
  EXPECT_TRUE(ShowsColour({10, 610}, kGreen));
  EXPECT_TRUE(ShowsColour({60, 610}, kBlack));
  EXPECT_TRUE(ShowsColour({10, 460}, kBlack));
}

TEST_F(SdlDesktopTest, TopmostWindowStaysAboveRaisedOnes) {
  const WindowId topmost = ShownWindow({100, 450, 300, 650}, Solid(200, 200, kRed));
  desktop_->SetTopmost(topmost, true);
  const WindowId normal = ShownWindow({150, 500, 350, 700}, Solid(200, 200, kGreen));
  const Point overlap{200, 550};
  EXPECT_TRUE(ShowsColour(overlap, kRed));
  EXPECT_EQ(desktop_->WindowAt(overlap), topmost);

  desktop_->SetTopmost(topmost, false);
  desktop_->BringToFront(normal);
  EXPECT_TRUE(ShowsColour(overlap, kGreen));
  EXPECT_EQ(desktop_->WindowAt(overlap), normal);
  desktop_->SetVisible(normal, false);
  EXPECT_TRUE(ShowsColour(overlap, kRed));
  EXPECT_EQ(desktop_->WindowAt(overlap), topmost);
}

TEST_F(SdlDesktopTest, DisplaysReadTheWorkAreaAndModelTheTaskbar) {
  const std::vector<backend::Display> displays = desktop_->Displays();
  ASSERT_EQ(displays.size(), 1u);
  EXPECT_EQ(displays[0].Bounds, (Rect{0, 0, 1280, 800}));
  EXPECT_EQ(displays[0].WorkArea, displays[0].Bounds);
  EXPECT_TRUE(displays[0].Primary);
  EXPECT_FALSE(desktop_->GetTaskbar().Present);

  struct Case {
    Rect WorkArea;
    Edge Side;
    Rect Bar;
  };
  for (const Case& c : {Case{{0, 40, 1280, 800}, Edge::Top, {0, 0, 1280, 40}},
                        Case{{0, 0, 1280, 770}, Edge::Bottom, {0, 770, 1280, 800}},
                        Case{{0, 0, 1220, 800}, Edge::Right, {1220, 0, 1280, 800}}}) {
    x_->SetWorkArea(c.WorkArea.Left, c.WorkArea.Top, c.WorkArea.Width(), c.WorkArea.Height());
    EXPECT_EQ(desktop_->Displays().at(0).WorkArea, c.WorkArea);
    const Taskbar bar = desktop_->GetTaskbar();
    EXPECT_TRUE(bar.Present);
    EXPECT_EQ(bar.Side, c.Side);
    EXPECT_EQ(bar.Bounds, c.Bar);
  }
  x_->ClearWorkArea();
  EXPECT_FALSE(desktop_->GetTaskbar().Present);
}

TEST_F(SdlDesktopTest, LayeredWindowsNeedACompositingManager) {
  const WindowId below = ShownWindow({780, 80, 1020, 320}, Solid(240, 240, kBlue));
  raster::Surface keyed = Solid(200, 200, kMagenta);
  raster::FillRect(keyed, {50, 50, 150, 150}, kWhite);
  const WindowId layered = ShownWindow({800, 100, 1000, 300}, keyed);
  EXPECT_FALSE(desktop_->SupportsLayered());
  EXPECT_FALSE(desktop_->SetLayered(layered, true, 128, false, 0));

  x_->ClaimCompositorSelection(true);
  EXPECT_TRUE(desktop_->SupportsLayered());
  ASSERT_TRUE(desktop_->SetLayered(layered, false, 255, true, kMagenta));
  // The key's shape needs the pixels: the window asks for them.
  const std::optional<Event> expose = Next(Event::Type::Expose);
  ASSERT_TRUE(expose);
  EXPECT_EQ(expose->Window, layered);
  EXPECT_TRUE(ShowsColour({810, 110}, kBlue));
  EXPECT_TRUE(ShowsColour({900, 200}, kWhite));
  EXPECT_EQ(desktop_->WindowAt({810, 110}), below);
  EXPECT_EQ(desktop_->WindowAt({900, 200}), layered);

  x_->ClaimCompositorSelection(false);
  EXPECT_FALSE(desktop_->SupportsLayered());
}

TEST_F(SdlDesktopTest, OverlayShowsOnlyItsDrawnPixelsAboveTheWindows) {
  RequireXdotool();
  const WindowId id = ShownWindow({500, 400, 800, 600}, Solid(300, 200, kBlue));
  raster::Surface overlay;
  raster::Allocate(overlay, 1280, 800, 32);  // all transparent
  raster::FillRect(overlay, {600, 450, 700, 451}, kWhite);
  desktop_->PresentOverlay(overlay);
  EXPECT_TRUE(ShowsColour({650, 450}, kWhite));
  EXPECT_TRUE(ShowsColour({650, 451}, kBlue));
  EXPECT_TRUE(ShowsColour({100, 100}, kBlack));
  EXPECT_EQ(desktop_->WindowAt({650, 450}), id);
  // The overlay belongs to no window: a click on it goes to the window below.
  const std::optional<Event> down = ClickAt({650, 450});
  ASSERT_TRUE(down);
  EXPECT_EQ(down->Window, id);
  EXPECT_EQ(down->Screen, (Point{650, 450}));

  raster::Allocate(overlay, 1280, 800, 32);
  desktop_->PresentOverlay(overlay);
  EXPECT_TRUE(ShowsColour({650, 450}, kBlue));
}

TEST_F(SdlDesktopTest, CloseRequestOfTheWindowManagerArrivesAsClose) {
  const WindowId id = ShownWindow({100, 100, 200, 200}, Solid(100, 100, kBlue), "close me please", kFrame);
  std::string found;
  ASSERT_EQ(RunProgram({"xdotool", "search", "--name", "^close me please$"}, &found), 0);
  x_->RequestClose(std::stoul(found));
  const std::optional<Event> close = Next(Event::Type::Close);
  ASSERT_TRUE(close);
  EXPECT_EQ(close->Window, id);
}

TEST_F(SdlDesktopTest, WaitEndsAtTheDeadlineOrWhenWoken) {
  Event e;
  while (desktop_->NextEvent(e, false, kNoDeadline) == WaitResult::Event) {
  }
  EXPECT_EQ(desktop_->NextEvent(e, false, kNoDeadline), WaitResult::Empty);
  EXPECT_EQ(desktop_->NextEvent(e, false, desktop_->NowMs()), WaitResult::Deadline);
  const uint64_t deadline = desktop_->NowMs() + 40;
  EXPECT_EQ(desktop_->NextEvent(e, true, deadline), WaitResult::Deadline);
  EXPECT_GE(desktop_->NowMs(), deadline);

  std::thread([this] { desktop_->Wake(); }).join();
  ASSERT_EQ(desktop_->NextEvent(e, true, kNoDeadline), WaitResult::Event);
  EXPECT_EQ(e.Kind, Event::Type::Wake);
}

// Runs xdotool with words and numbers.
void Xdotool(std::initializer_list<std::string> words) {
  std::vector<std::string> args{"xdotool"};
  args.insert(args.end(), words);
  RunProgram(args);
}
std::string N(int v) { return std::to_string(v); }

TEST_F(SdlDesktopTest, FormShowsItsFrameMovesByItsCaptionAndClosesByItsCloseBox) {
  RequireXdotool();
  LendDesktopToApplication();
  auto* form = new TForm(nullptr);
  form->SetBounds(300, 200, 320, 240);
  form->SetCaption("Framed");
  form->SetColor(clBlue);
  std::optional<TPoint> pressed;
  form->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) { pressed = TPoint{x, y}; };
  form->Show();
  const TPoint origin = form->ClientToScreen({0, 0});
  EXPECT_TRUE(ShowsColour({origin.X, origin.Y}, kBlue));
  // The whole window is what the platform drew, frame and caption included.
  const raster::Surface& drawn = forms::TWindowManager::Instance().Find(form->Handle())->Surface;
  raster::Surface shown;
  Eventually([&] {
    shown = x_->ScreenImage(300, 200, 320, 240);
    return bool(SurfacesEqual(shown, drawn));
  });
  EXPECT_TRUE(SurfacesEqual(shown, drawn));

  const TPoint target = form->ClientToScreen({30, 40});
  Xdotool({"mousemove", N(target.X), N(target.Y), "click", "1"});
  ASSERT_TRUE(Eventually([&] { return pressed.has_value(); }));
  EXPECT_EQ(*pressed, (TPoint{30, 40}));

  // Dragged by the caption 120 pixels right and 80 down.
  Xdotool({"mousemove", "400", "210", "mousedown", "1", "mousemove", "460", "250", "mousemove", "520", "290",
           "mouseup", "1"});
  EXPECT_TRUE(Eventually([&] { return form->Left() == 420 && form->Top() == 280; }))
      << form->Left() << ", " << form->Top();
  EXPECT_TRUE(ShowsColour({origin.X + 120, origin.Y + 80}, kBlue));
  EXPECT_TRUE(ShowsColour({origin.X, origin.Y}, kBlack));

  // The close box sits at the caption's right end.
  Xdotool({"mousemove", N(form->Left() + form->Width() - 12), N(form->Top() + 12), "click", "1"});
  EXPECT_TRUE(Eventually([&] { return !form->Visible(); }));
  EXPECT_TRUE(ShowsColour({origin.X + 120, origin.Y + 80}, kBlack));
  form->Free();
}

// A box that keeps what the idle rule tells it: "A+" as the pointer enters box A, "A-" as it leaves.
class HoverBox : public TPaintBox {
 public:
  HoverBox(TWinControl* parent, const std::string& name, std::vector<std::string>& log) : TPaintBox(parent), FLog(log) {
    SetName(name);
    SetParent(parent);
  }
  void Dispatch(TMessage& m) override {
    if (m.Msg == CM_MOUSEENTER || m.Msg == CM_MOUSELEAVE) FLog.push_back(Name() + (m.Msg == CM_MOUSEENTER ? "+" : "-"));
    TPaintBox::Dispatch(m);
  }

 private:
  std::vector<std::string>& FLog;
};

TEST_F(SdlDesktopTest, EveryControlThePointerEntersHearsItLeaveAsThePointerLeavesTheWindow) {
  RequireXdotool();
  LendDesktopToApplication();
  Xdotool({"mousemove", "900", "700"});
  auto* form = new TForm(nullptr);
  form->SetBounds(300, 200, 320, 240);
  std::vector<std::string> log;
  (new HoverBox(form, "A", log))->SetBounds(10, 10, 80, 40);
  (new HoverBox(form, "B", log))->SetBounds(100, 10, 80, 40);
  form->Show();
  Settle();
  struct Step {
    TPoint At;
    std::vector<std::string> Log;
  };
  const TPoint a = form->ClientToScreen({50, 30}), b = form->ClientToScreen({140, 30}), outside{900, 700};
  for (const Step& step : {Step{a, {"A+"}}, Step{b, {"A+", "A-", "B+"}}, Step{outside, {"A+", "A-", "B+", "B-"}}}) {
    Xdotool({"mousemove", N(step.At.X), N(step.At.Y)});
    EXPECT_TRUE(Eventually([&] { return log == step.Log; })) << "after a move to " << step.At.X << ", " << step.At.Y;
  }
  form->Free();
}

// A right click opens the popup menu in a window of its own above the form; the keys reach it
// while it is open, and the chosen item's click comes once it has closed.
TEST_F(SdlDesktopTest, ARightClickOpensThePopupMenuAboveTheFormAndTheKeysChooseInIt) {
  RequireXdotool();
  LendDesktopToApplication();
  auto* form = new TForm(nullptr);
  form->SetBounds(300, 200, 320, 240);
  form->SetColor(clBlue);
  auto* menu = new TPopupMenu(form);
  form->SetPopupMenu(menu);
  std::vector<std::string> log;
  for (const char* caption : {"&Open", "-", "&Save"}) {
    auto* item = new TMenuItem(form);
    item->SetCaption(caption);
    item->OnClick = [&log, item](TObject*) { log.push_back(item->Caption()); };
    menu->Items()->Add(item);
  }
  form->Show();
  const TPoint at = form->ClientToScreen({40, 30});
  EXPECT_TRUE(ShowsColour({at.X + 1, at.Y + 1}, kBlue));
  bool shown = false;
  Application->OnModalBegin = [&](TObject*) {
    shown = ShowsColour({at.X + 1, at.Y + 1}, kWhite);  // the menu's raised edge, at the point
    Xdotool({"key", "Down", "Down", "Return"});
  };
  Xdotool({"mousemove", N(at.X), N(at.Y), "click", "3"});
  EXPECT_TRUE(Eventually([&] { return !log.empty(); }));
  Application->OnModalBegin = nullptr;
  EXPECT_TRUE(shown);
  EXPECT_EQ(log, std::vector<std::string>{"&Save"});
  EXPECT_TRUE(ShowsColour({at.X + 1, at.Y + 1}, kBlue));
  form->Free();
}

// A confirmation shows on the SDL desktop as the platform draws it, frame and picture included,
// and Return, Esc and a click on either button close it with that button's result.
TEST_F(SdlDesktopTest, MessageDialogShowsInItsFrameAndAnswersKeysAndClicks) {
  RequireXdotool();
  LendDesktopToApplication();
  struct Case {
    const char* Input;  // a key for xdotool, or the name of the button to click
    int32_t Result;
  };
  for (const Case& c : {Case{"Return", mrYes}, Case{"Escape", mrNo}, Case{"No", mrNo}, Case{"Yes", mrYes}}) {
    SCOPED_TRACE(c.Input);
    bool framed = false;
    Pixel sign = 0;
    Application->OnModalBegin = [&](TObject* sender) {
      auto* form = dynamic_cast<TMessageForm*>(sender);
      if (!form) return;
      framed = Eventually([&] {
        const raster::Surface& drawn = forms::TWindowManager::Instance().Find(form->Handle())->Surface;
        return bool(SurfacesEqual(x_->ScreenImage(form->Left(), form->Top(), form->Width(), form->Height()), drawn));
      });
      const TPoint picture = form->Image()->ClientToScreen({5, 16});  // the question's blue disc
      sign = x_->ScreenPixel(picture.X, picture.Y);
      if (auto* button = dynamic_cast<TControl*>(form->FindComponent(c.Input))) {
        const TPoint at = button->ClientToScreen({10, 10});
        Xdotool({"mousemove", N(at.X), N(at.Y), "click", "1"});
      } else {
        Xdotool({"key", c.Input});
      }
    };
    EXPECT_EQ(MessageDlg("Save the changes?", TMsgDlgType::mtConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0),
              c.Result);
    Application->OnModalBegin = nullptr;
    EXPECT_TRUE(framed);
    const Pixel blue = RgbToPixel(0xE07820);
    for (int shift = 0; shift < 24; shift += 8)
      EXPECT_NEAR(int((sign >> shift) & 0xFF), int((blue >> shift) & 0xFF), 8) << std::hex << sign;
  }
}

// Text typed into one edit, selected and copied by the keys, pastes into another edit clicked
// into, and the X clipboard holds it for other programs.
TEST_F(SdlDesktopTest, TextCopiedFromOneEditPastesIntoAnotherAndStaysOnTheXClipboard) {
  RequireXdotool();
  if (!FindProgram("xclip")) GTEST_SKIP() << "needs xclip to read the X clipboard";
  LendDesktopToApplication();
  auto* form = new TForm(nullptr);
  form->SetBounds(300, 200, 320, 240);
  auto edit = [&](int top) {
    auto* e = new TEdit(form);
    e->SetParent(form);
    e->SetBounds(10, top, 200, 21);
    return e;
  };
  TEdit* from = edit(10);
  TEdit* to = edit(50);
  form->Show();
  Settle();
  const std::string text = "Grüße, 5 € each";
  const TPoint first = from->ClientToScreen({20, 10}), second = to->ClientToScreen({20, 10});
  Xdotool({"mousemove", N(first.X), N(first.Y), "click", "1"});
  EXPECT_TRUE(Eventually([&] { return from->Focused(); }));
  // xdotool maps each character the keymap lacks onto a spare key and takes it back soon after;
  // with a short pause the next character could take the key before the edit had read its own.
  RunWhileSettling({"xdotool", "type", "--delay", "150", text});
  EXPECT_TRUE(Eventually([&] { return from->Text() == text; })) << from->Text();
  Xdotool({"key", "ctrl+a", "ctrl+c"});
  Xdotool({"mousemove", N(second.X), N(second.Y), "click", "1"});
  EXPECT_TRUE(Eventually([&] { return to->Focused(); }));
  Xdotool({"key", "ctrl+v"});
  EXPECT_TRUE(Eventually([&] { return to->Text() == text; })) << to->Text();
  EXPECT_EQ(from->Text(), text);

  EXPECT_EQ(RunWhileSettling({"xclip", "-o", "-selection", "clipboard"}), text);
  form->Free();
}

TEST_F(SdlDesktopTest, ProcessDesktopIsSdlWhereSdlCanShowWindows) {
  EXPECT_THROW(SdlDesktop(), EInvalidOperation);  // SDL runs one desktop at a time
  desktop_.reset();
  const std::string display = std::getenv("DISPLAY");
  const char* setting = std::getenv("VOG_BACKEND");
  const std::string backend = setting ? setting : "";
  struct Case {
    const char* Backend;
    std::string Display;
    bool Sdl;
  };
  for (const Case& c : {Case{"sdl", display, true}, Case{"", display, true}, Case{"headless", display, false},
                        Case{"sdl", ":65000", false}}) {
    SCOPED_TRACE(std::string(c.Backend) + " on " + c.Display);
    setenv("VOG_BACKEND", c.Backend, 1);
    setenv("DISPLAY", c.Display.c_str(), 1);
    ReplaceDesktop(nullptr);
    ::testing::internal::CaptureStderr();
    Desktop& chosen = CurrentDesktop();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(dynamic_cast<SdlDesktop*>(&chosen) != nullptr, c.Sdl);
    const bool fellBack = !c.Sdl && std::string(c.Backend) == "sdl";
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), fellBack ? 1 : 0) << said;
    ReplaceDesktop(nullptr);
  }
  setenv("DISPLAY", display.c_str(), 1);
  setenv("VOG_BACKEND", backend.c_str(), 1);
}

// A RIFF/WAVE stream of 16-bit mono samples.
std::vector<uint8_t> Wave(const std::vector<int16_t>& samples, uint32_t rate) {
  std::vector<uint8_t> out;
  auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i))); };
  auto put16 = [&](uint16_t v) { out.push_back(uint8_t(v)); out.push_back(uint8_t(v >> 8)); };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(t[i]));
  };
  const uint32_t bytes = uint32_t(samples.size() * 2);
  tag("RIFF");
  put32(36 + bytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);
  put16(1);
  put32(rate);
  put32(rate * 2);
  put16(2);
  put16(16);
  tag("data");
  put32(bytes);
  for (int16_t s : samples) put16(uint16_t(s));
  return out;
}

TEST_F(SdlDesktopTest, PlayedWaveReachesTheSoundDeviceSampleForSample) {
  std::vector<int16_t> samples(3000);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(i * 37 - 20000);
  const std::vector<uint8_t> wave = Wave(samples, 22050);
  desktop_->PlayWave("pattern", wave);
  const fs::path file = scratch_ / "audio.raw";
  const size_t bytes = samples.size() * 2;
  ASSERT_TRUE(Eventually([&] { return fs::exists(file) && fs::file_size(file) >= bytes; }));
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> played(bytes);
  in.read(reinterpret_cast<char*>(played.data()), std::streamsize(bytes));
  EXPECT_TRUE(std::equal(played.begin(), played.end(), wave.end() - std::ptrdiff_t(bytes)));
}

TEST_F(SdlDesktopTest, SoundsWithoutADeviceSayNothingAndADeviceThatComesLaterPlaysThem) {
  std::error_code ignored;
  for (const fs::directory_entry& e : fs::directory_iterator("/dev/snd", ignored))
    if (e.path().filename().string().starts_with("pcmC")) GTEST_SKIP() << "this machine has a sound device";
  // No driver asked for, no sound server in the session's runtime folder, no playback device.
  const fs::path runtime = scratch_ / "runtime", file = scratch_ / "later.raw";
  fs::create_directories(runtime);
  const char* oldRuntime = std::getenv("XDG_RUNTIME_DIR");
  const std::optional<std::string> runtimeBefore = oldRuntime ? std::optional<std::string>(oldRuntime) : std::nullopt;
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("PULSE_SERVER");
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  const std::vector<uint8_t> wave = Wave(std::vector<int16_t>(2000, 1234), 22050);
  ::testing::internal::CaptureStderr();
  desktop_->PlayWave("first", wave);
  desktop_->PlayWave("second", wave);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // A device appears (here SDL's disk driver, the one a test can read).
  setenv("SDL_AUDIODRIVER", "disk", 1);
  desktop_->PlayWave("third", wave);
  EXPECT_TRUE(Eventually([&] { return fs::exists(file) && fs::file_size(file) >= 4000; }));
  setenv("SDL_DISKAUDIOFILE", (scratch_ / "audio.raw").c_str(), 1);
  if (runtimeBefore)
    setenv("XDG_RUNTIME_DIR", runtimeBefore->c_str(), 1);
  else
    unsetenv("XDG_RUNTIME_DIR");
}

TEST_F(SdlDesktopTest, OpenUrlHandsTheUrlToTheBrowserAsOneArgument) {
  const fs::path bin = scratch_ / "bin", log = scratch_ / "urls.log";
  fs::create_directories(bin);
  const fs::path browser = bin / "browser";
  std::ofstream(browser) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" << log.string() << "'\n";
  fs::permissions(browser, fs::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  if (!FindProgram("xdg-open")) {
    // Without a desktop environment xdg-open hands the URL to $BROWSER; do the same here.
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexec \"$BROWSER\" \"$1\"\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
  }
  setenv("BROWSER", browser.c_str(), 1);
  const std::string url = "https://example.org/a b?q='x'&r=$(touch " + (scratch_ / "ran").string() + ");next";
  desktop_->OpenUrl(url);
  std::string logged;
  EXPECT_TRUE(Eventually([&] {
    std::ifstream in(log);
    logged.assign(std::istreambuf_iterator<char>(in), {});
    return !logged.empty();
  }));
  EXPECT_EQ(logged, url + "\n");
  EXPECT_FALSE(fs::exists(scratch_ / "ran"));
  setenv("PATH", oldPath.c_str(), 1);
  unsetenv("BROWSER");
}

}  // namespace
