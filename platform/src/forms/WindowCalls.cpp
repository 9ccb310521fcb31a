// The window calls of the system, over the windows of the forms layer and the desktop.
#include <algorithm>
#include <chrono>

#include "backend.h"
#include "forms/WindowManager.h"
#include "graphics/DeviceContext.h"
#include "graphics/RegionObject.h"
#include "vcl/Forms.h"
#include "vcl/Windows.h"
#include "win/Taskbar.h"

namespace vcl {

using forms::TWindowManager;
using forms::TWindowRecord;

static TWindowRecord* Record(HWND window) { return TWindowManager::Instance().Find(window); }

// The taskbar's window: made when first looked for, while the desktop has a taskbar.
static HWND TaskbarWindow() {
  static HWND handle = 0;
  if (!win::TaskbarPresent()) return 0;
  if (!Record(handle)) {
    auto record = std::make_unique<TWindowRecord>();
    record->ClassName = win::kTaskbarClassName;
    record->TopLevel = true;
    handle = TWindowManager::Instance().Register(std::move(record));
  }
  return handle;
}

// Where a windowed control's client area starts in its top-level window's surface.
static TPoint ClientOffsetInWindow(const TWindowRecord& top, const TControl* control) {
  TPoint origin = control->ClientOrigin(), windowOrigin = top.Control->ClientOrigin();
  TRect insets = top.Control->NonClientInsets();
  return {origin.X - windowOrigin.X + insets.Left, origin.Y - windowOrigin.Y + insets.Top};
}

static bool IsTaskbar(const TWindowRecord& r) { return !r.Control && r.ClassName == win::kTaskbarClassName; }

LRESULT SendMessage(HWND window, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  TWindowRecord* r = Record(window);
  if (!r) return 0;
  TMessage m{msg, wParam, lParam, 0};
  return forms::Deliver(*r, m);
}

bool PostMessage(HWND window, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  if (!Record(window)) return false;
  Application->PostMessage(window, TMessage{msg, wParam, lParam, 0});
  return true;
}

LRESULT DefWindowProc(HWND, uint32_t msg, uintptr_t, intptr_t) { return msg == WM_NCHITTEST ? HTCLIENT : 0; }

bool IsWindow(HWND window) { return Record(window) != nullptr; }

bool IsWindowVisible(HWND window) {
  TWindowRecord* r = Record(window);
  if (!r) return false;
  return r->Control ? r->Control->Showing() && (!r->TopLevel || (r->Style & WS_VISIBLE)) : (r->Style & WS_VISIBLE) != 0;
}

// Layered attributes take effect only while the window has WS_EX_LAYERED.
static void ApplyLayered(TWindowRecord& r) {
  if (!r.Native) return;
  bool layered = (r.ExStyle & WS_EX_LAYERED) != 0;
  backend::CurrentDesktop().SetLayered(r.Native, layered && r.UseAlpha, r.Alpha, layered && r.UseKey,
                                       raster::RgbToPixel(uint32_t(ColorToRGB(r.Key)) & 0xFFFFFF));
}

int32_t GetWindowLong(HWND window, int index) {
  TWindowRecord* r = Record(window);
  if (!r) return 0;
  if (index == GWL_EXSTYLE) return int32_t(IsTaskbar(*r) ? win::TaskbarExStyle() : r->ExStyle);
  if (index == GWL_STYLE) return int32_t(r->Style);
  return 0;
}

int32_t SetWindowLong(HWND window, int index, int32_t value) {
  TWindowRecord* r = Record(window);
  if (!r) return 0;
  if (index == GWL_EXSTYLE) {
    uint32_t old = r->ExStyle;
    r->ExStyle = uint32_t(value);
    if ((old ^ r->ExStyle) & WS_EX_LAYERED) {
      if (!(r->ExStyle & WS_EX_LAYERED)) r->UseAlpha = r->UseKey = false;
      ApplyLayered(*r);
    }
    if (((old ^ r->ExStyle) & WS_EX_TOPMOST) && r->Native)
      backend::CurrentDesktop().SetTopmost(r->Native, (r->ExStyle & WS_EX_TOPMOST) != 0);
    return int32_t(old);
  }
  if (index == GWL_STYLE) {
    uint32_t old = r->Style;
    r->Style = uint32_t(value);
    return int32_t(old);
  }
  return 0;
}

bool GetWindowRect(HWND window, TRect* rect) {
  TWindowRecord* r = Record(window);
  if (!r || !rect) return false;
  if (!r->Control) {
    *rect = IsTaskbar(*r) ? win::TaskbarWindowRect() : TRect{};
    return true;
  }
  TControl* c = r->Control;
  TPoint origin = c->Parent() ? c->Parent()->ClientToScreen({c->Left(), c->Top()}) : TPoint{c->Left(), c->Top()};
  *rect = Bounds(origin.X, origin.Y, c->Width(), c->Height());
  return true;
}

bool GetClientRect(HWND window, TRect* rect) {
  TWindowRecord* r = Record(window);
  if (!r || !rect) return false;
  TRect outer;
  GetWindowRect(window, &outer);
  *rect = r->Control ? r->Control->ClientRect() : Rect(0, 0, outer.Width(), outer.Height());
  return true;
}

HWND FindWindow(const std::string& className, const std::string& windowName) {
  if (SameText(className, win::kTaskbarClassName)) TaskbarWindow();
  for (TWindowRecord* r : TWindowManager::Instance().All()) {
    if (!r->TopLevel && r->Control) continue;
    if (IsTaskbar(*r) && !win::TaskbarPresent()) continue;
    if (!className.empty() && !SameText(r->ClassName, className)) continue;
    std::string text = r->Control ? r->Control->Caption() : r->Text;
    if (!windowName.empty() && text != windowName) continue;
    return r->Handle;
  }
  return 0;
}

int SetWindowRgn(HWND window, HRGN region, bool redraw) {
  TWindowRecord* r = Record(window);
  if (!r) {
    DeleteObject(region);
    return 0;
  }
  if (region) {
    r->Shape = std::move(region->Region);
    DeleteObject(region);
    r->Shape->Rects();  // merged here once, so the desktop copies bands rather than merging again
  } else {
    r->Shape.reset();
  }
  if (r->Native) backend::CurrentDesktop().SetShape(r->Native, r->Shape ? &*r->Shape : nullptr);
  if (redraw && r->Control) r->Control->Invalidate();
  return 1;
}

bool SetLayeredWindowAttributes(HWND window, TColor key, uint8_t alpha, uint32_t flags) {
  TWindowRecord* r = Record(window);
  if (!r || !(r->ExStyle & WS_EX_LAYERED) || !backend::CurrentDesktop().SupportsLayered()) return false;
  r->UseKey = (flags & LWA_COLORKEY) != 0;
  r->Key = key;
  r->UseAlpha = (flags & LWA_ALPHA) != 0;
  r->Alpha = alpha;
  ApplyLayered(*r);
  return true;
}

namespace {

// Device contexts handed out by GetDC, on a window's surface or on the screen overlay.
struct TScreenOverlay {
  raster::Surface Surface;
  raster::Rect Bounds;
  bool Dirty = false;
};

TScreenOverlay& Overlay() {
  static TScreenOverlay overlay;
  TRect desktop = Screen->DesktopRect();
  if (overlay.Surface.Width != desktop.Width() || overlay.Surface.Height != desktop.Height()) {
    raster::Allocate(overlay.Surface, desktop.Width(), desktop.Height(), 32);
    // Pixels with alpha 0 are transparent on the overlay.
    std::fill(overlay.Surface.Data.begin(), overlay.Surface.Data.end(), 0);
  }
  overlay.Bounds = {desktop.Left, desktop.Top, desktop.Right, desktop.Bottom};
  return overlay;
}

}  // namespace

HDC GetDC(HWND window) {
  auto* dc = new TDeviceContext();
  if (window == 0) {
    TScreenOverlay& overlay = Overlay();
    dc->Target = &overlay.Surface;
    dc->Origin = {-overlay.Bounds.Left, -overlay.Bounds.Top};
    dc->OnDrawn = [] { Overlay().Dirty = true; };
  } else {
    TWindowRecord* r = Record(window);
    if (!r || !r->Control) {
      delete dc;
      return nullptr;
    }
    TWindowRecord* top = forms::WindowOf(r->Control, true);
    dc->Target = &top->Surface;
    dc->Origin = ClientOffsetInWindow(*top, r->Control);
    TRect client = r->Control->ClientRect();
    dc->Clip = raster::Region(raster::Rect{dc->Origin.X, dc->Origin.Y, dc->Origin.X + client.Width(), dc->Origin.Y + client.Height()});
    dc->OnDrawn = [top, dc] { forms::MarkDrawn(*top, *dc); };
  }
  TFont font;
  dc->Font = font.Resolved();
  return dc;
}

int ReleaseDC(HWND window, HDC dc) {
  if (!dc) return 0;
  delete dc;
  if (window == 0) {
    TScreenOverlay& overlay = Overlay();
    if (overlay.Dirty) backend::CurrentDesktop().PresentOverlay(overlay.Surface);
    overlay.Dirty = false;
  } else {
    TWindowManager::Instance().PaintAndPresent();
  }
  return 1;
}

void ClearScreenOverlay(const TRect& rect) {
  TScreenOverlay& overlay = Overlay();
  const raster::Rect area = raster::Intersect(
      raster::Rect{rect.Left - overlay.Bounds.Left, rect.Top - overlay.Bounds.Top, rect.Right - overlay.Bounds.Left,
                   rect.Bottom - overlay.Bounds.Top},
      raster::Rect{0, 0, overlay.Surface.Width, overlay.Surface.Height});
  if (area.IsEmpty()) return;
  for (int y = area.Top; y < area.Bottom; ++y) std::fill_n(overlay.Surface.Row32(y) + area.Left, area.Width(), 0u);
  backend::CurrentDesktop().PresentOverlay(overlay.Surface);
}

bool GetCursorPos(TPoint* point) {
  if (!point) return false;
  backend::Point p = backend::CurrentDesktop().CursorPos();
  *point = {p.X, p.Y};
  return true;
}

bool SetCursorPos(int x, int y) {
  backend::CurrentDesktop().SetCursorPos({x, y});
  return true;
}

bool ScreenToClient(HWND window, TPoint* point) {
  TWindowRecord* r = Record(window);
  if (!r || !r->Control || !point) return false;
  *point = r->Control->ScreenToClient(*point);
  return true;
}

bool ClientToScreen(HWND window, TPoint* point) {
  TWindowRecord* r = Record(window);
  if (!r || !r->Control || !point) return false;
  *point = r->Control->ClientToScreen(*point);
  return true;
}

HWND WindowFromPoint(TPoint point) {
  backend::WindowId id = backend::CurrentDesktop().WindowAt({point.X, point.Y});
  TWindowRecord* r = TWindowManager::Instance().FindNative(id);
  return r ? r->Handle : 0;
}

bool InvalidateRect(HWND window, const TRect* rect, bool) {
  TWindowRecord* r = Record(window);
  if (!r || !r->Control) return false;
  if (!rect) {
    r->Control->Invalidate();
    return true;
  }
  TWindowRecord* top = forms::WindowOf(r->Control, false);
  if (!top) return false;
  TRect client = r->Control->ClientRect();
  TPoint offset = ClientOffsetInWindow(*top, r->Control);
  TRect clipped;
  IntersectRect(clipped, *rect, client);
  OffsetRect(clipped, offset.X, offset.Y);
  top->Invalid.Combine(top->Invalid, raster::Region(raster::Rect{clipped.Left, clipped.Top, clipped.Right, clipped.Bottom}),
                       raster::RegionOp::Or);
  return true;
}

bool UpdateWindow(HWND window) {
  TWindowRecord* r = Record(window);
  if (!r || !r->Control) return false;
  r->Control->Update();
  return true;
}

HWND GetCapture() {
  TControl* c = GetCaptureControl();
  if (!c) return 0;
  auto* win = dynamic_cast<TWinControl*>(c);
  if (!win) win = c->Parent();
  return win && win->HandleAllocated() ? win->Handle() : 0;
}

HWND SetCapture(HWND window) {
  HWND old = GetCapture();
  SetCaptureControl(FindControl(window));
  return old;
}

bool ReleaseCapture() {
  SetCaptureControl(nullptr);
  return true;
}

uint32_t GetDoubleClickTime() { return 500; }

uint32_t GetTickCount() { return uint32_t(backend::CurrentDesktop().NowMs()); }

UINT_PTR SetTimer(HWND window, UINT_PTR id, uint32_t elapse) {
  if (!Record(window)) return 0;
  return Application->SetTimer(window, id, elapse);
}

bool KillTimer(HWND window, UINT_PTR id) { return Application->KillTimer(window, id); }

HWND AllocateHWnd(std::function<void(TMessage&)> handler) {
  auto record = std::make_unique<TWindowRecord>();
  record->ClassName = "TPUtilWindow";
  record->WndProc = std::move(handler);
  return TWindowManager::Instance().Register(std::move(record));
}

void DeallocateHWnd(HWND window) {
  if (window) TWindowManager::Instance().Unregister(window);
}

}  // namespace vcl
