// The windows of the process behind HWND values: utility windows with a handler, windowed
// controls, and top-level windows with a native window, a surface and an update region.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "backend.h"
#include "raster/Region.h"
#include "raster/Surface.h"
#include "vcl/Controls.h"

namespace vcl {
struct TDeviceContext;
}

namespace vcl::forms {

// The parts of a window's surface drawn since it was last presented, window coordinates: a few
// rectangles, folded into their bounds past a handful so that many small drawings stay cheap.
class TChangedArea {
 public:
  void Add(const raster::Rect& rect);
  bool IsEmpty() const { return FRects.empty(); }
  std::span<const raster::Rect> Rects() const { return FRects; }
  void Clear() { FRects.clear(); }

 private:
  std::vector<raster::Rect> FRects;
};

struct TWindowRecord {
  HWND Handle = 0;
  std::string ClassName;
  std::string Text;
  TWinControl* Control = nullptr;             // nullptr for utility windows
  std::function<void(TMessage&)> WndProc;     // utility windows
  HWND Parent = 0;
  uint32_t Style = 0;
  uint32_t ExStyle = 0;
  bool TopLevel = false;
  backend::WindowId Native = 0;
  raster::Surface Surface;                    // top-level: the whole window, frame included
  raster::Region Invalid;                     // top-level: what needs painting, window coordinates
  TChangedArea Changed;                       // top-level: drawn since last presented
  const raster::Region* PaintClip = nullptr;  // while painting: where drawing may go
  uint64_t PaintClipSerial = 0;               // counts changes of PaintClip, so canvases know when to clip anew
  std::optional<raster::Region> Shape;
  bool UseAlpha = false;
  uint8_t Alpha = 255;
  bool UseKey = false;
  TColor Key = 0;
};

class TWindowManager {
 public:
  static TWindowManager& Instance();

  HWND Register(std::unique_ptr<TWindowRecord> record);
  void Unregister(HWND handle);
  TWindowRecord* Find(HWND handle) const;
  TWindowRecord* FindNative(backend::WindowId id) const;
  std::vector<TWindowRecord*> TopLevel() const;
  std::vector<TWindowRecord*> All() const;

  // Paints every top-level window with something to paint, then presents what changed.
  void PaintAndPresent();
  // Presents the whole window (its native window lost what it showed).
  void Present(TWindowRecord& record);

 private:
  std::map<HWND, std::unique_ptr<TWindowRecord>> FWindows;
  HWND FNext = 0x1000;
};

// The top-level window a control draws into (created on demand), or nullptr.
TWindowRecord* WindowOf(const TControl* control, bool create);
// A top-level window moved or changed its size (the outer frame on the screen): its surface
// follows the size, its native window the bounds.
void PlaceTopLevel(TWindowRecord& window, const TRect& outer);
// Marks what a device context on the window's surface may have drawn: its clip, or the whole surface.
void MarkDrawn(TWindowRecord& window, const TDeviceContext& dc);
// Where drawing on a window may go while a paint runs, for the life of the object: the clip ends
// with it, also when an exception leaves the paint. The regions it is given must live as long.
class TPaintClipScope {
 public:
  explicit TPaintClipScope(TWindowRecord& window) : FWindow(window) {}
  ~TPaintClipScope() { Change(nullptr); }
  TPaintClipScope(const TPaintClipScope&) = delete;
  TPaintClipScope& operator=(const TPaintClipScope&) = delete;
  void Set(const raster::Region& clip) { Change(&clip); }

 private:
  void Change(const raster::Region* clip) {
    FWindow.PaintClip = clip;
    ++FWindow.PaintClipSerial;
  }
  TWindowRecord& FWindow;
};
// Sends a message to a window: its control's handler or its utility handler.
LRESULT Deliver(TWindowRecord& record, TMessage& message);

}  // namespace vcl::forms
