// The headless desktop: work areas, input routing by z-order and shape, the virtual clock against
// deadlines, composited snapshots, recorded sounds and URLs, and the choice of the process's desktop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "backend/headless/HeadlessDesktop.h"
#include "raster/Raster.h"
#include "support/PixelAssert.h"
#include "vcl/SysUtils.h"

using namespace vcl;
using namespace vcl::backend;
using raster::Pixel;
using raster::RgbToPixel;
using vcl::test::PixelIs;

namespace {

constexpr uint64_t kNoDeadline = std::numeric_limits<uint64_t>::max();
constexpr Pixel kRed = RgbToPixel(0x0000FF), kBlue = RgbToPixel(0xFF0000), kGreen = RgbToPixel(0x00FF00);
constexpr Pixel kMagenta = RgbToPixel(0xFF00FF), kWhite = RgbToPixel(0xFFFFFF), kBlack = RgbToPixel(0);
constexpr Pixel kTeal = RgbToPixel(0x808000), kSilver = RgbToPixel(0xC0C0C0), kYellow = RgbToPixel(0x00FFFF);

HeadlessConfig NoTaskbar(std::vector<Rect> displays = {{0, 0, 400, 300}}) {
  HeadlessConfig config;
  config.Displays = std::move(displays);
  config.Taskbar.Present = false;
  return config;
}

WindowId ShownWindow(HeadlessDesktop& desktop, Rect bounds, bool topmost = false) {
  WindowParams params;
  params.Bounds = bounds;
  params.Topmost = topmost;
  WindowId id = desktop.CreateWindow(params);
  desktop.SetVisible(id, true);
  return id;
}

raster::Surface Solid(int width, int height, Pixel colour) {
  raster::Surface s;
  raster::Allocate(s, width, height, 32);
  raster::FillRect(s, {0, 0, width, height}, colour);
  return s;
}

// Every event the queue gives without waiting and without a deadline.
std::vector<Event> Drain(HeadlessDesktop& desktop) {
  std::vector<Event> events;
  Event e;
  while (desktop.NextEvent(e, false, kNoDeadline) == WaitResult::Event) events.push_back(e);
  return events;
}

// The window each button press of the script lands on.
std::vector<WindowId> PressTargets(HeadlessDesktop& desktop) {
  std::vector<WindowId> targets;
  for (const Event& e : Drain(desktop))
    if (e.Kind == Event::Type::MouseDown) targets.push_back(e.Window);
  return targets;
}

// ---- Displays and the taskbar

struct WorkAreaCase {
  const char* Name;
  std::vector<Rect> Displays;
  TaskbarLayout Bar;
  std::vector<Rect> Work;
  Rect BarBounds;
  Rect Shown;
};

TaskbarLayout Bar(Edge side, int thickness = 30, bool autoHide = false, bool onTop = true, int display = 0) {
  return {.Present = true, .Side = side, .Thickness = thickness, .AutoHide = autoHide, .AlwaysOnTop = onTop,
          .Display = display};
}

TEST(HeadlessDesktopTest, WorkAreasLeaveOutWhatTheTaskbarCoversOnItsDisplay) {
  const std::vector<Rect> one = {{0, 0, 1024, 768}};
  const Rect a = one[0], b{-1280, -100, 0, 924};
  const std::vector<Rect> two = {a, b};
  const TaskbarLayout absent{.Present = false};
  const WorkAreaCase cases[] = {
      {"bottom", one, Bar(Edge::Bottom), {{0, 0, 1024, 738}}, {0, 738, 1024, 768}, {0, 738, 1024, 768}},
      {"top", one, Bar(Edge::Top), {{0, 30, 1024, 768}}, {0, 0, 1024, 30}, {0, 0, 1024, 30}},
      {"left", one, Bar(Edge::Left), {{30, 0, 1024, 768}}, {0, 0, 30, 768}, {0, 0, 30, 768}},
      {"right", one, Bar(Edge::Right), {{0, 0, 994, 768}}, {994, 0, 1024, 768}, {994, 0, 1024, 768}},
      // An auto-hidden taskbar keeps a 3-pixel strip on the screen.
      {"auto-hidden left", one, Bar(Edge::Left, 30, true), {{3, 0, 1024, 768}}, {0, 0, 30, 768}, {0, 0, 3, 768}},
      {"auto-hidden bottom", one, Bar(Edge::Bottom, 30, true), {{0, 0, 1024, 765}}, {0, 738, 1024, 768},
       {0, 765, 1024, 768}},
      {"auto-hidden, thinner than the strip", one, Bar(Edge::Top, 2, true), {{0, 2, 1024, 768}}, {0, 0, 1024, 2},
       {0, 0, 1024, 2}},
      {"not always on top", one, Bar(Edge::Top, 30, false, false), {{0, 30, 1024, 768}}, {0, 0, 1024, 30},
       {0, 0, 1024, 30}},
      {"thicker than the display", one, Bar(Edge::Left, 5000), {{1024, 0, 1024, 768}}, a, a},
      {"absent", one, absent, {a}, {}, {}},
      {"two, on the primary", two, Bar(Edge::Right), {{0, 0, 994, 768}, b}, {994, 0, 1024, 768}, {994, 0, 1024, 768}},
      {"two, on the second at negative coordinates", two, Bar(Edge::Top, 30, false, true, 1),
       {a, {-1280, -70, 0, 924}}, {-1280, -100, 0, -70}, {-1280, -100, 0, -70}},
      {"two, auto-hidden on the second", two, Bar(Edge::Right, 30, true, true, 1), {a, {-1280, -100, -3, 924}},
       {-30, -100, 0, 924}, {-3, -100, 0, 924}},
      {"on a display that is gone: the primary", one, Bar(Edge::Bottom, 30, false, true, 1), {{0, 0, 1024, 738}},
       {0, 738, 1024, 768}, {0, 738, 1024, 768}},
  };
  for (const WorkAreaCase& c : cases) {
    SCOPED_TRACE(c.Name);
    HeadlessConfig config;
    config.Displays = c.Displays;
    config.Taskbar = c.Bar;
    HeadlessDesktop desktop(config);
    const std::vector<Display> displays = desktop.Displays();
    ASSERT_EQ(displays.size(), c.Displays.size());
    for (size_t i = 0; i < displays.size(); ++i) {
      EXPECT_EQ(displays[i].Primary, i == 0);
      EXPECT_EQ(displays[i].Bounds, c.Displays[i]);
      EXPECT_EQ(displays[i].WorkArea, c.Work[i]) << "display " << i;
    }
    const Taskbar bar = desktop.GetTaskbar();
    EXPECT_EQ(bar.Present, c.Bar.Present);
    EXPECT_EQ(bar.Bounds, c.BarBounds);
    EXPECT_EQ(ShownPart(bar), c.Shown);
    if (bar.Present) {
      EXPECT_EQ(bar.Side, c.Bar.Side);
      EXPECT_EQ(bar.AutoHide, c.Bar.AutoHide);
      EXPECT_EQ(bar.AlwaysOnTop, c.Bar.AlwaysOnTop);
    }
  }
}

TEST(HeadlessDesktopTest, DefaultsToOneDisplayWithABottomTaskbar) {
  HeadlessDesktop desktop;
  ASSERT_EQ(desktop.Displays().size(), 1u);
  EXPECT_EQ(desktop.Displays()[0].WorkArea, (Rect{0, 0, 1024, 768 - 30}));
  EXPECT_TRUE(desktop.GetTaskbar().AlwaysOnTop);
  EXPECT_FALSE(desktop.GetTaskbar().AutoHide);
  EXPECT_TRUE(desktop.SupportsLayered());
  Event e;
  EXPECT_EQ(desktop.NextEvent(e, false, kNoDeadline), WaitResult::Empty) << "configuring is no display change";
}

TEST(HeadlessDesktopTest, RunTimeChangesQueueADisplayChangeAndBadOnesChangeNothing) {
  HeadlessDesktop desktop;
  EXPECT_THROW(desktop.SetDisplays({}), EInvalidOperation);
  EXPECT_THROW(desktop.SetDisplays({{10, 0, 800, 600}}), EInvalidOperation);  // primary not at (0, 0)
  EXPECT_THROW(desktop.SetDisplays({{0, 0, 800, 600}, {800, 0, 800, 600}}), EInvalidOperation);  // empty
  EXPECT_THROW(desktop.SetDisplays({{0, 0, 1 << 25, 600}}), EInvalidOperation);
  EXPECT_THROW(desktop.SetTaskbar(Bar(Edge::Top, 30, false, true, -1)), EInvalidOperation);
  EXPECT_THROW(desktop.SetTaskbar(Bar(Edge::Top, -1)), EInvalidOperation);
  EXPECT_THROW(HeadlessDesktop(NoTaskbar({})), EInvalidOperation);
  EXPECT_EQ(desktop.Displays()[0].WorkArea, (Rect{0, 0, 1024, 738}));
  EXPECT_TRUE(Drain(desktop).empty());

  desktop.SetDisplays({{0, 0, 800, 600}, {-640, 0, 0, 480}});
  desktop.SetTaskbar(Bar(Edge::Left));
  const std::vector<Event> events = Drain(desktop);
  ASSERT_EQ(events.size(), 2u);
  for (const Event& e : events) {
    EXPECT_EQ(e.Kind, Event::Type::DisplayChange);
    EXPECT_EQ(e.Window, 0u);
  }
  EXPECT_EQ(desktop.Displays()[0].WorkArea, (Rect{30, 0, 800, 600}));
  EXPECT_EQ(desktop.ScreenBounds(), (Rect{-640, 0, 800, 600}));
}

// ---- Input

TEST(HeadlessDesktopTest, PressesGoToTheTopmostVisibleWindowUnderThePoint) {
  HeadlessDesktop desktop;  // taskbar 738 ... 768, always on top
  const WindowId topmost = ShownWindow(desktop, {150, 150, 250, 250}, true);
  const WindowId back = ShownWindow(desktop, {0, 0, 200, 800});
  const WindowId front = ShownWindow(desktop, {100, 100, 300, 300});
  WindowParams hiddenParams;
  hiddenParams.Bounds = {0, 0, 50, 50};
  desktop.CreateWindow(hiddenParams);

  const std::vector<Point> points = {{120, 120}, {160, 160}, {10, 10}, {500, 500}, {10, 750}};
  for (Point p : points) desktop.Click(p);
  EXPECT_EQ(PressTargets(desktop), (std::vector<WindowId>{front, topmost, back, 0, 0}));

  desktop.BringToFront(back);
  desktop.Click({120, 120});
  desktop.Click({160, 160});
  EXPECT_EQ(PressTargets(desktop), (std::vector<WindowId>{back, topmost}));
  EXPECT_EQ(desktop.ZOrder().front(), topmost);

  desktop.SetTopmost(topmost, false);  // top of the normal windows
  desktop.SetVisible(back, false);
  desktop.Click({160, 160});
  desktop.Click({10, 10});
  EXPECT_EQ(PressTargets(desktop), (std::vector<WindowId>{topmost, 0}));

  desktop.DestroyWindow(topmost);
  desktop.Click({160, 160});
  EXPECT_EQ(PressTargets(desktop), (std::vector<WindowId>{front}));
  desktop.SetBounds(topmost, {0, 0, 10, 10});  // a stale id changes nothing
  EXPECT_EQ(desktop.FindWindow(topmost), nullptr);
}

TEST(HeadlessDesktopTest, AShapedWindowTakesInputOnlyInsideItsShape) {
  HeadlessDesktop desktop(NoTaskbar());
  const WindowId below = ShownWindow(desktop, {0, 0, 400, 300});
  const WindowId shaped = ShownWindow(desktop, {100, 100, 300, 300});
  const raster::Region shape(Rect{50, 50, 150, 150});  // window coordinates
  desktop.SetShape(shaped, &shape);
  desktop.Click({120, 120});  // (20, 20) in the window: outside
  desktop.Click({160, 160});  // (60, 60): inside
  desktop.Click({250, 250});  // (150, 150): the right and bottom edges are outside
  EXPECT_EQ(PressTargets(desktop), (std::vector<WindowId>{below, shaped, below}));

  desktop.SetShape(shaped, nullptr);
  desktop.Click({120, 120});
  EXPECT_EQ(PressTargets(desktop), (std::vector<WindowId>{shaped}));
}

TEST(HeadlessDesktopTest, TransparentPartsOfLayeredWindowsLetTheMouseThrough) {
  HeadlessDesktop desktop(NoTaskbar());
  const WindowId below = ShownWindow(desktop, {0, 0, 400, 300});
  const WindowId keyed = ShownWindow(desktop, {0, 0, 100, 100});
  raster::Surface surface = Solid(100, 100, kGreen);
  raster::FillRect(surface, {0, 0, 50, 100}, kMagenta);
  desktop.Present(keyed, surface);
  ASSERT_TRUE(desktop.SetLayered(keyed, false, 255, true, kMagenta));
  const WindowId invisible = ShownWindow(desktop, {200, 0, 300, 100});
  ASSERT_TRUE(desktop.SetLayered(invisible, true, 0, false, 0));
  desktop.Click({10, 10});
  desktop.Click({60, 10});
  desktop.Click({250, 50});
  EXPECT_EQ(PressTargets(desktop), (std::vector<WindowId>{below, keyed, below}));
}

TEST(HeadlessDesktopTest, EventsCarryThePointButtonModifiersAndTime) {
  HeadlessDesktop desktop(NoTaskbar());
  const WindowId w = ShownWindow(desktop, {0, 0, 100, 100});
  desktop.MoveMouse({10, 20}, ModShift);
  desktop.Wait(5);
  desktop.MouseDown({10, 20}, MouseButton::Right, ModCtrl | ModAlt);
  desktop.MouseUp({30, 40}, MouseButton::Middle);  // away from the cursor: a move comes first
  desktop.Click({5000, -7});                       // confined to the screen
  const std::vector<Event> events = Drain(desktop);
  ASSERT_EQ(events.size(), 7u);
  EXPECT_EQ(events[0].Kind, Event::Type::MouseMove);
  EXPECT_EQ(events[0].Modifiers, uint32_t(ModShift));
  EXPECT_EQ(events[0].TimeMs, 0u);
  EXPECT_EQ(events[0].Window, w);
  EXPECT_EQ(events[1].Kind, Event::Type::MouseDown);
  EXPECT_EQ(events[1].Button, MouseButton::Right);
  EXPECT_EQ(events[1].Modifiers, uint32_t(ModCtrl | ModAlt));
  EXPECT_EQ(events[1].TimeMs, 5u);
  EXPECT_EQ(events[2].Kind, Event::Type::MouseMove);
  EXPECT_EQ(events[2].Screen, (Point{30, 40}));
  EXPECT_EQ(events[3].Kind, Event::Type::MouseUp);
  EXPECT_EQ(events[3].Button, MouseButton::Middle);
  EXPECT_EQ(events[4].Kind, Event::Type::MouseMove);
  EXPECT_EQ(events[5].Kind, Event::Type::MouseDown);
  EXPECT_EQ(events[5].Screen, (Point{399, 0}));
  EXPECT_EQ(events[5].Window, 0u);
  EXPECT_EQ(events[6].Kind, Event::Type::MouseUp);
  EXPECT_EQ(desktop.CursorPos(), (Point{399, 0}));

  desktop.SetCursorPos({-50, 50});
  EXPECT_EQ(desktop.CursorPos(), (Point{0, 50}));
}

TEST(HeadlessDesktopTest, KeysGoToTheWindowLastBroughtToFront) {
  HeadlessDesktop desktop(NoTaskbar());
  const WindowId first = ShownWindow(desktop, {0, 0, 100, 100});
  const WindowId second = ShownWindow(desktop, {0, 0, 100, 100});
  auto next = [&desktop] {
    Event e;
    EXPECT_EQ(desktop.NextEvent(e, false, kNoDeadline), WaitResult::Event);
    return e;
  };
  desktop.KeyDown('A');
  Event e = next();
  EXPECT_EQ(e.Window, second) << "none brought to front yet: the frontmost";
  EXPECT_EQ(e.Key, uint32_t('A'));

  desktop.BringToFront(first);
  desktop.SetTopmost(second, true);
  desktop.TypeChar(U'é', ModShift);
  e = next();
  EXPECT_EQ(e.Window, first);
  EXPECT_EQ(e.Kind, Event::Type::Char);
  EXPECT_EQ(e.Character, uint32_t(U'é'));
  EXPECT_EQ(e.Modifiers, uint32_t(ModShift));

  desktop.SetVisible(first, false);
  desktop.KeyUp('A');
  EXPECT_EQ(next().Window, second);

  desktop.RequestClose(first);
  e = next();
  EXPECT_EQ(e.Kind, Event::Type::Close);
  EXPECT_EQ(e.Window, first);
}

// ---- The clock

TEST(HeadlessDesktopTest, AClockStepStopsAtEachDeadlineInsideIt) {
  HeadlessDesktop desktop(NoTaskbar());
  desktop.Wait(100);
  desktop.MoveMouse({1, 1});
  Event e;
  EXPECT_EQ(desktop.NextEvent(e, true, 40), WaitResult::Deadline);
  EXPECT_EQ(desktop.NowMs(), 40u);
  EXPECT_EQ(desktop.NextEvent(e, true, 40), WaitResult::Deadline) << "a due deadline holds the clock";
  EXPECT_EQ(desktop.NowMs(), 40u);
  EXPECT_EQ(desktop.NextEvent(e, true, 70), WaitResult::Deadline);
  EXPECT_EQ(desktop.NowMs(), 70u);
  EXPECT_EQ(desktop.NextEvent(e, true, 100), WaitResult::Deadline) << "due at the end of the step";
  EXPECT_EQ(desktop.NowMs(), 100u);
  ASSERT_EQ(desktop.NextEvent(e, true, 170), WaitResult::Event);
  EXPECT_EQ(e.Kind, Event::Type::MouseMove);
  EXPECT_EQ(e.TimeMs, 100u);

  desktop.Wait(30);
  desktop.Wait(30);
  desktop.KeyDown(13);
  ASSERT_EQ(desktop.NextEvent(e, true, 170), WaitResult::Event) << "steps before the deadline pass whole";
  EXPECT_EQ(e.TimeMs, 160u);
  EXPECT_EQ(desktop.NextEvent(e, true, 170), WaitResult::Dry);
  EXPECT_EQ(desktop.NowMs(), 160u) << "an empty queue does not move the clock";
}

TEST(HeadlessDesktopTest, InputComesBeforeADueDeadline) {
  HeadlessDesktop desktop(NoTaskbar());
  desktop.Wait(10);
  desktop.KeyDown(1);
  Event e;
  EXPECT_EQ(desktop.NextEvent(e, false, kNoDeadline), WaitResult::Event);
  EXPECT_EQ(desktop.NowMs(), 10u);
  desktop.KeyDown(2);
  ASSERT_EQ(desktop.NextEvent(e, false, 5), WaitResult::Event);
  EXPECT_EQ(e.Key, 2u);
  EXPECT_EQ(desktop.NextEvent(e, false, 5), WaitResult::Deadline);
}

TEST(HeadlessDesktopTest, AnEmptyQueueIsEmptyDryOrDeadline) {
  HeadlessDesktop desktop(NoTaskbar());
  Event e;
  EXPECT_EQ(desktop.NextEvent(e, false, kNoDeadline), WaitResult::Empty);
  EXPECT_EQ(desktop.NextEvent(e, true, kNoDeadline), WaitResult::Dry);
  EXPECT_EQ(desktop.NextEvent(e, false, 0), WaitResult::Deadline);
  EXPECT_EQ(desktop.NextEvent(e, true, 0), WaitResult::Deadline);
  EXPECT_EQ(desktop.NextEvent(e, true, 1), WaitResult::Dry) << "a later deadline is never reached";
  desktop.Wake();
  ASSERT_EQ(desktop.NextEvent(e, true, kNoDeadline), WaitResult::Event);
  EXPECT_EQ(e.Kind, Event::Type::Wake);
  EXPECT_EQ(desktop.NextEvent(e, true, kNoDeadline), WaitResult::Dry);
}

// ---- Snapshots

TEST(HeadlessDesktopTest, SnapshotsCompositeZOrderShapesKeysAndAlpha) {
  HeadlessDesktop desktop(NoTaskbar());
  const WindowId red = ShownWindow(desktop, {10, 10, 110, 110});
  desktop.Present(red, Solid(100, 100, kRed));
  const WindowId blue = ShownWindow(desktop, {60, 60, 160, 160});
  desktop.Present(blue, Solid(100, 100, kBlue));
  const raster::Region topPart(Rect{0, 0, 100, 40});
  desktop.SetShape(blue, &topPart);

  const WindowId keyed = ShownWindow(desktop, {200, 10, 300, 110});
  raster::Surface hole = Solid(100, 100, kGreen);
  raster::FillRect(hole, {25, 25, 75, 75}, kMagenta);
  desktop.Present(keyed, hole);
  desktop.SetLayered(keyed, false, 0, true, kMagenta);

  const WindowId translucent = ShownWindow(desktop, {200, 150, 300, 250});
  desktop.Present(translucent, Solid(100, 100, kWhite));
  desktop.SetLayered(translucent, true, 128, false, 0);
  const WindowId both = ShownWindow(desktop, {250, 200, 350, 300});
  desktop.Present(both, hole);
  desktop.SetLayered(both, true, 128, true, kMagenta);

  const WindowId hidden = desktop.CreateWindow({{0, 0, 400, 300}, "", false, false});
  desktop.Present(hidden, Solid(400, 300, kBlack));

  const raster::Surface screen = desktop.SnapshotScreen();
  ASSERT_EQ(screen.Width, 400);
  ASSERT_EQ(screen.Height, 300);
  EXPECT_TRUE(PixelIs(screen, 5, 5, kTeal));
  EXPECT_TRUE(PixelIs(screen, 20, 20, kRed));
  EXPECT_TRUE(PixelIs(screen, 80, 80, kBlue)) << "later window above";
  EXPECT_TRUE(PixelIs(screen, 80, 99, kBlue));
  EXPECT_TRUE(PixelIs(screen, 80, 100, kRed)) << "outside the blue shape the red window shows";
  EXPECT_TRUE(PixelIs(screen, 130, 130, kTeal));
  EXPECT_TRUE(PixelIs(screen, 210, 20, kGreen));
  EXPECT_TRUE(PixelIs(screen, 250, 60, kTeal)) << "key colour shows what is below";
  // White at 128/255 over teal (0, 128, 128).
  EXPECT_TRUE(PixelIs(screen, 210, 160, RgbToPixel(0xC0C080)));
  EXPECT_TRUE(PixelIs(screen, 290, 240, RgbToPixel(0xC0C080))) << "key pixel of the top window: below unchanged";
  EXPECT_TRUE(PixelIs(screen, 340, 290, RgbToPixel(0x40C000))) << "green at 128 over teal";

  desktop.BringToFront(red);
  const raster::Surface redSnap = desktop.Snapshot(red);
  ASSERT_EQ(redSnap.Width, 100);
  EXPECT_TRUE(PixelIs(redSnap, 70, 70, kRed));
  EXPECT_TRUE(PixelIs(desktop.Snapshot(blue), 99, 0, kBlue));
  EXPECT_THROW(desktop.Snapshot(9999), EInvalidOperation);
}

// A present names what changed since the last one: the desktop takes those parts and keeps the rest
// it showed; a surface of another size, or a first present, is taken whole.
TEST(HeadlessDesktopTest, APresentTakesTheChangedPartsAndKeepsTheRest) {
  struct Case {
    const char* Name;
    std::vector<Rect> Changed;
    int Width;  // of the second surface
    std::vector<std::pair<Point, Pixel>> Expected;
  };
  const Case cases[] = {
      {"one part", {{10, 10, 20, 20}}, 100, {{{15, 15}, kBlue}, {{5, 5}, kRed}, {{50, 50}, kRed}}},
      {"two parts, one off the surface", {{0, 0, 5, 5}, {90, 90, 200, 200}}, 100,
       {{{0, 0}, kBlue}, {{99, 99}, kBlue}, {{50, 50}, kRed}, {{5, 5}, kRed}}},
      {"nothing", {}, 100, {{{50, 50}, kRed}}},
      {"another size", {{10, 10, 20, 20}}, 80, {{{50, 50}, kBlue}, {{90, 50}, RgbToPixel(0)}}},
  };
  for (const Case& c : cases) {
    HeadlessDesktop desktop(NoTaskbar());
    const WindowId w = ShownWindow(desktop, {0, 0, 100, 100});
    desktop.Present(w, Solid(100, 100, kRed), {});  // the first present is whole
    desktop.Present(w, Solid(c.Width, 100, kBlue), c.Changed);
    const raster::Surface shown = desktop.Snapshot(w);
    for (const auto& [at, colour] : c.Expected)
      EXPECT_TRUE(PixelIs(shown, at.X, at.Y, colour)) << c.Name << " at " << at.X << "," << at.Y;
  }
}

TEST(HeadlessDesktopTest, SnapshotsShowTheTaskbarTheOverlayAndNothingOffTheDisplays) {
  HeadlessDesktop desktop(HeadlessConfig{{{0, 0, 400, 300}, {400, 0, 600, 100}}, Bar(Edge::Bottom), true, kTeal});
  const WindowId under = ShownWindow(desktop, {0, 250, 100, 300});
  desktop.Present(under, Solid(50, 50, kRed));  // smaller than the window: the rest is black
  const WindowId above = ShownWindow(desktop, {350, 260, 450, 300}, true);
  desktop.Present(above, Solid(100, 40, kBlue));

  raster::Surface overlay;
  raster::Allocate(overlay, 20, 20, 32);  // alpha 0: transparent
  raster::FillRect(overlay, {5, 5, 8, 8}, kYellow);
  desktop.PresentOverlay(overlay);

  const raster::Surface screen = desktop.SnapshotScreen();
  ASSERT_EQ(screen.Width, 600);
  EXPECT_TRUE(PixelIs(screen, 10, 260, kRed));
  EXPECT_TRUE(PixelIs(screen, 60, 260, kBlack));
  EXPECT_TRUE(PixelIs(screen, 10, 280, kSilver)) << "the taskbar covers normal windows";
  EXPECT_TRUE(PixelIs(screen, 360, 280, kBlue)) << "but not topmost ones";
  EXPECT_TRUE(PixelIs(screen, 500, 280, kBlack)) << "no display below the second one's bottom";
  EXPECT_TRUE(PixelIs(screen, 420, 50, kTeal));
  EXPECT_TRUE(PixelIs(screen, 6, 6, kYellow));
  EXPECT_TRUE(PixelIs(screen, 9, 9, kTeal));
  EXPECT_EQ(raster::GetPixel(screen, 9, 9) >> 24, 0xFFu);

  desktop.SetBounds(under, {-20, -20, 30, 30});
  const raster::Surface partly = desktop.Snapshot(under);
  EXPECT_TRUE(PixelIs(partly, 5, 5, kBlack)) << "off the display";
  EXPECT_TRUE(PixelIs(partly, 22, 22, kRed));
  EXPECT_TRUE(PixelIs(partly, 26, 26, kYellow)) << "overlay above the windows";

  desktop.SetTaskbar(Bar(Edge::Bottom, 30, true));
  desktop.SetBounds(under, {0, 250, 100, 300});
  const raster::Surface hidden = desktop.SnapshotScreen();
  EXPECT_TRUE(PixelIs(hidden, 10, 280, kRed)) << "an auto-hidden taskbar uncovers the window";
  EXPECT_TRUE(PixelIs(hidden, 10, 297, kSilver)) << "but for its strip";
  EXPECT_EQ(desktop.WindowAt({10, 297}), 0u);
  EXPECT_EQ(desktop.WindowAt({10, 296}), under);
}

TEST(HeadlessDesktopTest, BadSurfacesAndUnsupportedLayeringChangeNothing) {
  HeadlessDesktop desktop(NoTaskbar());
  const WindowId w = ShownWindow(desktop, {0, 0, 10, 10});
  desktop.Present(w, Solid(10, 10, kRed));
  raster::Surface broken = Solid(10, 10, kBlue);
  broken.Data.resize(8);
  EXPECT_THROW(desktop.Present(w, broken), EInvalidGraphic);
  EXPECT_THROW(desktop.PresentOverlay(broken), EInvalidGraphic);
  EXPECT_TRUE(PixelIs(desktop.Snapshot(w), 5, 5, kRed));

  ASSERT_TRUE(desktop.SetLayered(w, true, 0, false, 0));
  desktop.SetLayeredSupported(false);
  EXPECT_FALSE(desktop.SupportsLayered());
  EXPECT_FALSE(desktop.SetLayered(w, true, 0, false, 0));
  EXPECT_FALSE(desktop.FindWindow(w)->UseAlpha);
  EXPECT_TRUE(PixelIs(desktop.Snapshot(w), 5, 5, kRed));
}

// ---- Sounds, URLs and the process's desktop

std::vector<uint8_t> PcmWave(uint32_t dataBytes) {
  std::vector<uint8_t> w;
  auto put = [&w](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) w.push_back(uint8_t(v >> (8 * i)));
  };
  auto tag = [&w](const char* t) {
    for (int i = 0; i < 4; ++i) w.push_back(uint8_t(t[i]));
  };
  tag("RIFF"), put(36 + dataBytes, 4), tag("WAVE");
  tag("fmt "), put(16, 4), put(1, 2), put(1, 2), put(8000, 4), put(8000, 4), put(1, 2), put(8, 2);
  tag("data"), put(dataBytes, 4);
  w.resize(w.size() + dataBytes, 0x80);
  return w;
}

TEST(HeadlessDesktopTest, RecordsSoundsAndUrls) {
  HeadlessDesktop desktop(NoTaskbar());
  desktop.PlayWave("VOGCLICK", PcmWave(300));
  desktop.Wait(25);
  Event e;
  desktop.NextEvent(e, false, kNoDeadline);
  desktop.PlayWave("", {});
  desktop.PlayWave("C:\\Sounds\\ding.wav", PcmWave(7));
  desktop.PlayWave("junk", {1, 2, 3});
  ASSERT_EQ(desktop.Sounds().size(), 2u);
  EXPECT_EQ(desktop.Sounds()[0].Name, "VOGCLICK");
  EXPECT_EQ(desktop.Sounds()[0].TimeMs, 0u);
  EXPECT_EQ(desktop.Sounds()[0].Bytes, 300u);
  EXPECT_EQ(desktop.Sounds()[1].Name, "C:\\Sounds\\ding.wav");
  EXPECT_EQ(desktop.Sounds()[1].TimeMs, 25u);
  EXPECT_EQ(desktop.Sounds()[1].Bytes, 7u);
  EXPECT_EQ(desktop.SoundStops(), 1u);
  desktop.ClearSounds();
  EXPECT_TRUE(desktop.Sounds().empty());
  EXPECT_EQ(desktop.SoundStops(), 0u);

  desktop.OpenUrl("https://example.org/vog");
  EXPECT_EQ(desktop.OpenedUrls(), (std::vector<std::string>{"https://example.org/vog"}));
  desktop.ClearUrls();
  EXPECT_TRUE(desktop.OpenedUrls().empty());
}

TEST(HeadlessDesktopTest, TheProcessDesktopIsHeadlessWithoutAnSdlBackend) {
  auto mine = std::make_unique<HeadlessDesktop>(NoTaskbar());
  HeadlessDesktop* installed = mine.get();
  std::unique_ptr<Desktop> previous = ReplaceDesktop(std::move(mine));
  EXPECT_EQ(&CurrentDesktop(), installed);

  const char* setting = std::getenv("VOG_BACKEND");
  const std::string saved = setting ? setting : "";
  for (const char* backend : {"sdl", "headless", "bogus"}) {
    setenv("VOG_BACKEND", backend, 1);
    ReplaceDesktop(nullptr);
    EXPECT_NE(dynamic_cast<HeadlessDesktop*>(&CurrentDesktop()), nullptr) << backend;
  }
  setting ? setenv("VOG_BACKEND", saved.c_str(), 1) : unsetenv("VOG_BACKEND");
  ReplaceDesktop(std::move(previous));
}

}  // namespace
