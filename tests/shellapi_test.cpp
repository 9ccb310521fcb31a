// The shell over the headless desktop: the taskbar's state and position for each edge, and
// ShellExecute opening URLs through the desktop while refusing everything else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DesktopScope.h"
#include "vcl/ShellAPI.h"

using namespace vcl;
using backend::Edge;
using backend::HeadlessConfig;
using backend::TaskbarLayout;
using test::DesktopScope;

namespace {

HeadlessConfig WithTaskbar(TaskbarLayout bar) {
  HeadlessConfig config;
  config.Displays = {{0, 0, 1024, 768}, {1024, 0, 2304, 1024}};
  config.Taskbar = bar;
  return config;
}

TaskbarLayout Bar(Edge side, int thickness, bool autoHide, bool onTop, int display = 0) {
  return {.Present = true, .Side = side, .Thickness = thickness, .AutoHide = autoHide, .AlwaysOnTop = onTop,
          .Display = display};
}

// The classic taskbar window: the panel where the desktop has it, reaching 2 pixels past the
// display's edges on three sides; auto-hidden, all but a 3-pixel strip slid past the edge.
TEST(ShellApiTest, TheTaskbarWindowAndItsPositionHaveTheClassicGeometryOnEachEdge) {
  struct Case {
    const char* Name;
    TaskbarLayout Bar;
    uint32_t Edge;
    TRect Rect;
    uintptr_t State;
  };
  const Case cases[] = {
      {"left", Bar(Edge::Left, 60, false, true), ABE_LEFT, {-2, -2, 60, 770}, ABS_ALWAYSONTOP},
      {"top", Bar(Edge::Top, 30, false, true), ABE_TOP, {-2, -2, 1026, 30}, ABS_ALWAYSONTOP},
      {"right", Bar(Edge::Right, 30, false, true), ABE_RIGHT, {994, -2, 1026, 770}, ABS_ALWAYSONTOP},
      {"bottom, not on top", Bar(Edge::Bottom, 30, false, false), ABE_BOTTOM, {-2, 738, 1026, 770}, 0},
      {"auto-hidden top", Bar(Edge::Top, 30, true, true), ABE_TOP, {-2, -29, 1026, 3},
       ABS_AUTOHIDE | ABS_ALWAYSONTOP},
      {"auto-hidden right", Bar(Edge::Right, 30, true, false), ABE_RIGHT, {1021, -2, 1053, 770}, ABS_AUTOHIDE},
      {"bottom of the second", Bar(Edge::Bottom, 40, false, true, 1), ABE_BOTTOM, {1022, 984, 2306, 1026},
       ABS_ALWAYSONTOP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    DesktopScope scope(WithTaskbar(c.Bar));
    APPBARDATA data;
    data.cbSize = 36;
    data.uEdge = 99;
    EXPECT_EQ(SHAppBarMessage(ABM_GETTASKBARPOS, &data), 1u);
    EXPECT_EQ(data.uEdge, c.Edge);
    EXPECT_EQ(data.rc, c.Rect);
    EXPECT_EQ(data.cbSize, 36u);
    EXPECT_EQ(SHAppBarMessage(ABM_GETSTATE, &data), c.State);
    EXPECT_EQ(SHAppBarMessage(ABM_GETSTATE, nullptr), c.State);

    const HWND window = FindWindow("Shell_TrayWnd", "");
    ASSERT_NE(window, 0u);
    TRect rect;
    ASSERT_TRUE(GetWindowRect(window, &rect));
    EXPECT_EQ(rect, c.Rect);
    EXPECT_EQ(uint32_t(GetWindowLong(window, GWL_EXSTYLE)) & WS_EX_TOPMOST, c.Bar.AlwaysOnTop ? WS_EX_TOPMOST : 0u);
  }
}

TEST(ShellApiTest, WithoutATaskbarNothingIsReported) {
  DesktopScope scope(WithTaskbar({.Present = false}));
  APPBARDATA data;
  data.uEdge = 99;
  data.rc = {1, 2, 3, 4};
  EXPECT_EQ(SHAppBarMessage(ABM_GETTASKBARPOS, &data), 0u);
  EXPECT_EQ(SHAppBarMessage(ABM_GETSTATE, &data), 0u);
  EXPECT_EQ(data.uEdge, 99u);
  EXPECT_EQ(data.rc, (TRect{1, 2, 3, 4}));
  EXPECT_EQ(FindWindow("Shell_TrayWnd", ""), 0u);
}

TEST(ShellApiTest, UnansweredMessagesAndMissingRecordsGiveZero) {
  DesktopScope scope;
  EXPECT_EQ(SHAppBarMessage(ABM_GETTASKBARPOS, nullptr), 0u);
  APPBARDATA data;
  EXPECT_EQ(SHAppBarMessage(0 /* ABM_NEW */, &data), 0u);
  EXPECT_EQ(SHAppBarMessage(1000, &data), 0u);
}

TEST(ShellApiTest, UrlsOpenAsOneValueThroughTheDesktop) {
  struct Case {
    const char* Verb;
    const char* File;
  };
  const Case cases[] = {
      {"open", "http://www.example.com/"},
      {"OPEN", "https://example.com/a b?x=1&y=$(id);`id`"},
      {nullptr, "mailto:someone@example.com"},
      {"", "HTTP://EXAMPLE.COM"},
      {"Open", "file:///tmp/readme.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    DesktopScope scope;
    EXPECT_GT(ShellExecute(0, c.Verb, c.File, "--ignored", "/", 1), 32);
    EXPECT_EQ(scope.Desktop().OpenedUrls(), std::vector<std::string>{c.File});
  }
}

TEST(ShellApiTest, AnythingButAUrlRunsNothing) {
  const std::string existing = std::string(VOG_SOURCE_DIR) + "/CMakeLists.txt";
  struct Case {
    const char* Verb;
    const char* File;
    intptr_t Result;
  };
  const Case cases[] = {
      {"open", nullptr, ERROR_FILE_NOT_FOUND},
      {"open", "", ERROR_FILE_NOT_FOUND},
      {"open", "ls -l", ERROR_FILE_NOT_FOUND},
      {"open", "/no/such/program; rm -rf /tmp/x", ERROR_FILE_NOT_FOUND},
      {"open", "C:\\Windows\\notepad.exe", ERROR_FILE_NOT_FOUND},
      {"open", existing.c_str(), SE_ERR_NOASSOC},
      {"print", "http://example.com/", SE_ERR_NOASSOC},
      {"runas", "/bin/sh", SE_ERR_NOASSOC},
      {"open", "javascript:alert(1)", SE_ERR_NOASSOC},
      {"open", "ftp://example.com/", SE_ERR_NOASSOC},
      {"open", "http:", SE_ERR_NOASSOC},
      {"open", "https://", SE_ERR_NOASSOC},
      {"open", "mailto:", SE_ERR_NOASSOC},
      {"open", "http://example.com/\nrm -rf ~", SE_ERR_NOASSOC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File ? c.File : "(null)");
    DesktopScope scope;
    EXPECT_EQ(ShellExecute(0, c.Verb, c.File, nullptr, nullptr, 1), c.Result);
    EXPECT_TRUE(scope.Desktop().OpenedUrls().empty());
  }
}

}  // namespace
