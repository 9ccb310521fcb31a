// The real desktop through SDL2: an SDL window per top-level window, framed by the window manager
// when bordered (by the platform's own frame when no window manager runs), shaped through the X
// SHAPE extension, blended only under a compositing manager; SDL's displays, input events and
// audio, and the desktop's URL opener.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend.h"
#include "backend/sdl/SdlPixels.h"

struct SDL_Window;
union SDL_Event;

namespace vcl::backend {

namespace sdl {
class Overlay;
class Session;
class Sound;
class X11Probe;
}  // namespace sdl

class SdlDesktop : public Desktop {
 public:
  // Starts SDL on the display of the environment ($DISPLAY, $WAYLAND_DISPLAY). Raises EOSError
  // when SDL cannot show windows there, EInvalidOperation while another SDL desktop runs.
  SdlDesktop();
  ~SdlDesktop() override;
  SdlDesktop(const SdlDesktop&) = delete;
  SdlDesktop& operator=(const SdlDesktop&) = delete;

  // Displays in SDL's order, the first the primary; work areas are SDL's usable bounds.
  std::vector<Display> Displays() override;
  // The panel the window manager's work area leaves out: the strip of the display edge it cuts most
  // (the first display wins a tie); none when it cuts none. A panel that hides itself publishes no
  // cut, or its strip, so it counts as shown.
  Taskbar GetTaskbar() override;

  // Windows. A bordered window is an SDL window of its client part, placed where the platform's
  // client area is, in the window manager's frame; made while no window manager runs, it is a
  // borderless SDL window of the whole outer frame, showing the frame the platform draws. A window
  // with a shape (a region, or a colour key) is an SDL shaped window of the whole outer frame, which
  // SDL never frames. Calls naming an unknown window do nothing. CreateWindow raises EOutOfResources
  // when SDL cannot make the window.
  WindowId CreateWindow(const WindowParams& params) override;
  void DestroyWindow(WindowId id) override;
  void SetBounds(WindowId id, const Rect& outer) override;
  void SetVisible(WindowId id, bool visible) override;
  void SetTitle(WindowId id, const std::string& title) override;
  void SetTopmost(WindowId id, bool topmost) override;
  void SetClientInset(WindowId id, const Rect& inset) override;
  // Raises the window and gives it the keyboard (through the window manager when one runs).
  void BringToFront(WindowId id) override;
  // Remakes the window as a shaped one (or back) when that changes; its id stays.
  void SetShape(WindowId id, const raster::Region* shape) override;
  // Constant alpha is the window's opacity; a colour key shapes the window to the pixels that are
  // not the key. Only while SupportsLayered.
  bool SetLayered(WindowId id, bool useAlpha, uint8_t alpha, bool useKey, raster::Pixel key) override;
  // A compositing manager runs on the X server.
  bool SupportsLayered() override;
  // Raises EInvalidGraphic for a surface whose data does not match its size.
  using Desktop::Present;
  void Present(WindowId id, const raster::Surface& surface, std::span<const Rect> changed) override;
  void PresentOverlay(const raster::Surface& overlay) override;

  uint64_t NowMs() override;
  // Mouse events carry desktop coordinates: the X server's own for windows it places as we say (no
  // window manager ran as they were made), elsewhere computed from the window's bounds as the
  // platform set them; Window is the window the server delivered to when the point lies in it,
  // otherwise WindowAt. When the pointer leaves a window, a move to where it went says so. Keys and
  // characters go to SDL's keyboard window, else to the window last brought to front; Backspace,
  // Tab, Return and Escape also type their control character. Without a window manager a press
  // gives its window the keyboard, a window shown without being brought to the front leaves it
  // where it was, and a hidden window that had it passes it to the topmost of ours that is shown,
  // as a window manager would. Exposed windows are shown again from SDL's framebuffer; Expose comes
  // only when that lost the pixels (a window made anew, a new size). The vertical wheel comes as
  // MouseWheel at the pointer, 120 a notch; the sideways wheel, extra buttons and keys without a
  // virtual key are dropped.
  WaitResult NextEvent(Event& event, bool wait, uint64_t deadlineMs) override;
  // Safe from any thread.
  void Wake() override;
  // From our own stacking (topmost windows above the others), respecting shapes and colour keys.
  WindowId WindowAt(Point p) override;
  // Where the events taken so far put the pointer: the last mouse event, or where the pointer went
  // when it left our windows. SDL's global mouse state can be stale for seconds under X.
  Point CursorPos() override;
  void SetCursorPos(Point p) override;

  void PlayWave(const std::string& name, const std::vector<uint8_t>& wave) override;
  // SDL_OpenURL: the desktop's opener (xdg-open) gets the URL as its one argument.
  void OpenUrl(const std::string& url) override;
  void SetClipboardText(const std::string& text) override;
  std::string ClipboardText() override;

 private:
  struct NativeWindow {
    SDL_Window* Sdl = nullptr;
    bool SdlShaped = false;  // made by SDL_CreateShapedWindow
    Rect Bounds;             // outer frame as the platform sees it
    Rect ClientInset;
    std::string Title;
    bool Borderless = false;
    // Made while no window manager ran: placed where we say, and framed by the platform's frame.
    bool Unmanaged = false;
    bool Topmost = false;
    bool Visible = false;
    std::optional<raster::Region> Shape;
    bool UseAlpha = false;
    uint8_t Alpha = 255;
    bool UseKey = false;
    raster::Pixel Key = 0;
    raster::Surface KeyedPixels;  // the last surface presented while the colour key is on
    sdl::Framebuffer Presented;   // what the SDL window's framebuffer was last given
  };

  NativeWindow* Find(WindowId id);
  WindowId Lookup(uint32_t sdlWindowId) const;
  // The desktop rectangle the SDL window covers: the whole frame, or the client part in a
  // window-manager frame.
  static Rect ShownRect(const NativeWindow& w, bool sdlShaped);
  SDL_Window* MakeNative(const NativeWindow& w, bool shaped) const;
  // Gives the window the kind of SDL window its shape needs, then its shape.
  void Realise(WindowId id, NativeWindow& w);
  void ApplyShape(NativeWindow& w);
  void MoveNative(NativeWindow& w);
  bool Holds(const NativeWindow& w, Point p) const;

  void PlaceOnTop(WindowId id);
  bool WindowManagerRunning() const;
  // Without a window manager, raises our windows in our order so that the server stacks as we do.
  void Restack();
  WindowId KeyboardTarget(uint32_t sdlWindowId) const;
  // Without a window manager nobody else moves the X input focus: we do.
  void GiveKeyboard(WindowId id);
  void PassKeyboardOn(WindowId leaving);
  // Where the pointer is now: the X server's answer where there is one, SDL's elsewhere.
  Point PointerNow() const;

  void Translate(const SDL_Event& e);
  void TranslateWindowEvent(const SDL_Event& e);
  // Returns the window the event went to, 0 when none.
  WindowId QueueMouse(Event::Type kind, uint32_t sdlWindowId, int x, int y, MouseButton button);
  Event& Queue(Event::Type kind, WindowId window, Point at);

  std::unique_ptr<sdl::Session> session_;  // first: SDL stops after everything below is gone
  std::unique_ptr<sdl::X11Probe> x11_;
  std::unique_ptr<sdl::Overlay> overlay_;
  std::unique_ptr<sdl::Sound> sound_;
  uint64_t startTicks_ = 0;
  std::map<WindowId, NativeWindow> windows_;
  std::map<uint32_t, WindowId> bySdlId_;
  std::vector<WindowId> stack_;  // bottom to top: normal windows, then topmost ones
  WindowId nextId_ = 1;
  WindowId keyboardWindow_ = 0;
  // As of the last key event taken from SDL: SDL's own state runs ahead, at the end of its queue.
  uint32_t modifiers_ = 0;
  Point cursor_;
  // The pointer's place on the screen as the X event being translated has it: SDL's coordinates are
  // relative to where the window was when the server made the event, which a form dragged by its
  // caption has left since.
  std::optional<Point> serverPointer_;
  std::deque<Event> pending_;
};

}  // namespace vcl::backend
