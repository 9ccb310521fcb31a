// The README's code: every C++ sample in it is a file the build compiles (or a part of one),
// and the samples do what the README says they do when they run; and its first command's setup
// for a user who is not root.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

#include "support/DesktopFixture.h"
#include "support/PixelAssert.h"
#include "support/XServer.h"

// The README's example program, with its main renamed so that the test drives its form.
#define main HelloMain
#include "../examples/hello/main.cpp"
#undef main

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

// The text with the indentation of each line taken off, so that a sample matches where it stands
// indented in a function.
std::string Unindented(const std::string& text) {
  std::istringstream lines(text);
  std::string out;
  for (std::string line; std::getline(lines, line);) out += line.substr(std::min(line.find_first_not_of(' '), line.size())) + "\n";
  return out;
}

struct Sample {
  std::string File;  // the source that holds it, relative to the project
  std::string Code;
  int Line = 0;      // of its opening fence in the README
};

// Each ```cpp block of the README with the file the comment line above it names.
std::vector<Sample> ReadmeSamples() {
  std::istringstream readme(ReadText(fs::path(VOG_SOURCE_DIR) / "README.md"));
  std::vector<Sample> samples;
  std::string previous, line;
  const std::string marker = "<!-- sample: ";
  for (int number = 1; std::getline(readme, line); ++number) {
    if (line == "```cpp") {
      Sample sample{previous.rfind(marker, 0) == 0 ? previous.substr(marker.size(), previous.find(" -->") - marker.size())
                                                   : std::string(),
                    "", number};
      while (std::getline(readme, line) && line != "```") {
        ++number;
        sample.Code += line + "\n";
      }
      ++number;
      samples.push_back(sample);
    }
    previous = line;
  }
  return samples;
}

TEST(ReadmeTest, EverySampleIsPartOfASourceThatIsBuilt) {
  std::vector<Sample> samples = ReadmeSamples();
  ASSERT_GE(samples.size(), 2u);
  for (const Sample& sample : samples) {
    SCOPED_TRACE("README line " + std::to_string(sample.Line));
    ASSERT_FALSE(sample.File.empty()) << "no <!-- sample: FILE --> line above the block";
    std::string source = ReadText(fs::path(VOG_SOURCE_DIR) / sample.File);
    EXPECT_NE(Unindented(source).find(Unindented(sample.Code)), std::string::npos) << sample.File << " does not hold\n" << sample.Code;
  }
}

TEST(ReadmeTest, AFormFileReadsAndWritesBackAsText) {
  const fs::path dir = fs::path(VOG_TEST_OUTPUT) / "readme";
  fs::create_directories(dir);
  std::ofstream(dir / "Main.dfm") << "object Main: TForm\n  Caption = 'Main form'\n  Tag = 3\nend\n";
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  // The README's lines, as they stand there.
  TComponent* form = ReadComponentFile("Main.dfm");  // classes by name, events by published method
  std::string text = ComponentToText(form);         // only values that differ from the defaults
  fs::current_path(before);
  EXPECT_NE(text.find("object Main: TForm"), std::string::npos) << text;
  EXPECT_NE(text.find("Caption = 'Main form'"), std::string::npos) << text;
  EXPECT_NE(text.find("Tag = 3"), std::string::npos) << text;
  form->Free();
}

class HelloTest : public vcl::test::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    Form = new TMainForm(nullptr);
    Form->Show();
    Application->ProcessMessages();
    for (int i = 0; i < Form->ComponentCount(); ++i) {
      if (auto* label = dynamic_cast<TLabel*>(Form->Components(i))) Status = label;
      if (auto* box = dynamic_cast<TvogButtonBox*>(Form->Components(i))) Menu = box;
    }
    ASSERT_TRUE(Status && Menu);
  }
  void TearDown() override {
    Form->Free();
    DesktopTest::TearDown();
  }

  TMainForm* Form = nullptr;
  TLabel* Status = nullptr;
  TvogButtonBox* Menu = nullptr;
};

// A press anywhere on a box button of the example, glyph or not, clicks it.
TEST_F(HelloTest, TheMenuTakesClicksAnywhereOnItsButtons) {
  TvogButtonItem* file = Menu->Buttons()->GetItem(0);
  TvogButton* button = file->Button();
  for (vcl::TPoint p : {vcl::TPoint{2, 2}, vcl::TPoint{button->Width() / 2, button->Height() / 2},
                        vcl::TPoint{button->Width() - 2, button->Height() - 2}}) {
    SCOPED_TRACE(std::to_string(p.X) + ", " + std::to_string(p.Y));
    Status->SetCaption("");
    Click(button, p.X, p.Y);
    EXPECT_EQ(Status->Caption(), "File clicked");
    Wait(1000);  // the branch opens or closes
  }
  // The first click opened the branch, the second closed it, the third opened it again.
  TvogButton* open = file->Buttons()->GetItem(0)->Button();
  ASSERT_TRUE(open->Visible());
  Click(open, open->Width() / 2, open->Height() / 2);
  EXPECT_EQ(Status->Caption(), "Open clicked");
}

// The part of a picture in a rectangle.
raster::Surface Part(const raster::Surface& picture, int left, int top, int width, int height) {
  raster::Surface part;
  part.Width = width;
  part.Height = height;
  part.Stride = raster::Surface::StrideFor(width, 32);
  part.Data.resize(size_t(part.Stride) * height);
  for (int y = 0; y < height; ++y)
    std::copy_n(picture.Row32(top + y) + left, width, part.Row32(y));
  return part;
}

// The built example on an X server of the test's own, without a window manager: a click on File
// through the server shows "File clicked" in its status line, as on the headless desktop.
TEST_F(HelloTest, OnAnXServerAClickOnFileShowsFileClicked) {
  auto xvfb = vcl::test::FindProgram("Xvfb");
  if (!xvfb || !vcl::test::FindProgram("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
  // Where File and the status line are in the client area, and the status line after the click.
  TvogButton* file = Menu->Buttons()->GetItem(0)->Button();
  const vcl::TPoint client = Form->ClientToScreen({0, 0});
  const vcl::TPoint press = file->ClientToScreen({file->Width() / 2, file->Height() / 2});
  Click(file, file->Width() / 2, file->Height() / 2);
  ASSERT_EQ(Status->Caption(), "File clicked");
  const raster::Surface expected = Part(Snapshot(Form), client.X - Form->Left() + Status->Left(),
                                        client.Y - Form->Top() + Status->Top(), Status->Width(), Status->Height());

  auto server = vcl::test::Xvfb::Start(*xvfb, "1024x768x24");
  ASSERT_TRUE(server);
  auto x = vcl::test::XClient::Open(server->Display());
  ASSERT_TRUE(x);
  const std::string display = "DISPLAY=" + server->Display();
  std::string program = std::string(VOG_BIN_DIR) + "/hello";
  std::vector<std::string> args = {"env", display, "VOG_BACKEND=sdl", "SDL_AUDIODRIVER=dummy", program};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawnp(&pid, "env", nullptr, nullptr, argv.data(), environ), 0);
  struct Ender {
    pid_t Pid;
    ~Ender() {
      kill(Pid, SIGTERM);
      waitpid(Pid, nullptr, 0);
    }
  } ender{pid};

  // The window's frame, if it has one, is as wide on the left, right and bottom.
  std::string geometry;
  ASSERT_EQ(vcl::test::RunProgram({"env", display, "timeout", "10", "xdotool", "search", "--sync", "--onlyvisible",
                                   "--name", "^Hello$", "getwindowgeometry", "--shell"},
                                  &geometry),
            0);
  std::map<std::string, int> window;
  std::istringstream lines(geometry);
  for (std::string line; std::getline(lines, line);)
    if (size_t equals = line.find('='); equals != std::string::npos && line.rfind("WINDOW", 0) != 0)
      window[line.substr(0, equals)] = std::stoi(line.substr(equals + 1));
  const int border = (window["WIDTH"] - Form->ClientWidth()) / 2;
  const int left = window["X"] + border, top = window["Y"] + window["HEIGHT"] - Form->ClientHeight() - border;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the first paint reaches the screen
  vcl::test::RunProgram({"env", display, "xdotool", "mousemove", std::to_string(left + press.X - client.X),
                         std::to_string(top + press.Y - client.Y), "click", "1"});
  raster::Surface shown;
  for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5); std::chrono::steady_clock::now() < end;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    shown = x->ScreenImage(left + Status->Left(), top + Status->Top(), Status->Width(), Status->Height());
    if (vcl::test::SurfacesEqual(shown, expected, 8)) break;
  }
  EXPECT_TRUE(vcl::test::SurfacesEqual(shown, expected, 8));
}

// The setup as a user who is not root: nothing to do needs no root and says nothing; a package
// missing is installed through sudo, or without sudo gives the line to run as root, and the run
// fails. The script and the user's tools (links, and a dpkg-query that knows the packages asked)
// lie in a folder of /tmp, which the user can reach wherever the build is.
TEST(FirstRunTest, SetupAsAUserWhoIsNotRootSaysWhatToRun) {
  if (geteuid() != 0 || !fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "needs root and setpriv to run the script as another user";
  char folder[] = "/tmp/vog-setup-XXXXXX";
  ASSERT_TRUE(mkdtemp(folder));
  const fs::path dir = folder;
  constexpr fs::perms kReachable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec;
  fs::create_directories(dir / "tools");
  for (const char* tool : {"grep", "id", "env"}) {
    std::string found = "/usr/bin/" + std::string(tool);
    fs::create_symlink(fs::exists(found) ? found : "/bin/" + std::string(tool), dir / "tools" / tool);
  }
  // Every package is installed but those whose name starts with "missing-".
  std::ofstream(dir / "tools" / "dpkg-query") << "#!/bin/sh\n"
                                               "for last; do :; done\n"
                                               "case \"$last\" in missing-*) exit 1;; esac\n"
                                               "printf 'install ok installed'\n";
  fs::copy_file(fs::path(VOG_SOURCE_DIR) / "scripts" / "setup.sh", dir / "setup.sh");
  for (const fs::path& path : {dir, dir / "tools", dir / "tools" / "dpkg-query", dir / "setup.sh"})
    fs::permissions(path, kReachable);
  auto setup = [&](const std::string& packages) {
    std::string command = "cd / && PATH='" + (dir / "tools").string() +
                          "' /usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups /bin/sh '" +
                          (dir / "setup.sh").string() + "' " + packages + " >'" + (dir / "out.txt").string() +
                          "' 2>&1";
    int status = std::system(command.c_str());
    return std::make_pair(WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(dir / "out.txt"));
  };
  EXPECT_EQ(setup(""), std::make_pair(0, std::string()));
  auto [status, output] = setup("missing-one missing-two");
  EXPECT_NE(status, 0);
  EXPECT_EQ(output,
            "setup.sh: these packages are missing: missing-one missing-two\n"
            "setup.sh: install them as root with: apt-get update && apt-get install -y -qq --no-install-recommends "
            "missing-one missing-two\n");
  // With sudo there (one that only says what it was asked), the script installs through it.
  std::ofstream(dir / "tools" / "sudo") << "#!/bin/sh\necho \"sudo $*\"\n";
  fs::permissions(dir / "tools" / "sudo", kReachable);
  EXPECT_EQ(setup("missing-one"),
            std::make_pair(0, std::string("sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq\n"
                                          "sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "
                                          "--no-install-recommends missing-one\n")));
  fs::remove_all(dir);
}

}  // namespace
