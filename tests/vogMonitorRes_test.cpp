// The monitor component: the monitor list, the work area around the taskbar on each edge with
// and without auto-hide and always-on-top, equal to the platform's on the headless desktop and on
// the SDL desktop under Xvfb, selections that miss, points on and off the screen, and the rebuild
// of the list when the displays change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <stdexcept>
#include <vector>

#include "backend/sdl/SdlDesktop.h"
#include "support/DesktopScope.h"
#include "support/XServer.h"
#include "vcl/Forms.h"
#include "vcl/ShellAPI.h"
#include "vogMonitorRes.h"

using namespace vcl;
using namespace vog;
using backend::Edge;
using backend::HeadlessConfig;
using backend::TaskbarLayout;
using test::DesktopScope;

namespace {

const std::vector<backend::Rect> kOne = {{0, 0, 1024, 768}};
const std::vector<backend::Rect> kSideBySide = {{0, 0, 1024, 768}, {1024, 0, 2304, 1024}};

// A taskbar 30 pixels thick on a display's edge.
TaskbarLayout Bar(Edge side, bool autoHide = false, bool onTop = true, int display = 0) {
  return {.Present = true, .Side = side, .Thickness = 30, .AutoHide = autoHide, .AlwaysOnTop = onTop, .Display = display};
}

HeadlessConfig Config(const std::vector<backend::Rect>& displays, TaskbarLayout bar) {
  return {.Displays = displays, .Taskbar = bar};
}

// The work area as a rectangle: right and bottom from the extents.
TRect WorkArea(const TvogMonitorRes& m) {
  return {m.TrueLeft(), m.TrueTop(), m.TrueLeft() + m.TrueWidth(), m.TrueTop() + m.TrueHeight()};
}

// The whole monitor as a rectangle: right and bottom from the last pixel.
TRect Whole(const TvogMonitorRes& m) {
  return {m.ScreenRight() + 1 - m.ScreenWidth(), m.ScreenBottom() + 1 - m.ScreenHeight(), m.ScreenRight() + 1,
          m.ScreenBottom() + 1};
}

struct Owned {
  TvogMonitorRes* Component = new TvogMonitorRes(nullptr);
  ~Owned() { Component->Free(); }
  TvogMonitorRes* operator->() const { return Component; }
  TvogMonitorRes& operator*() const { return *Component; }
};

TEST(MonitorResTest, ListsTheMonitorsInOrderAndSelectsNothingAtFirst) {
  DesktopScope scope(Config(kSideBySide, Bar(Edge::Bottom)));
  Owned m;
  ASSERT_EQ(m->MonitorCount(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(m->Monitors(i)->MonitorNumber, i);
  const TvogMonitor* second = m->Monitors(1);
  EXPECT_EQ((std::vector<int>{second->GetLeft(), second->GetTop(), second->GetWidth(), second->GetHeight()}),
            (std::vector<int>{1024, 0, 1280, 1024}));
  EXPECT_EQ(m->Monitors(0)->GetHeight(), 768) << "the monitor rectangle, not the work area";
  EXPECT_EQ(WorkArea(*m), TRect{});
  EXPECT_EQ((TRect{m->ScreenWidth(), m->ScreenHeight(), m->ScreenRight(), m->ScreenBottom()}), TRect{});
  EXPECT_FALSE(m->TaskBarOnTop() || m->TaskBarAutoHide() || m->TaskBarOnMonitor());
  EXPECT_EQ(m->TaskBarEdge(), 0u);
  EXPECT_THROW(m->Monitors(2), EListError);
  EXPECT_THROW(m->Monitors(-1), EListError);
}

TEST(MonitorResTest, OnOneMonitorOnlyTheOriginIsOnScreenBeforeASelection) {
  DesktopScope scope(Config(kOne, Bar(Edge::Bottom)));
  Owned m;
  EXPECT_TRUE(m->IsPointOnScreen({0, 0}));
  EXPECT_FALSE(m->IsPointOnScreen({1, 0}));
  EXPECT_FALSE(m->IsPointOnScreen({0, 1}));
}

struct Selection {
  const char* Name;
  HeadlessConfig Config;
  int Monitor;
  TRect Work;
  bool OnMonitor;
};

TEST(MonitorResTest, TheWorkAreaLeavesOutAnAlwaysOnTopTaskbarOnTheSelectedMonitor) {
  const TRect primary{0, 0, 1024, 768}, second{1024, 0, 2304, 1024};
  const Selection cases[] = {
      {"bottom", Config(kOne, Bar(Edge::Bottom)), 0, {0, 0, 1024, 738}, true},
      {"top", Config(kOne, Bar(Edge::Top)), 0, {0, 30, 1024, 768}, true},
      {"left", Config(kOne, Bar(Edge::Left)), 0, {30, 0, 1024, 768}, true},
      {"right", Config(kOne, Bar(Edge::Right)), 0, {0, 0, 994, 768}, true},
      // An auto-hidden taskbar keeps SM_CYFRAME (4) less one pixel on any edge.
      {"auto-hide bottom", Config(kOne, Bar(Edge::Bottom, true)), 0, {0, 0, 1024, 765}, true},
      {"auto-hide top", Config(kOne, Bar(Edge::Top, true)), 0, {0, 3, 1024, 768}, true},
      {"auto-hide left", Config(kOne, Bar(Edge::Left, true)), 0, {3, 0, 1024, 768}, true},
      {"auto-hide right", Config(kOne, Bar(Edge::Right, true)), 0, {0, 0, 1021, 768}, true},
      {"not on top", Config(kOne, Bar(Edge::Bottom, false, false)), 0, primary, false},
      {"auto-hide, not on top", Config(kOne, Bar(Edge::Left, true, false)), 0, primary, false},
      {"no taskbar", {.Displays = kOne, .Taskbar = {.Present = false}}, 0, primary, false},
      {"two, left, first", Config(kSideBySide, Bar(Edge::Left)), 0, {30, 0, 1024, 768}, true},
      {"two, right, first", Config(kSideBySide, Bar(Edge::Right)), 0, {0, 0, 994, 768}, true},
      {"two, top, second", Config(kSideBySide, Bar(Edge::Top)), 1, second, false},
      {"two, bottom, second", Config(kSideBySide, Bar(Edge::Bottom)), 1, second, false},
      {"two, right, second", Config(kSideBySide, Bar(Edge::Right)), 1, second, false},
      {"two, auto-hide left, second", Config(kSideBySide, Bar(Edge::Left, true)), 1, second, false},
      {"two, bottom of the second, second", Config(kSideBySide, Bar(Edge::Bottom, false, true, 1)), 1,
       {1024, 0, 2304, 994}, true},
      {"two, bottom of the second, first", Config(kSideBySide, Bar(Edge::Bottom, false, true, 1)), 0, primary, false},
  };
  for (const Selection& c : cases) {
    SCOPED_TRACE(c.Name);
    DesktopScope scope(c.Config);
    Owned m;
    m->SetPropertiesByMonitorNumber(c.Monitor);
    EXPECT_EQ(WorkArea(*m), c.Work);
    EXPECT_EQ(Whole(*m), c.Monitor == 0 ? primary : second) << "the screen values stay the whole monitor";
    EXPECT_EQ(m->TaskBarOnMonitor(), c.OnMonitor);
    // The taskbar's own state is reported whichever monitor was selected.
    const TaskbarLayout& bar = c.Config.Taskbar;
    EXPECT_EQ(m->TaskBarOnTop(), bar.Present && bar.AlwaysOnTop);
    EXPECT_EQ(m->TaskBarAutoHide(), bar.Present && bar.AutoHide);
    EXPECT_EQ(m->TaskBarEdge(), bar.Present ? uint32_t(bar.Side == Edge::Left     ? ABE_LEFT
                                                      : bar.Side == Edge::Top    ? ABE_TOP
                                                      : bar.Side == Edge::Right  ? ABE_RIGHT
                                                                                 : ABE_BOTTOM)
                                            : ABE_LEFT);
  }
}

// The work area the component computes around the taskbar window is the platform's own, for
// each edge, shown or auto-hidden, on the primary, on a second monitor and on one at negative
// coordinates.
TEST(MonitorResTest, TheWorkAreaIsThePlatformsWorkAreaOnEveryMonitor) {
  struct Desktop {
    const char* Name;
    std::vector<backend::Rect> Displays;
    int TaskbarDisplay;
  };
  const Desktop desktops[] = {
      {"one", kOne, 0},
      {"on the second", kSideBySide, 1},
      {"on one at negative coordinates", {{0, 0, 1024, 768}, {-1280, -300, 0, 724}}, 1},
  };
  for (const Desktop& d : desktops)
    for (Edge side : {Edge::Left, Edge::Top, Edge::Right, Edge::Bottom})
      for (bool autoHide : {false, true}) {
        SCOPED_TRACE(testing::Message() << d.Name << ", edge " << int(side) << (autoHide ? ", auto-hidden" : ""));
        DesktopScope scope(Config(d.Displays, Bar(side, autoHide, true, d.TaskbarDisplay)));
        Owned m;
        for (int i = 0; i < m->MonitorCount(); ++i) {
          m->SetPropertiesByMonitorNumber(i);
          MONITORINFO info;
          ASSERT_TRUE(GetMonitorInfo(m->Monitors(i)->Handle, &info));
          EXPECT_EQ(WorkArea(*m), info.rcWork) << "monitor " << i;
          EXPECT_EQ(m->TaskBarOnMonitor(), i == d.TaskbarDisplay);
          EXPECT_EQ(info.rcWork != info.rcMonitor, i == d.TaskbarDisplay) << "only the taskbar's monitor is cut";
        }
      }
}

// On the real desktop the taskbar is the panel the window manager leaves out of the work area it
// publishes; the test publishes one as a window manager does.
TEST(MonitorResSdlTest, TheWorkAreaIsTheOneTheWindowManagerPublishes) {
  const std::optional<std::filesystem::path> program = test::FindProgram("Xvfb");
  if (!program) GTEST_SKIP() << "needs Xvfb (package xvfb) to run an X server";
  const std::unique_ptr<test::Xvfb> server = test::Xvfb::Start(*program, "1024x768x24");
  ASSERT_TRUE(server);
  struct KeepDisplay {
    const char* Saved = std::getenv("DISPLAY");
    std::string Value = Saved ? Saved : "";
    ~KeepDisplay() { Saved ? setenv("DISPLAY", Value.c_str(), 1) : unsetenv("DISPLAY"); }
  } keepDisplay;
  setenv("DISPLAY", server->Display().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The server has no session bus; without an address libdbus would try to start one.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vog-no-bus", 1);
  const std::unique_ptr<test::XClient> x = test::XClient::Open(server->Display());
  ASSERT_TRUE(x);
  std::unique_ptr<backend::Desktop> previous = backend::ReplaceDesktop(std::make_unique<backend::SdlDesktop>());

  const TRect cases[] = {{0, 0, 1024, 738}, {0, 40, 1024, 768}, {60, 0, 1024, 768}, {0, 0, 990, 768}};
  for (const TRect& published : cases) {
    SCOPED_TRACE(testing::Message() << published.Left << "," << published.Top << "," << published.Right << ","
                                    << published.Bottom);
    x->SetWorkArea(published.Left, published.Top, published.Width(), published.Height());
    Owned m;
    ASSERT_EQ(m->MonitorCount(), 1);
    m->SetPropertiesByMonitorNumber(0);
    EXPECT_TRUE(m->TaskBarOnMonitor());
    EXPECT_EQ(WorkArea(*m), published);
    MONITORINFO info;
    ASSERT_TRUE(GetMonitorInfo(m->Monitors(0)->Handle, &info));
    EXPECT_EQ(info.rcWork, published);
  }
  x->ClearWorkArea();
  backend::ReplaceDesktop(std::move(previous));
}

TEST(MonitorResTest, SelectionsByHandleWindowAndPointFindTheirMonitorAndMissesFallBack) {
  DesktopScope scope(Config(kSideBySide, Bar(Edge::Left)));
  Owned m;
  const TRect firstWork{30, 0, 1024, 768}, second{1024, 0, 2304, 1024};
  TForm* form = new TForm(nullptr);
  form->SetBounds(1500, 100, 200, 100);
  form->Show();

  struct Case {
    const char* Name;
    std::function<void()> Select;
    TRect Work;
  };
  const Case cases[] = {
      {"handle of the second", [&] { m->SetPropertiesByMonitorHandle(m->Monitors(1)->Handle); }, second},
      {"handle of the first", [&] { m->SetPropertiesByMonitorHandle(m->Monitors(0)->Handle); }, firstWork},
      {"unknown handle: the last record", [&] { m->SetPropertiesByMonitorHandle(0xBAD); }, second},
      {"window on the second", [&] { m->SetPropertiesByWindowHandle(form->Handle()); }, second},
      {"no window: the primary", [&] { m->SetPropertiesByWindowHandle(0); }, firstWork},
      {"point on the second", [&] { m->SetPropertiesByPoint({2000, 1000}); }, second},
      {"point far right: the nearest", [&] { m->SetPropertiesByPoint({9000, 500}); }, second},
      {"point far up-left: the nearest", [&] { m->SetPropertiesByPoint({-500, -500}); }, firstWork},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Select();
    EXPECT_EQ(WorkArea(*m), c.Work);
  }
  form->Free();
}

TEST(MonitorResTest, AMonitorNumberOutsideTheListRaisesAndChangesNothing) {
  DesktopScope scope(Config(kOne, Bar(Edge::Bottom)));
  Owned m;
  m->SetPropertiesByMonitorNumber(0);
  for (int index : {1, -1}) EXPECT_THROW(m->SetPropertiesByMonitorNumber(index), EListError);
  EXPECT_EQ(WorkArea(*m), (TRect{0, 0, 1024, 738}));
  EXPECT_TRUE(m->TaskBarOnMonitor());
}

TEST(MonitorResTest, PointsOnScreenFollowTheSelectionOnOneMonitorAndTheMonitorsOtherwise) {
  struct Case {
    const char* Name;
    HeadlessConfig Config;
    TPoint Point;
    bool OnScreen;
  };
  const Case cases[] = {
      // One monitor: from the work area's origin to the whole monitor's last pixel.
      {"on a left taskbar", Config(kOne, Bar(Edge::Left)), {10, 300}, false},
      {"beside a left taskbar", Config(kOne, Bar(Edge::Left)), {30, 300}, true},
      {"on a left taskbar's last column", Config(kOne, Bar(Edge::Left)), {29, 300}, false},
      {"on a top taskbar", Config(kOne, Bar(Edge::Top)), {500, 29}, false},
      {"on a bottom taskbar", Config(kOne, Bar(Edge::Bottom)), {500, 760}, true},
      {"on a right taskbar", Config(kOne, Bar(Edge::Right)), {1010, 300}, true},
      {"last pixel", Config(kOne, Bar(Edge::Right)), {1023, 767}, true},
      {"past the right", Config(kOne, Bar(Edge::Right)), {1024, 300}, false},
      {"below", Config(kOne, Bar(Edge::Bottom)), {500, 768}, false},
      // Several monitors: any monitor counts, the selection does not.
      {"two, on a left taskbar", Config(kSideBySide, Bar(Edge::Left)), {10, 300}, true},
      {"two, on the second", Config(kSideBySide, Bar(Edge::Left)), {2303, 1023}, true},
      {"two, below the first", Config(kSideBySide, Bar(Edge::Left)), {500, 900}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    DesktopScope scope(c.Config);
    Owned m;
    m->SetPropertiesByMonitorNumber(0);
    EXPECT_EQ(m->IsPointOnScreen(c.Point), c.OnScreen);
  }
}

TEST(MonitorResTest, TheClosestMonitorIsTheOneThatHoldsOrIsNearestToThePoint) {
  DesktopScope scope(Config(kSideBySide, Bar(Edge::Bottom)));
  Owned m;
  const std::pair<TPoint, int> cases[] = {
      {{10, 10}, 0}, {{1024, 0}, 1}, {{9000, 500}, 1}, {{-9000, -9000}, 0}, {{1100, 5000}, 1}, {{500, 900}, 0},
  };
  for (auto [point, index] : cases) EXPECT_EQ(m->ClosestMonitorToPoint(point), index) << point.X << "," << point.Y;
}

// ---------------------------------------------------------------------------------------
// Display changes

class MonitorResDisplayChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Component->OnDisplayChange = [this](TObject* sender) {
      Senders.push_back(sender);
      Counts.push_back(Component->MonitorCount());
    };
  }
  void TearDown() override { Application->OnException = nullptr; }
  // Goes to two displays side by side and lets the application hand out the change.
  void AddSecondDisplay() {
    Scope.Desktop().SetDisplays(kSideBySide);
    Application->ProcessMessages();
  }

  DesktopScope Scope{Config(kOne, Bar(Edge::Bottom))};
  Owned Component;
  std::vector<TObject*> Senders;
  std::vector<int> Counts;
};

TEST_F(MonitorResDisplayChangeTest, RebuildsTheListAndFiresOnceWithTheComponentLeavingTheGeometry) {
  Component->SetPropertiesByMonitorNumber(0);
  const TRect before = WorkArea(*Component);
  AddSecondDisplay();
  EXPECT_EQ(Senders, std::vector<TObject*>{Component.Component});
  EXPECT_EQ(Counts, std::vector<int>{2}) << "the list is complete when the event fires";
  ASSERT_EQ(Component->MonitorCount(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(Component->Monitors(i)->MonitorNumber, i);
  EXPECT_EQ(Component->Monitors(1)->GetLeft(), 1024);
  EXPECT_EQ(WorkArea(*Component), before);
  EXPECT_EQ(Whole(*Component), (TRect{0, 0, 1024, 768}));

  Scope.Desktop().SetDisplays(kOne);
  Application->ProcessMessages();
  EXPECT_EQ(Counts, (std::vector<int>{2, 1}));
  EXPECT_EQ(Component->Monitors(0)->MonitorNumber, 0);
}

TEST_F(MonitorResDisplayChangeTest, InTheDesignerTheListIsRebuiltWithoutTheEvent) {
  Component->SetDesigning(true);
  AddSecondDisplay();
  EXPECT_TRUE(Senders.empty());
  EXPECT_EQ(Component->MonitorCount(), 2);
}

TEST_F(MonitorResDisplayChangeTest, AnyExceptionInTheHandlerGoesToTheApplicationAndNoFurther) {
  struct Case {
    const char* Name;
    std::function<void()> Raise;
    const char* Reported;
  };
  const Case cases[] = {
      {"the platform's", [] { throw Exception("handler failed"); }, "handler failed"},
      {"the standard library's", [] { throw std::runtime_error("out of range"); }, "out of range"},
      {"of no exception class", [] { throw 42; }, "An exception of an unknown type was raised"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Component->OnDisplayChange = nullptr;
    Scope.Desktop().SetDisplays(kOne);
    Application->ProcessMessages();
    std::vector<std::pair<TObject*, std::string>> reported;
    Application->OnException = [&](TObject* sender, const std::exception& e) { reported.emplace_back(sender, e.what()); };
    Component->OnDisplayChange = [&](TObject*) { c.Raise(); };
    EXPECT_NO_THROW(AddSecondDisplay());
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].first, Component.Component) << "the component is the sender";
    EXPECT_EQ(reported[0].second, c.Reported);
    EXPECT_EQ(Component->MonitorCount(), 2);
  }
}

}  // namespace
