// vog-designer on the real desktop: started on an X server of the test's own with the SDL
// backend (no window manager), a class chosen on the palette and dragged out on the form by the
// mouse through the X server, then saved through File > Save's dialog by the keyboard.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/ToolRun.h"
#include "support/XServer.h"

extern char** environ;

using namespace vcl::test;
namespace fs = std::filesystem;

namespace {

// The platform's frame of a sizeable window: 4 pixels, the caption 18 more.
constexpr int kFrameLeft = 4, kFrameTop = 22;
// The Standard page's TLabel button, in the main window: the menu bar, the tabs, then the arrow
// and the menus' buttons before it, 31 pixels apart.
constexpr int kLabelButtonX = 117, kLabelButtonY = 81;

// vog-designer on the display, ended when the test ends.
class DesignerProcess {
 public:
  DesignerProcess(const std::string& display, const fs::path& config) {
    std::vector<std::string> env = {"DISPLAY=" + display, "VOG_BACKEND=sdl", "SDL_AUDIODRIVER=dummy",
                                    "XDG_CONFIG_HOME=" + config.string(),
                                    "PATH=" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin")};
    for (char** e = environ; *e; ++e)
      if (std::string(*e).starts_with("ASAN_") || std::string(*e).starts_with("UBSAN_")) env.push_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = std::string(VOG_BIN_DIR) + "/vog-designer";
    char* argv[] = {program.data(), nullptr};
    if (posix_spawn(&FPid, argv[0], nullptr, nullptr, argv, envp.data()) != 0) FPid = 0;
  }
  ~DesignerProcess() {
    if (!FPid) return;
    kill(FPid, SIGTERM);
    waitpid(FPid, nullptr, 0);
  }
  bool Running() const { return FPid != 0; }

 private:
  pid_t FPid = 0;
};

bool WaitForFile(const fs::path& file) {
  for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5); std::chrono::steady_clock::now() < end;) {
    if (fs::exists(file) && fs::file_size(file) > 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

TEST(DesignerSmokeTest, APaletteDropByTheMouseIsSavedThroughTheSaveDialog) {
  auto xvfb = FindProgram("Xvfb");
  if (!xvfb || !FindProgram("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
  auto server = Xvfb::Start(*xvfb, "1024x768x24");
  ASSERT_TRUE(server);
  const fs::path dir = FreshTestFolder("designer-smoke");
  // The main window where the settings keep it.
  fs::create_directories(dir / "config/Software/Solvane");
  std::ofstream(dir / "config/Software/Solvane/Designer.ini") << "[Main Window]\nLeft=8\nTop=6\nWidth=760\nHeight=124\n";
  DesignerProcess designer(server->Display(), dir / "config");
  ASSERT_TRUE(designer.Running());
  int mx = 0, my = 0, fx = 0, fy = 0;
  ASSERT_TRUE(FindWindow(server->Display(), "^vog-designer - Form1 - Untitled$", mx, my));
  EXPECT_EQ(mx, 8);
  EXPECT_EQ(my, 6);
  ASSERT_TRUE(FindWindow(server->Display(), "^Form1$", fx, fy));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the first paint
  const std::string display = "DISPLAY=" + server->Display();
  auto xdotool = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"env", display, "xdotool"});
    return RunProgram(args);
  };
  xdotool({"mousemove", std::to_string(mx + kLabelButtonX), std::to_string(my + kLabelButtonY), "click", "1"});
  // Dragged from (40, 40) to (140, 70) of the form's client area.
  xdotool({"mousemove", std::to_string(fx + kFrameLeft + 40), std::to_string(fy + kFrameTop + 40), "mousedown", "1",
           "mousemove", std::to_string(fx + kFrameLeft + 90), std::to_string(fy + kFrameTop + 55), "mousemove",
           std::to_string(fx + kFrameLeft + 140), std::to_string(fy + kFrameTop + 70), "mouseup", "1"});
  ASSERT_TRUE(FindWindow(server->Display(), "^vog-designer - Form1 - Untitled \\*$", mx, my)) << "no drop";
  // The main window takes the keyboard once clicked (beside the palette's buttons); Ctrl+S asks
  // for a name, the form having none yet.
  xdotool({"mousemove", std::to_string(mx + 700), std::to_string(my + 80), "click", "1", "key", "ctrl+s"});
  int sx = 0, sy = 0;
  ASSERT_TRUE(FindWindow(server->Display(), "^Save As$", sx, sy));
  const fs::path saved = dir / "dropped.dfm";
  xdotool({"type", "--delay", "20", saved.string()});
  xdotool({"key", "Return"});
  ASSERT_TRUE(WaitForFile(saved));
  EXPECT_TRUE(FindWindow(server->Display(), "^vog-designer - Form1 - dropped.dfm$", mx, my));
  const std::string text = ReadText(saved);
  EXPECT_NE(text.find("  object Label1: TLabel\n    Left = 40\n    Top = 40\n    Width = 100\n    Height = 30\n"),
            std::string::npos)
      << text;
}

}  // namespace
