// The gallery on the real desktop: started on an X server of the test's own with the SDL
// backend, clicked through the X server, and compared with its headless rendering.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "raster/PngCodec.h"
#include "raster/Raster.h"
#include "support/PixelAssert.h"
#include "support/XServer.h"

extern char** environ;

using namespace vcl;
using namespace vcl::test;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

const std::string kGallery = std::string(VOG_BIN_DIR) + "/gallery";
// The gallery form: bsSingle frame (3 pixels, caption 18), client 520 x 420; the first
// button of the menu box (box at 372, 40; buttons from 5, 5).
constexpr int kFrameLeft = 3, kFrameTop = 21, kClientWidth = 520, kClientHeight = 420;
constexpr int kFilesX = 372 + 5 + 10, kFilesY = 40 + 5 + 10;
// Left out of the comparison: the marquee, which moves with the real clock, and the work
// area line, which tells the desktop's own work area.
constexpr raster::Rect kMarquee{100, 370, 350, 385};
constexpr raster::Rect kWorkArea{372, 296, 520, 312};

void Blank(raster::Surface& s, const raster::Rect& r) { raster::FillRect(s, r, 0xFF000000u); }

// The gallery running on the display, its standard output readable line by line.
class GalleryProcess {
 public:
  GalleryProcess(const std::string& display) {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> env = {"DISPLAY=" + display, "VOG_BACKEND=sdl", "SDL_AUDIODRIVER=dummy",
                                    "PATH=" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin")};
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind("ASAN_", 0) == 0 || std::string(*e).rfind("UBSAN_", 0) == 0) env.push_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = kGallery, flag = "--echo-events";
    char* argv[] = {program.data(), flag.data(), nullptr};
    if (posix_spawn(&FPid, argv[0], &actions, nullptr, argv, envp.data()) != 0) FPid = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    FOut = out[0];
  }
  ~GalleryProcess() {
    if (FPid) {
      kill(FPid, SIGTERM);
      waitpid(FPid, nullptr, 0);
    }
    if (FOut >= 0) close(FOut);
  }
  bool Running() const { return FPid != 0; }
  // Waits for a line of output; false when none came in time.
  bool WaitForLine(const std::string& line, std::chrono::milliseconds patience) {
    for (auto end = Clock::now() + patience; Clock::now() < end;) {
      pollfd p{FOut, POLLIN, 0};
      if (poll(&p, 1, 50) == 1) {
        char buffer[512];
        ssize_t n = read(FOut, buffer, sizeof buffer);
        if (n <= 0) return false;
        FText.append(buffer, size_t(n));
      }
      std::istringstream lines(FText);
      for (std::string l; std::getline(lines, l);)
        if (l == line) return true;
    }
    return false;
  }
  const std::string& Output() const { return FText; }

 private:
  pid_t FPid = 0;
  int FOut = -1;
  std::string FText;
};

// The window of a title, with its position on the screen.
bool FindWindow(const std::string& display, const std::string& title, int& x, int& y) {
  for (auto end = Clock::now() + std::chrono::seconds(10); Clock::now() < end;) {
    std::string id, geometry;
    if (RunProgram({"env", "DISPLAY=" + display, "xdotool", "search", "--onlyvisible", "--name", title}, &id) == 0 &&
        !id.empty()) {
      id = id.substr(0, id.find('\n'));
      RunProgram({"env", "DISPLAY=" + display, "xdotool", "getwindowgeometry", "--shell", id}, &geometry);
      std::istringstream lines(geometry);
      bool gotX = false, gotY = false;
      for (std::string l; std::getline(lines, l);) {
        if (l.rfind("X=", 0) == 0) x = std::stoi(l.substr(2)), gotX = true;
        if (l.rfind("Y=", 0) == 0) y = std::stoi(l.substr(2)), gotY = true;
      }
      if (gotX && gotY) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

TEST(GallerySmokeTest, AClickThroughTheXServerReachesAButtonAndTheWindowMatchesTheHeadlessPicture) {
  auto xvfb = FindProgram("Xvfb");
  if (!xvfb || !FindProgram("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
  auto server = Xvfb::Start(*xvfb, "1024x768x24");
  ASSERT_TRUE(server);
  auto x = XClient::Open(server->Display());
  ASSERT_TRUE(x);

  // The headless picture of the same form, after the same click.
  fs::path dir = fs::path(VOG_TEST_OUTPUT) / "gallery-smoke";
  fs::create_directories(dir);
  ASSERT_EQ(RunProgram({"env", "VOG_BACKEND=headless", kGallery, "--render", dir.string()}), 0);
  raster::Surface reference = raster::LoadPngFile((dir / "Gallery.png").string());

  GalleryProcess gallery(server->Display());
  ASSERT_TRUE(gallery.Running());
  int wx = 0, wy = 0;
  ASSERT_TRUE(FindWindow(server->Display(), "^Solvane gallery$", wx, wy)) << "the window did not appear";
  // Let the first paint reach the screen, then click the menu's first button.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  RunProgram({"env", "DISPLAY=" + server->Display(), "xdotool", "mousemove", std::to_string(wx + kFilesX),
              std::to_string(wy + kFilesY), "click", "1"});
  ASSERT_TRUE(gallery.WaitForLine("Menu.OnButtonClick Files", std::chrono::seconds(5))) << gallery.Output();

  // The client area on the screen against the client area of the headless picture.
  raster::Surface expected;
  raster::Allocate(expected, kClientWidth, kClientHeight, 32);
  for (int row = 0; row < kClientHeight; ++row)
    for (int col = 0; col < kClientWidth; ++col)
      expected.Row32(row)[col] = raster::GetPixel(reference, col + kFrameLeft, row + kFrameTop);
  Blank(expected, kMarquee);
  Blank(expected, kWorkArea);
  bool same = false;
  raster::Surface shot;
  for (auto end = Clock::now() + std::chrono::seconds(5); !same && Clock::now() < end;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    shot = x->ScreenImage(wx, wy, kClientWidth, kClientHeight);
    Blank(shot, kMarquee);
    Blank(shot, kWorkArea);
    same = bool(SurfacesEqual(shot, expected, 8));
  }
  EXPECT_TRUE(SurfacesEqual(shot, expected, 8));
}

}  // namespace
