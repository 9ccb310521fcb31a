// A deterministic desktop for tests and for rendering to files: configurable displays and taskbar,
// a virtual clock, one queue of scripted input and clock steps, window framebuffers composited into
// snapshots, and records of the sounds played and the URLs opened. Nothing in it ever sleeps.
#pragma once

#include <atomic>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <utility>
#include <vector>

#include "backend.h"

namespace vcl::backend {

// Where the taskbar sits: along one edge of a display (an index into the displays; the primary
// when that display is gone), Thickness pixels across while shown. An auto-hidden taskbar leaves
// its strip on the screen and in the work area.
struct TaskbarLayout {
  bool Present = true;
  Edge Side = Edge::Bottom;
  int Thickness = 30;
  bool AutoHide = false;
  bool AlwaysOnTop = true;
  int Display = 0;
};

struct HeadlessConfig {
  std::vector<Rect> Displays = {{0, 0, 1024, 768}};  // the first is the primary and starts at (0, 0)
  TaskbarLayout Taskbar;
  bool LayeredSupported = true;
  raster::Pixel Background = raster::RgbToPixel(0x808000);  // the classic teal desktop
};

// Everything the desktop knows about one native window.
struct HeadlessWindow {
  WindowId Id = 0;
  Rect Bounds;  // outer frame, desktop coordinates
  std::string Title;
  bool Borderless = false;
  bool Topmost = false;
  bool Visible = false;  // windows start hidden
  std::optional<raster::Region> Shape;  // window coordinates; none: the whole window
  bool UseAlpha = false;
  uint8_t Alpha = 255;
  bool UseKey = false;
  raster::Pixel Key = 0;
  raster::Surface Presented;  // a copy of the last surface presented
};

class HeadlessDesktop : public Desktop {
 public:
  // Configuration errors raise EInvalidOperation: no display, an empty display, a primary display
  // that does not start at (0, 0), a coordinate beyond 2^24, a negative taskbar thickness or a
  // negative taskbar display.
  explicit HeadlessDesktop(HeadlessConfig config = {});

  // Run-time configuration. A change of the displays or the taskbar queues a DisplayChange event;
  // bad values raise as in the constructor and change nothing.
  void SetDisplays(std::vector<Rect> displays);
  void SetTaskbar(const TaskbarLayout& layout);
  // Switching layered windows off also drops the layered attributes of every window.
  void SetLayeredSupported(bool supported);
  void SetBackground(raster::Pixel colour);

  // The script: input and clock steps, consumed in order by NextEvent. A button or wheel event at a point
  // other than the cursor's is preceded by a move there, as a real pointer moves before it presses.
  // Points are confined to the bounding box of the displays when they are dequeued.
  void MoveMouse(Point p, uint32_t modifiers = 0);
  void MouseDown(Point p, MouseButton button = MouseButton::Left, uint32_t modifiers = 0);
  void MouseUp(Point p, MouseButton button = MouseButton::Left, uint32_t modifiers = 0);
  void Click(Point p, MouseButton button = MouseButton::Left, uint32_t modifiers = 0);
  // Turns the wheel by `notches` (negative: towards the user), 120 a notch: at the point, or
  // where the cursor is then.
  void Wheel(Point p, int notches, uint32_t modifiers = 0);
  void Wheel(int notches, uint32_t modifiers = 0);
  // Keyboard input goes to the window last brought to front while it is visible, else to the
  // frontmost visible window.
  void KeyDown(uint32_t key, uint32_t modifiers = 0);
  void KeyUp(uint32_t key, uint32_t modifiers = 0);
  void TypeChar(uint32_t codePoint, uint32_t modifiers = 0);
  void RequestClose(WindowId id);
  // Advances the virtual clock by ms when dequeued (never past the caller's deadline).
  void Wait(uint64_t ms);

  // Inspection. Unknown ids give nullptr.
  const HeadlessWindow* FindWindow(WindowId id) const;
  // Visible and hidden windows, frontmost first.
  std::vector<WindowId> ZOrder() const;
  // The window's outer rectangle as it appears on the desktop: the background, the taskbar and every
  // visible window in z-order (clipped to its shape, colour key and constant alpha applied), then the
  // overlay. Parts off every display are black. Raises EInvalidOperation for an unknown window and
  // EOutOfResources for a rectangle too large for a picture.
  raster::Surface Snapshot(WindowId id) const;
  // The bounding box of the displays, composited the same way.
  raster::Surface SnapshotScreen() const;
  // The rectangle SnapshotScreen covers; the overlay's (0, 0) is its top-left corner.
  Rect ScreenBounds() const;

  const std::vector<PlayedSound>& Sounds() const { return sounds_; }
  // How often PlayWave was asked to stop (an empty stream).
  size_t SoundStops() const { return soundStops_; }
  void ClearSounds();
  const std::vector<std::string>& OpenedUrls() const { return urls_; }
  void ClearUrls() { urls_.clear(); }

  // Desktop. Calls naming an unknown window do nothing, as calls with a stale handle fail quietly.
  std::vector<Display> Displays() override;
  Taskbar GetTaskbar() override;
  WindowId CreateWindow(const WindowParams& params) override;
  void DestroyWindow(WindowId id) override;
  void SetBounds(WindowId id, const Rect& outer) override;
  void SetVisible(WindowId id, bool visible) override;
  void SetTitle(WindowId id, const std::string& title) override;
  void SetTopmost(WindowId id, bool topmost) override;
  // The headless desktop draws no frames of its own: it shows the whole surface.
  void SetClientInset(WindowId, const Rect&) override {}
  void BringToFront(WindowId id) override;
  void SetShape(WindowId id, const raster::Region* shape) override;
  bool SetLayered(WindowId id, bool useAlpha, uint8_t alpha, bool useKey, raster::Pixel key) override;
  bool SupportsLayered() override { return config_.LayeredSupported; }
  // Raises EInvalidGraphic for a surface whose data does not match its size; nothing changes then.
  using Desktop::Present;
  void Present(WindowId id, const raster::Surface& surface, std::span<const Rect> changed) override;
  // Pixels of a 32-bit overlay with alpha 0 are transparent, all others opaque; an overlay without
  // alpha covers what it spans. Raises EInvalidGraphic as Present does.
  void PresentOverlay(const raster::Surface& overlay) override;
  uint64_t NowMs() override { return now_; }
  // Returns queued input first (Window: the topmost visible window whose shape takes the point, 0
  // over the taskbar or the bare desktop). A clock step stops at the deadline and stays queued with
  // what is left of it, so due timers fire in order at their exact times; a deadline reached by the
  // end of a step is due before the input after the step. An empty queue gives Deadline when the
  // deadline is not after now, else Empty without wait and Dry with it.
  WaitResult NextEvent(Event& event, bool wait, uint64_t deadlineMs) override;
  // Safe from any thread: the next NextEvent returns a Wake event.
  void Wake() override { wakePending_ = true; }
  Point CursorPos() override { return cursor_; }
  void SetCursorPos(Point p) override { cursor_ = Confined(p); }
  // Records the sound with the size of its samples; an empty stream counts as a stop, a stream that
  // cannot be played is ignored.
  void PlayWave(const std::string& name, const std::vector<uint8_t>& wave) override;
  void OpenUrl(const std::string& url) override { urls_.push_back(url); }
  void SetClipboardText(const std::string& text) override { clipboard_ = text; }
  std::string ClipboardText() override { return clipboard_; }

 private:
  struct ClockStep {
    uint64_t RemainingMs = 0;
  };
  // An event that takes the cursor's place when it is dequeued.
  struct AtCursor {
    Event Input;
  };
  using ScriptItem = std::variant<Event, ClockStep, AtCursor>;

  static void Validate(const HeadlessConfig& config);
  void Enqueue(Event event);
  HeadlessWindow* Find(WindowId id);
  void PlaceOnTop(WindowId id);
  // The index of the display the taskbar is on.
  size_t TaskbarDisplay() const;
  Taskbar CurrentTaskbar() const;
  // Visible windows bottom to top, with nullptr where the taskbar sits.
  std::vector<const HeadlessWindow*> Layers() const;
  WindowId WindowAt(Point p) const;
  WindowId KeyboardTarget() const;
 public:
  WindowId WindowAt(Point p) override { return std::as_const(*this).WindowAt(p); }
 private:
  Point Confined(Point p) const;
  void Deliver(Event& event);
  raster::Surface Compose(const Rect& area) const;
  void DrawWindow(raster::Surface& out, const Rect& area, const HeadlessWindow& window) const;
  void DrawOverlay(raster::Surface& out, const Rect& area) const;

  HeadlessConfig config_;
  std::map<WindowId, HeadlessWindow> windows_;
  std::vector<WindowId> stack_;  // bottom to top: normal windows, then topmost ones
  WindowId nextId_ = 1;
  WindowId keyboardWindow_ = 0;
  raster::Surface overlay_;
  std::deque<ScriptItem> script_;
  std::atomic<bool> wakePending_ = false;
  uint64_t now_ = 0;
  Point cursor_;
  std::vector<PlayedSound> sounds_;
  size_t soundStops_ = 0;
  std::vector<std::string> urls_;
  std::string clipboard_;
};

}  // namespace vcl::backend
