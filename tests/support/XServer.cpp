#include "support/XServer.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <thread>

// Xlib last: its macros (None, Expose...) would rewrite the names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace vcl::test {

namespace fs = std::filesystem;

std::optional<fs::path> FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const fs::path candidate = fs::path(dir) / name;
    if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

// Runs a program to its end with stdout into `output` (when given) and stderr discarded.
int RunProgram(const std::vector<std::string>& args, std::string* output) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
    if (output) output->append(buffer, size_t(n));
  close(out[0]);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::unique_ptr<Xvfb> Xvfb::Start(const fs::path& program, const std::string& screen) {
  int ready[2];
  if (pipe(ready) != 0) return nullptr;
  const std::string fd = std::to_string(ready[1]);
  std::vector<std::string> args = {program.string(), "-displayfd", fd, "-screen", "0", screen,
                                   "-nolisten", "tcp", "-br"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, ready[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(ready[1]);
  std::string number;
  pollfd wait{ready[0], POLLIN, 0};
  char c = 0;
  while (spawned == 0 && poll(&wait, 1, 5000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
  close(ready[0]);
  if (spawned != 0) return nullptr;
  auto server = std::unique_ptr<Xvfb>(new Xvfb(pid));
  if (number.empty()) return nullptr;
  server->FDisplay = ":" + number;
  return server;
}

Xvfb::~Xvfb() {
  kill(FPid, SIGTERM);
  waitpid(FPid, nullptr, 0);
}

struct XClient::Impl {
  template <typename F>
  F Load(const char* name) {
    return reinterpret_cast<F>(dlsym(lib, name));
  }
  explicit Impl(void* library) : lib(library) {}
  ::Window Root() { return defaultRootWindow(display); }
  ::Atom Intern(const char* name) { return internAtom(display, name, 0); }

  void* lib;
  ::Display* display = nullptr;
  ::Window selectionWindow = 0;
  decltype(&XOpenDisplay) openDisplay = Load<decltype(&XOpenDisplay)>("XOpenDisplay");
  decltype(&XCloseDisplay) closeDisplay = Load<decltype(&XCloseDisplay)>("XCloseDisplay");
  decltype(&XDefaultRootWindow) defaultRootWindow = Load<decltype(&XDefaultRootWindow)>("XDefaultRootWindow");
  decltype(&XInternAtom) internAtom = Load<decltype(&XInternAtom)>("XInternAtom");
  decltype(&XGetImage) getImage = Load<decltype(&XGetImage)>("XGetImage");
  decltype(&XCreateSimpleWindow) createWindow = Load<decltype(&XCreateSimpleWindow)>("XCreateSimpleWindow");
  decltype(&XSetSelectionOwner) setSelectionOwner = Load<decltype(&XSetSelectionOwner)>("XSetSelectionOwner");
  decltype(&XChangeProperty) changeProperty = Load<decltype(&XChangeProperty)>("XChangeProperty");
  decltype(&XDeleteProperty) deleteProperty = Load<decltype(&XDeleteProperty)>("XDeleteProperty");
  decltype(&XSendEvent) sendEvent = Load<decltype(&XSendEvent)>("XSendEvent");
  decltype(&XSync) sync = Load<decltype(&XSync)>("XSync");
};

std::unique_ptr<XClient> XClient::Open(const std::string& display) {
  void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
  if (!lib) return nullptr;
  auto impl = std::make_unique<Impl>(lib);
  impl->display = impl->openDisplay(display.c_str());
  if (!impl->display) return nullptr;
  return std::unique_ptr<XClient>(new XClient(std::move(impl)));
}

XClient::XClient(std::unique_ptr<Impl> impl) : FImpl(std::move(impl)) {}

XClient::~XClient() {
  if (FImpl->display) FImpl->closeDisplay(FImpl->display);
}

raster::Surface XClient::ScreenImage(int x, int y, int width, int height) {
  raster::Surface out;
  raster::Allocate(out, width, height, 32);
  XImage* image = FImpl->getImage(FImpl->display, FImpl->Root(), x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
  if (!image) return out;
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col)
      out.Row32(row)[col] = 0xFF000000u | uint32_t(XGetPixel(image, col, row) & 0xFFFFFF);
  XDestroyImage(image);
  return out;
}

raster::Pixel XClient::ScreenPixel(int x, int y) { return raster::GetPixel(ScreenImage(x, y, 1, 1), 0, 0); }

void XClient::ClaimCompositorSelection(bool claim) {
  Impl& x = *FImpl;
  if (!x.selectionWindow) x.selectionWindow = x.createWindow(x.display, x.Root(), 0, 0, 1, 1, 0, 0, 0);
  x.setSelectionOwner(x.display, x.Intern("_NET_WM_CM_S0"), claim ? x.selectionWindow : 0, CurrentTime);
  x.sync(x.display, 0);
}

void XClient::SetWorkArea(int left, int top, int width, int height) {
  Impl& x = *FImpl;
  const long values[] = {left, top, width, height};
  x.changeProperty(x.display, x.Root(), x.Intern("_NET_WORKAREA"), XA_CARDINAL, 32, PropModeReplace,
                   reinterpret_cast<const unsigned char*>(values), 4);
  x.sync(x.display, 0);
}

void XClient::ClearWorkArea() {
  Impl& x = *FImpl;
  x.deleteProperty(x.display, x.Root(), x.Intern("_NET_WORKAREA"));
  x.sync(x.display, 0);
}

void XClient::RequestClose(unsigned long window) {
  Impl& x = *FImpl;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = x.Intern("WM_PROTOCOLS");
  e.xclient.format = 32;
  e.xclient.data.l[0] = long(x.Intern("WM_DELETE_WINDOW"));
  e.xclient.data.l[1] = CurrentTime;
  x.sendEvent(x.display, window, 0, NoEventMask, &e);
  x.sync(x.display, 0);
}

bool FindWindow(const std::string& display, const std::string& title, int& x, int& y) {
  using Clock = std::chrono::steady_clock;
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

}  // namespace vcl::test
