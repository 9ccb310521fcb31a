// The gallery on the real desktop: started on an X server of the test's own with the SDL
// backend (no window manager), clicked and typed at through the X server, and compared with its
// headless rendering; and where there is no usable display, the pictures it renders instead.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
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
// button of the menu box (box at 372, 40; buttons from 5, 5), in the window.
constexpr int kFrameLeft = 3, kFrameTop = 21;
constexpr int kFilesX = kFrameLeft + 372 + 5 + 10, kFilesY = kFrameTop + 40 + 5 + 10;
// Left out of the comparison, in the window: the marquee, which moves with the real clock, and
// the work area line, which tells the desktop's own work area.
constexpr raster::Rect kMarquee{kFrameLeft + 100, kFrameTop + 370, kFrameLeft + 350, kFrameTop + 385};
constexpr raster::Rect kWorkArea{kFrameLeft + 372, kFrameTop + 296, kFrameLeft + 520, kFrameTop + 312};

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

// Waits until the screen shows a picture at (x, y), but for the parts blanked out of it.
::testing::AssertionResult ScreenShows(XClient& x, int left, int top, const raster::Surface& expected,
                                       std::initializer_list<raster::Rect> blanked = {}) {
  raster::Surface shot;
  for (auto end = Clock::now() + std::chrono::seconds(5); Clock::now() < end;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    shot = x.ScreenImage(left, top, expected.Width, expected.Height);
    for (const raster::Rect& r : blanked) Blank(shot, r);
    if (SurfacesEqual(shot, expected, 8)) break;
  }
  return SurfacesEqual(shot, expected, 8);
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

  // The window on the screen, with the platform's own frame, against the headless picture.
  Blank(reference, kMarquee);
  Blank(reference, kWorkArea);
  EXPECT_TRUE(ScreenShows(*x, wx, wy, reference, {kMarquee, kWorkArea}));

  // The about box opens with Alt+A, framed as on the headless desktop, and closes with Esc; the
  // keyboard then still reaches the gallery: Alt+O clicks Open.
  const std::string display = "DISPLAY=" + server->Display();
  RunProgram({"env", display, "xdotool", "key", "alt+a"});
  int ax = 0, ay = 0;
  ASSERT_TRUE(FindWindow(server->Display(), "^Solvane Control Pack$", ax, ay)) << gallery.Output();
  EXPECT_TRUE(ScreenShows(*x, ax, ay, raster::LoadPngFile((dir / "frmvogAbout.png").string())));
  RunProgram({"env", display, "xdotool", "key", "Escape"});
  ASSERT_TRUE(gallery.WaitForLine("About closed", std::chrono::seconds(5))) << gallery.Output();
  RunProgram({"env", display, "xdotool", "key", "alt+o"});
  EXPECT_TRUE(gallery.WaitForLine("Open.OnClick", std::chrono::seconds(5))) << gallery.Output();

  // The standard controls open with Alt+T, the focus in the name edit; F1 chooses Help > About
  // from the main menu; Esc closes the about box, then the form through its Cancel button.
  RunProgram({"env", display, "xdotool", "key", "alt+t"});
  int sx = 0, sy = 0;
  ASSERT_TRUE(FindWindow(server->Display(), "^Standard controls$", sx, sy)) << gallery.Output();
  RunProgram({"env", display, "xdotool", "type", "--delay", "50", "Ada"});
  EXPECT_TRUE(gallery.WaitForLine("NameEdit.OnChange Ada", std::chrono::seconds(5))) << gallery.Output();
  RunProgram({"env", display, "xdotool", "key", "F1"});
  ASSERT_TRUE(FindWindow(server->Display(), "^Solvane Control Pack$", ax, ay)) << gallery.Output();
  RunProgram({"env", display, "xdotool", "key", "Escape"});
  ASSERT_TRUE(gallery.WaitForLine("About closed", std::chrono::seconds(5))) << gallery.Output();
  RunProgram({"env", display, "xdotool", "key", "Escape"});
  EXPECT_TRUE(gallery.WaitForLine("Standard controls closed: Cancel", std::chrono::seconds(5))) << gallery.Output();

  // Over one flat button, over the next, out of the window: each button the pointer entered hears
  // it leave.
  for (const int x : {kFrameLeft + 145, kFrameLeft + 248})
    RunProgram({"env", display, "xdotool", "mousemove", std::to_string(wx + x), std::to_string(wy + kFrameTop + 110),
                "sleep", "0.2"});
  RunProgram({"env", display, "xdotool", "mousemove", "1000", "750"});
  for (const char* line :
       {"Flat.OnMouseEnter", "Flat.OnMouseLeave", "FocusFrame.OnMouseEnter", "FocusFrame.OnMouseLeave"})
    EXPECT_TRUE(gallery.WaitForLine(line, std::chrono::seconds(5))) << line << " in\n" << gallery.Output();
}

// The standard controls rendered after a name was typed on the headless desktop: the keys reach
// the focused edit, whose change the status bar shows and the gallery prints.
TEST(GalleryRenderTest, TheStandardControlsRenderWithTheTypedNameReportedAsEvents) {
  const fs::path dir = fs::path(VOG_TEST_OUTPUT) / "gallery-standard";
  fs::remove_all(dir);
  std::string output;
  ASSERT_EQ(RunProgram({"env", "VOG_BACKEND=headless", kGallery, "--render", dir.string(), "--echo-events"}, &output),
            0);
  EXPECT_NE(output.find("NameEdit.OnChange A\nNameEdit.OnChange Ad\nNameEdit.OnChange Ada\n"), std::string::npos)
      << output;
  EXPECT_NE(output.find((dir / "StandardControls.png").string()), std::string::npos) << output;
  raster::Surface picture = raster::LoadPngFile((dir / "StandardControls.png").string());
  EXPECT_GT(picture.Width, 500);
  EXPECT_GT(picture.Height, 350);
}

// The gallery run in a folder of its own with an environment of the test's making (a session bus
// that is not there, so that libdbus starts none); standard error joins standard output.
int RunGallery(const fs::path& folder, const std::vector<std::string>& environment, std::string& output) {
  const std::string path = "PATH=" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin");
  std::vector<std::string> args = {"env", "-i", "-C", folder.string(), path, "XDG_RUNTIME_DIR=" + folder.string(),
                                   "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (folder / "no-bus").string()};
  args.insert(args.end(), environment.begin(), environment.end());
  args.insert(args.end(), {"sh", "-c", "exec \"$0\" 2>&1", kGallery});
  return RunProgram(args, &output);
}

TEST(GalleryFallbackTest, OnTheHeadlessDesktopItRendersItsPicturesAndPrintsTheirAbsolutePaths) {
  const fs::path root = fs::path(VOG_TEST_OUTPUT) / "gallery-fallback";
  fs::remove_all(root);
  struct Case {
    const char* Name;
    std::vector<std::string> Environment;
  };
  const Case cases[] = {{"no-display", {}},
                        {"absent-display", {"DISPLAY=:65000"}},
                        {"headless-asked", {"DISPLAY=:65000", "VOG_BACKEND=headless"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const fs::path folder = root / c.Name;
    fs::create_directories(folder);
    std::string output;
    ASSERT_EQ(RunGallery(folder, c.Environment, output), 0) << output;
    std::vector<std::string> pictures;
    std::istringstream lines(output);
    for (std::string l; std::getline(lines, l);)
      if (l.ends_with(".png")) pictures.push_back(l);
    ASSERT_EQ(pictures.size(), 3u) << output;
    for (const std::string& picture : pictures) {
      EXPECT_TRUE(fs::path(picture).is_absolute()) << picture;
      EXPECT_EQ(fs::path(picture).parent_path(), folder / "gallery-output");
      EXPECT_GT(fs::file_size(picture), 0u) << picture;
    }
  }

  // Neither a window nor pictures: a file stands where the pictures' folder would go.
  const fs::path blocked = root / "blocked";
  fs::create_directories(blocked);
  std::ofstream(blocked / "gallery-output") << "not a folder";
  std::string output;
  EXPECT_NE(RunGallery(blocked, {}, output), 0);
  EXPECT_NE(output.find("no display"), std::string::npos) << output;
  EXPECT_NE(output.find((blocked / "gallery-output").string()), std::string::npos) << output;
}

}  // namespace
