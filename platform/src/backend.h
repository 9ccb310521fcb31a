// The seam between the class library and a desktop: native windows, displays, the clock,
// input events, sound and the shell. The headless desktop (tests, rendering to files) and
// the SDL desktop implement it; nothing above platform/src sees either.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "raster/Region.h"
#include "raster/Surface.h"

namespace vcl::backend {

using raster::Rect;
using WindowId = uint32_t;  // 0 is "no window" (and, for drawing, the whole screen)

struct Point {
  int X = 0;
  int Y = 0;
  bool operator==(const Point&) const = default;
};

struct Display {
  Rect Bounds;    // in desktop coordinates; the primary display starts at (0, 0)
  Rect WorkArea;  // Bounds without the taskbar
  bool Primary = false;
};

enum class Edge : uint8_t { Left, Top, Right, Bottom };

// The desktop's panel as it really is: on one display's edge, Bounds where it lies while shown
// (desktop coordinates, within the display). The window layer builds the system's taskbar window
// around it.
struct Taskbar {
  bool Present = false;
  Edge Side = Edge::Bottom;
  Rect Bounds;
  bool AutoHide = false;
  bool AlwaysOnTop = true;
};

// An auto-hidden taskbar keeps a strip this thick on the screen, the classic frame's thickness
// (SM_CYFRAME, 4) less one; the display's work area leaves it out.
inline constexpr int kHiddenTaskbarStrip = 3;

// What the taskbar covers on the screen: all of Bounds, or the strip along the display's edge an
// auto-hidden one leaves (never thicker than the panel); empty without a taskbar.
Rect ShownPart(const Taskbar& bar);

enum class MouseButton : uint8_t { None, Left, Right, Middle };

// Modifier and button state at the time of an event.
enum Modifier : uint32_t { ModShift = 1, ModCtrl = 2, ModAlt = 4 };

struct Event {
  enum class Type : uint8_t {
    MouseMove, MouseDown, MouseUp, KeyDown, KeyUp, Char,
    MouseWheel,    // the wheel turned by WheelDelta at the pointer
    Close,         // the user asked to close the window
    Expose,        // the window must be presented again
    DisplayChange, // displays or work areas changed
    Wake,          // nothing but a reason to look at the queues again
  };
  Type Kind = Type::Wake;
  WindowId Window = 0;  // the window under the pointer or with the focus; 0 when none
  Point Screen;         // pointer position in desktop coordinates
  MouseButton Button = MouseButton::None;
  uint32_t Modifiers = 0;
  uint32_t Key = 0;        // virtual key code for KeyDown/KeyUp
  uint32_t Character = 0;  // code point for Char
  int32_t WheelDelta = 0;  // for MouseWheel: 120 a notch, positive away from the user
  uint64_t TimeMs = 0;
};

enum class WaitResult : uint8_t {
  Event,     // an event was returned
  Deadline,  // the clock reached the deadline (a timer is due)
  Empty,     // nothing pending and the caller did not want to wait
  Dry,       // a scripted desktop ran out of input while the caller waited: end the run
};

struct WindowParams {
  Rect Bounds;  // outer frame in desktop coordinates
  std::string Title;
  bool Borderless = false;
  bool Topmost = false;
};

struct PlayedSound {
  std::string Name;  // resource name or file name as given
  uint64_t TimeMs = 0;
  size_t Bytes = 0;  // size of the wave data played
};

class Desktop {
 public:
  virtual ~Desktop() = default;

  // Displays and the taskbar.
  virtual std::vector<Display> Displays() = 0;
  virtual Taskbar GetTaskbar() = 0;

  // Native windows. A window shows `surface` (its whole outer frame, window coordinates)
  // as last presented.
  virtual WindowId CreateWindow(const WindowParams& params) = 0;
  virtual void DestroyWindow(WindowId id) = 0;
  virtual void SetBounds(WindowId id, const Rect& outer) = 0;
  virtual void SetVisible(WindowId id, bool visible) = 0;
  virtual void SetTitle(WindowId id, const std::string& title) = 0;
  virtual void SetTopmost(WindowId id, bool topmost) = 0;
  // The frame the platform draws around the window's client area, as its thickness on each side
  // (Left, Top, Right, Bottom); zero until set, and for borderless windows. A desktop whose window
  // manager draws frames of its own shows only the client part of the surface.
  virtual void SetClientInset(WindowId id, const Rect& inset) = 0;
  virtual void BringToFront(WindowId id) = 0;
  // The window shows and takes input only inside the region (window coordinates); nullptr: everywhere.
  virtual void SetShape(WindowId id, const raster::Region* shape) = 0;
  // Layered attributes: constant alpha and/or a colour key (a pixel value); false for either turns it off.
  // Returns false when the desktop cannot do it.
  virtual bool SetLayered(WindowId id, bool useAlpha, uint8_t alpha, bool useKey, raster::Pixel key) = 0;
  virtual bool SupportsLayered() = 0;
  // Shows the surface. `changed` (window coordinates) holds every pixel that differs from the surface
  // presented before: the desktop copies only those parts, and the whole surface when it keeps none
  // of the window's pixels to build on (the first present, another size or format).
  virtual void Present(WindowId id, const raster::Surface& surface, std::span<const Rect> changed) = 0;
  // Shows the whole surface.
  void Present(WindowId id, const raster::Surface& surface) {
    const Rect all{0, 0, surface.Width, surface.Height};
    Present(id, surface, std::span<const Rect>(&all, 1));
  }

  // The screen overlay (what draws on the screen's device context), above every window.
  virtual void PresentOverlay(const raster::Surface& overlay) = 0;

  // Time in milliseconds since the desktop started, and the event source.
  virtual uint64_t NowMs() = 0;
  // Returns the next event. With wait set, blocks until an event comes or the clock reaches
  // deadlineMs (UINT64_MAX: no deadline).
  virtual WaitResult NextEvent(Event& event, bool wait, uint64_t deadlineMs) = 0;
  // Makes a blocked NextEvent return (Wake).
  virtual void Wake() = 0;

  // The topmost visible window whose shape holds the point, or 0.
  virtual WindowId WindowAt(Point p) = 0;

  virtual Point CursorPos() = 0;
  virtual void SetCursorPos(Point p) = 0;

  // Plays a validated RIFF/WAVE PCM stream asynchronously, stopping any sound playing;
  // an empty stream stops only.
  virtual void PlayWave(const std::string& name, const std::vector<uint8_t>& wave) = 0;
  virtual void OpenUrl(const std::string& url) = 0;

  // The desktop's clipboard as text: the system's on a real desktop, one of the process's own
  // on the headless one.
  virtual void SetClipboardText(const std::string& text) = 0;
  virtual std::string ClipboardText() = 0;
};

// The desktop of this process, chosen on first use from VOG_BACKEND (headless or sdl;
// default sdl when a display is there, else headless).
Desktop& CurrentDesktop();
// Installs a desktop explicitly (tests install a fresh headless one); returns the old one.
std::unique_ptr<Desktop> ReplaceDesktop(std::unique_ptr<Desktop> desktop);

}  // namespace vcl::backend
