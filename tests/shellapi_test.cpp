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

TEST(ShellApiTest, TaskbarPositionAndStateForEachEdge) {
  struct Case {
    TaskbarLayout Bar;
    uint32_t Edge;
    TRect Rect;
    uintptr_t State;
  };
  const Case cases[] = {
      {{true, Edge::Left, 62, 2, false, true}, ABE_LEFT, {-2, -2, 60, 770}, ABS_ALWAYSONTOP},
      {{true, Edge::Top, 30, 2, true, true}, ABE_TOP, {-2, -2, 1026, 28}, ABS_AUTOHIDE | ABS_ALWAYSONTOP},
      {{true, Edge::Right, 30, 0, true, false}, ABE_RIGHT, {994, 0, 1024, 768}, ABS_AUTOHIDE},
      {{true, Edge::Bottom, 30, 2, false, false}, ABE_BOTTOM, {-2, 740, 1026, 770}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "edge " << c.Edge);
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
  }
}

TEST(ShellApiTest, WithoutATaskbarNothingIsReported) {
  DesktopScope scope(WithTaskbar({false, Edge::Bottom, 30, 0, false, true}));
  APPBARDATA data;
  data.uEdge = 99;
  data.rc = {1, 2, 3, 4};
  EXPECT_EQ(SHAppBarMessage(ABM_GETTASKBARPOS, &data), 0u);
  EXPECT_EQ(SHAppBarMessage(ABM_GETSTATE, &data), 0u);
  EXPECT_EQ(data.uEdge, 99u);
  EXPECT_EQ(data.rc, (TRect{1, 2, 3, 4}));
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
