// Monitors over the headless desktop: enumeration, rectangles and work areas, lookups by point
// and rectangle with each fallback, handles across display changes, and the system metrics.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "support/DesktopScope.h"
#include "vcl/Forms.h"
#include "vcl/MultiMon.h"

using namespace vcl;
using backend::Edge;
using backend::HeadlessConfig;
using DisplayRect = backend::Rect;
using backend::TaskbarLayout;
using test::DesktopScope;

namespace {

struct Seen {
  HMONITOR Handle;
  TRect Rect;
};

bool Collect(HMONITOR monitor, HDC, TRect* rect, intptr_t data) {
  reinterpret_cast<std::vector<Seen>*>(data)->push_back({monitor, *rect});
  return true;
}

std::vector<Seen> Enumerate(const TRect* clip = nullptr) {
  std::vector<Seen> seen;
  EXPECT_TRUE(EnumDisplayMonitors(nullptr, clip, &Collect, reinterpret_cast<intptr_t>(&seen)));
  return seen;
}

MONITORINFOEX Info(HMONITOR monitor) {
  MONITORINFOEX info;
  info.cbSize = 40;
  EXPECT_TRUE(GetMonitorInfo(monitor, &info));
  return info;
}

HeadlessConfig Config(std::vector<DisplayRect> displays, Edge side, bool present = true) {
  return {.Displays = std::move(displays), .Taskbar = {.Present = present, .Side = side}};
}

const std::vector<DisplayRect> kSideBySide = {{0, 0, 1024, 768}, {1024, 0, 2304, 1024}};

struct Layout {
  const char* Name;
  HeadlessConfig Config;
  std::vector<TRect> Bounds;
  std::vector<TRect> Work;
};

TEST(MultiMonTest, MonitorsAndWorkAreasFollowTheDisplaysAndTheTaskbar) {
  const std::vector<DisplayRect> one = {{0, 0, 1024, 768}};
  const TRect a{0, 0, 1024, 768}, b{1024, 0, 2304, 1024};
  const Layout layouts[] = {
      {"one display", Config(one, Edge::Bottom), {a}, {{0, 0, 1024, 738}}},
      {"one display, no taskbar", Config(one, Edge::Bottom, false), {a}, {a}},
      {"two, taskbar left", Config(kSideBySide, Edge::Left), {a, b}, {{30, 0, 1024, 768}, b}},
      {"two, taskbar top", Config(kSideBySide, Edge::Top), {a, b}, {{0, 30, 1024, 768}, b}},
      {"two, taskbar right", Config(kSideBySide, Edge::Right), {a, b}, {{0, 0, 994, 768}, b}},
      {"two, taskbar bottom", Config(kSideBySide, Edge::Bottom), {a, b}, {{0, 0, 1024, 738}, b}},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.Name);
    DesktopScope scope(layout.Config);
    const std::vector<Seen> seen = Enumerate();
    ASSERT_EQ(seen.size(), layout.Bounds.size());
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), int(seen.size()));
    for (size_t i = 0; i < seen.size(); ++i) {
      const MONITORINFOEX info = Info(seen[i].Handle);
      EXPECT_EQ(seen[i].Rect, layout.Bounds[i]);
      EXPECT_EQ(info.rcMonitor, layout.Bounds[i]);
      EXPECT_EQ(info.rcWork, layout.Work[i]);
      EXPECT_EQ(info.dwFlags, i == 0 ? MONITORINFOF_PRIMARY : 0u);
      EXPECT_STREQ(info.szDevice, i == 0 ? "\\\\.\\DISPLAY1" : "\\\\.\\DISPLAY2");
      EXPECT_EQ(info.cbSize, 40u) << "the caller's size stays";
    }
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
  }
}

TEST(MultiMonTest, VirtualScreenBoundsEveryDisplay) {
  DesktopScope scope(Config({{0, 0, 800, 600}, {-1280, -200, 0, 824}, {800, 0, 1600, 600}}, Edge::Bottom));
  EXPECT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN), -1280);
  EXPECT_EQ(GetSystemMetrics(SM_YVIRTUALSCREEN), -200);
  EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 2880);
  EXPECT_EQ(GetSystemMetrics(SM_CYVIRTUALSCREEN), 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 3);
}

TEST(MultiMonTest, FixedMetricsHaveTheClassicSizes) {
  const std::pair<int, int> metrics[] = {
      {SM_CXVSCROLL, 16}, {SM_CYHSCROLL, 16}, {SM_CYCAPTION, 18},  {SM_CXBORDER, 1},     {SM_CYBORDER, 1},
      {SM_CXDLGFRAME, 3}, {SM_CYDLGFRAME, 3}, {SM_CXFRAME, 4},     {SM_CYFRAME, 4},      {SM_CXEDGE, 2},
      {SM_CYEDGE, 2},     {SM_CXSMICON, 16},  {SM_CXDOUBLECLK, 4}, {SM_CYDOUBLECLK, 4},  {-1, 0},
      {1000, 0},
  };
  DesktopScope scope;
  for (auto [index, value] : metrics) EXPECT_EQ(GetSystemMetrics(index), value) << "index " << index;
}

TEST(MultiMonTest, PointsOffEveryDisplayFallBackAsAsked) {
  DesktopScope scope(Config(kSideBySide, Edge::Bottom));
  const std::vector<Seen> seen = Enumerate();
  ASSERT_EQ(seen.size(), 2u);
  const HMONITOR a = seen[0].Handle, b = seen[1].Handle;
  struct Case {
    TPoint Point;
    HMONITOR Null, Primary, Nearest;
  };
  const Case cases[] = {
      {{10, 10}, a, a, a},
      {{1023, 767}, a, a, a},
      {{1024, 0}, b, b, b},
      {{1500, 900}, b, b, b},  // below the primary display, on the taller second one
      {{-50, 100}, 0, a, a},
      {{3000, 500}, 0, a, b},
      {{500, 900}, 0, a, a},    // 133 below the primary, 524 left of the second
      {{1000, 1000}, 0, a, b},  // 233 below the primary, 24 left of the second
      {{INT_MIN, INT_MAX}, 0, a, a},
      {{INT_MAX, INT_MIN}, 0, a, b},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.Point.X << ", " << c.Point.Y << ")");
    EXPECT_EQ(MonitorFromPoint(c.Point, MONITOR_DEFAULTTONULL), c.Null);
    EXPECT_EQ(MonitorFromPoint(c.Point, MONITOR_DEFAULTTOPRIMARY), c.Primary);
    EXPECT_EQ(MonitorFromPoint(c.Point, MONITOR_DEFAULTTONEAREST), c.Nearest);
  }
  EXPECT_EQ(MonitorFromPoint({-50, 100}, 7), 0u) << "an unknown fallback is none";
}

TEST(MultiMonTest, RectanglesGoToTheMonitorSharingMostOfThem) {
  DesktopScope scope(Config(kSideBySide, Edge::Bottom));
  const std::vector<Seen> seen = Enumerate();
  const HMONITOR a = seen[0].Handle, b = seen[1].Handle;
  EXPECT_EQ(MonitorFromRect({900, 0, 1100, 100}, MONITOR_DEFAULTTONULL), a);
  EXPECT_EQ(MonitorFromRect({1000, 0, 1200, 100}, MONITOR_DEFAULTTONULL), b);
  EXPECT_EQ(MonitorFromRect({900, 700, 1100, 1000}, MONITOR_DEFAULTTONULL), b) << "more of it lies on the taller one";
  EXPECT_EQ(MonitorFromRect({1100, 50, 1100, 50}, MONITOR_DEFAULTTONULL), b) << "an empty rectangle is its corner";
  EXPECT_EQ(MonitorFromRect({3000, 0, 3100, 100}, MONITOR_DEFAULTTONULL), 0u);
  EXPECT_EQ(MonitorFromRect({3000, 0, 3100, 100}, MONITOR_DEFAULTTOPRIMARY), a);
  EXPECT_EQ(MonitorFromRect({3000, 0, 3100, 100}, MONITOR_DEFAULTTONEAREST), b);
  EXPECT_EQ(MonitorFromRect({-300, 900, -100, 1000}, MONITOR_DEFAULTTONEAREST), a);
}

TEST(MultiMonTest, WindowsGoByTheirFrame) {
  DesktopScope scope(Config(kSideBySide, Edge::Bottom));
  const std::vector<Seen> seen = Enumerate();
  const HMONITOR a = seen[0].Handle, b = seen[1].Handle;
  auto* form = new TForm(nullptr);
  form->SetBounds(900, 100, 300, 200);  // 124 pixels wide on the primary display, 176 on the second
  EXPECT_EQ(MonitorFromWindow(form->Handle(), MONITOR_DEFAULTTONULL), b);
  form->SetBounds(3000, 100, 300, 200);
  EXPECT_EQ(MonitorFromWindow(form->Handle(), MONITOR_DEFAULTTONULL), 0u);
  EXPECT_EQ(MonitorFromWindow(form->Handle(), MONITOR_DEFAULTTOPRIMARY), a);
  EXPECT_EQ(MonitorFromWindow(form->Handle(), MONITOR_DEFAULTTONEAREST), b);
  form->Free();

  EXPECT_EQ(MonitorFromWindow(0, MONITOR_DEFAULTTONULL), 0u) << "no window";
  EXPECT_EQ(MonitorFromWindow(0, MONITOR_DEFAULTTOPRIMARY), a);
  EXPECT_EQ(MonitorFromWindow(0, MONITOR_DEFAULTTONEAREST), a);
}

TEST(MultiMonTest, EnumerationClipsAndStops) {
  DesktopScope scope(Config(kSideBySide, Edge::Bottom));
  const TRect clip{1000, 100, 1100, 200};
  const std::vector<Seen> clipped = Enumerate(&clip);
  ASSERT_EQ(clipped.size(), 2u);
  EXPECT_EQ(clipped[0].Rect, (TRect{1000, 100, 1024, 200}));
  EXPECT_EQ(clipped[1].Rect, (TRect{1024, 100, 1100, 200}));
  const TRect onSecond{1500, 800, 1600, 900};
  ASSERT_EQ(Enumerate(&onSecond).size(), 1u);

  std::vector<Seen> onScreen;
  HDC screen = GetDC(0);
  EXPECT_TRUE(EnumDisplayMonitors(screen, &clip, &Collect, reinterpret_cast<intptr_t>(&onScreen)));
  ReleaseDC(0, screen);
  ASSERT_EQ(onScreen.size(), 2u) << "the screen's context covers every display";
  EXPECT_EQ(onScreen[1].Rect, clipped[1].Rect);

  int calls = 0;
  auto first = [](HMONITOR, HDC, TRect*, intptr_t data) {
    ++*reinterpret_cast<int*>(data);
    return false;
  };
  EXPECT_TRUE(EnumDisplayMonitors(nullptr, nullptr, first, reinterpret_cast<intptr_t>(&calls)));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(EnumDisplayMonitors(nullptr, nullptr, nullptr, 0));
}

TEST(MultiMonTest, HandlesLastAsLongAsTheirDisplay) {
  DesktopScope scope(Config(kSideBySide, Edge::Bottom));
  const std::vector<Seen> before = Enumerate();
  EXPECT_NE(before[0].Handle, before[1].Handle);

  scope.Desktop().SetDisplays({{0, 0, 1024, 768}, {1024, 0, 1824, 600}});
  const std::vector<Seen> after = Enumerate();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0].Handle, before[0].Handle) << "the unchanged display keeps its handle";
  EXPECT_NE(after[1].Handle, before[1].Handle);
  MONITORINFO info;
  info.rcMonitor = {1, 2, 3, 4};
  EXPECT_FALSE(GetMonitorInfo(before[1].Handle, &info)) << "the changed display's old handle is gone";
  EXPECT_EQ(info.rcMonitor, (TRect{1, 2, 3, 4}));
  EXPECT_FALSE(GetMonitorInfo(0, &info));
  EXPECT_FALSE(GetMonitorInfo(after[0].Handle, static_cast<MONITORINFO*>(nullptr)));

  scope.Desktop().SetDisplays({{0, 0, 1024, 768}, {0, 0, 1024, 768}});
  EXPECT_EQ(Enumerate().size(), 1u) << "mirrored displays are one monitor";
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
}

}  // namespace
