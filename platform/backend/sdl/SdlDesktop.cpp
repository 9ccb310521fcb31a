#include "backend/sdl/SdlDesktop.h"

#include <SDL.h>
#include <SDL_shape.h>

#include <algorithm>
#include <climits>
#include <optional>

#include "backend/sdl/SdlKeys.h"
#include "backend/sdl/SdlOverlay.h"
#include "backend/sdl/SdlPixels.h"
#include "backend/sdl/SdlSession.h"
#include "backend/sdl/SdlSound.h"
#include "backend/sdl/X11Probe.h"
#include "raster/RasterRows.h"
#include "vcl/SysUtils.h"

namespace vcl::backend {

namespace {

using raster::Pixel;
using raster::Surface;

// Our coordinates stay within +-2^24 so that sums of two fit an int; X keeps window positions in
// 16 bits and sizes below 2^15.
constexpr int kCoordinateLimit = 1 << 24;
constexpr int kNativeLimit = 32767;
constexpr uint32_t kColourBits = 0x00FFFFFFu;

int Clamped(int v, int low = -kCoordinateLimit) { return std::clamp(v, low, kCoordinateLimit); }
Rect Clamped(const Rect& r, int low = -kCoordinateLimit) {
  return {Clamped(r.Left, low), Clamped(r.Top, low), Clamped(r.Right, low), Clamped(r.Bottom, low)};
}
int NativePosition(int v) { return std::clamp(v, -kNativeLimit, kNativeLimit); }
int NativeSize(int v) { return std::clamp(v, 1, kNativeLimit); }

Rect FromSdl(const SDL_Rect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }

bool Contains(const Rect& r, Point p) { return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom; }

MouseButton ButtonOf(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return MouseButton::None;
  }
}

}  // namespace

SdlDesktop::SdlDesktop()
    : session_(std::make_unique<sdl::Session>()),
      overlay_(std::make_unique<sdl::Overlay>()),
      sound_(std::make_unique<sdl::Sound>()),
      startTicks_(SDL_GetTicks64()) {
  if (session_->OnX11()) {
    x11_ = std::make_unique<sdl::X11Probe>();
    sdl::X11Probe::ReceiveServerEvents();
  }
  cursor_ = PointerNow();
}

SdlDesktop::~SdlDesktop() {
  for (auto& [id, w] : windows_) SDL_DestroyWindow(w.Sdl);
}

// ---- Displays

std::vector<Display> SdlDesktop::Displays() {
  std::vector<Display> result;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect bounds, usable;
    if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
    const Rect whole = FromSdl(bounds);
    Rect work = SDL_GetDisplayUsableBounds(i, &usable) == 0 ? raster::Intersect(FromSdl(usable), whole) : whole;
    if (work.IsEmpty()) work = whole;
    result.push_back({whole, work, result.empty()});
  }
  return result;
}

Taskbar SdlDesktop::GetTaskbar() {
  struct Cut {
    Edge Side;
    int Thickness;
    Rect Strip;
  };
  std::optional<Cut> widest;
  for (const Display& display : Displays()) {
    const Rect& b = display.Bounds;
    const Rect& w = display.WorkArea;
    const Cut cuts[] = {
        {Edge::Bottom, b.Bottom - w.Bottom, {b.Left, w.Bottom, b.Right, b.Bottom}},
        {Edge::Top, w.Top - b.Top, {b.Left, b.Top, b.Right, w.Top}},
        {Edge::Left, w.Left - b.Left, {b.Left, b.Top, w.Left, b.Bottom}},
        {Edge::Right, b.Right - w.Right, {w.Right, b.Top, b.Right, b.Bottom}},
    };
    for (const Cut& cut : cuts)
      if (cut.Thickness > 0 && (!widest || cut.Thickness > widest->Thickness)) widest = cut;
  }
  if (!widest) return {};
  return {.Present = true, .Side = widest->Side, .Bounds = widest->Strip, .AutoHide = false, .AlwaysOnTop = true};
}

// ---- Windows

SdlDesktop::NativeWindow* SdlDesktop::Find(WindowId id) {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : &it->second;
}

WindowId SdlDesktop::Lookup(uint32_t sdlWindowId) const {
  auto it = bySdlId_.find(sdlWindowId);
  return it == bySdlId_.end() ? 0 : it->second;
}

Rect SdlDesktop::ShownRect(const NativeWindow& w, bool sdlShaped) {
  if (sdlShaped || w.Borderless || w.Unmanaged) return w.Bounds;
  const Rect& inset = w.ClientInset;
  return {w.Bounds.Left + inset.Left, w.Bounds.Top + inset.Top, w.Bounds.Right - inset.Right,
          w.Bounds.Bottom - inset.Bottom};
}

SDL_Window* SdlDesktop::MakeNative(const NativeWindow& w, bool shaped) const {
  const Rect r = ShownRect(w, shaped);
  uint32_t flags = SDL_WINDOW_HIDDEN;
  if (w.Borderless || w.Unmanaged) flags |= SDL_WINDOW_BORDERLESS;
  if (w.Topmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  const int x = NativePosition(r.Left), y = NativePosition(r.Top);
  const int width = NativeSize(r.Width()), height = NativeSize(r.Height());
  SDL_Window* made = shaped ? SDL_CreateShapedWindow(w.Title.c_str(), unsigned(x), unsigned(y), unsigned(width),
                                                     unsigned(height), flags)
                            : SDL_CreateWindow(w.Title.c_str(), x, y, width, height, flags);
  if (made && w.UseAlpha) SDL_SetWindowOpacity(made, float(w.Alpha) / 255.0f);
  return made;
}

void SdlDesktop::Realise(WindowId id, NativeWindow& w) {
  const bool shaped = w.Shape.has_value() || w.UseKey;
  if (w.Sdl && w.SdlShaped == shaped) return ApplyShape(w);
  SDL_Window* made = MakeNative(w, shaped);
  if (!made) {
    // A driver without shapes keeps the window it has; the shape then holds for WindowAt only.
    if (w.Sdl) return;
    throw EOutOfResources(Format("SDL cannot make a window: %s", SDL_GetError()));
  }
  if (w.Sdl) {
    bySdlId_.erase(SDL_GetWindowID(w.Sdl));
    SDL_DestroyWindow(w.Sdl);
    // The new window shows nothing until the platform presents again.
    Queue(Event::Type::Expose, id, CursorPos());
  }
  w.Sdl = made;
  w.Presented = {};
  w.SdlShaped = shaped;
  bySdlId_[SDL_GetWindowID(made)] = id;
  ApplyShape(w);
  if (w.Visible) {
    SDL_ShowWindow(made);
    Restack();
  }
}

void SdlDesktop::ApplyShape(NativeWindow& w) {
  if (!w.SdlShaped) return;
  int width = 0, height = 0;
  SDL_GetWindowSize(w.Sdl, &width, &height);
  sdl::UniqueSurface mask = sdl::FullMask(width, height);
  if (!mask) return;
  if (w.Shape) sdl::KeepRegion(*mask, *w.Shape);
  if (w.UseKey) sdl::RemoveColour(*mask, w.KeyedPixels, w.Key);
  sdl::ApplyShape(w.Sdl, *mask, {NativePosition(w.Bounds.Left), NativePosition(w.Bounds.Top)});
}

void SdlDesktop::MoveNative(NativeWindow& w) {
  const Rect r = ShownRect(w, w.SdlShaped);
  const int width = NativeSize(r.Width()), height = NativeSize(r.Height());
  int oldWidth = 0, oldHeight = 0;
  SDL_GetWindowSize(w.Sdl, &oldWidth, &oldHeight);
  const bool resized = width != oldWidth || height != oldHeight;
  if (resized) SDL_SetWindowSize(w.Sdl, width, height);
  // SDL parks a resized shaped window off screen until it gets a shape of the new size.
  if (resized && w.SdlShaped)
    ApplyShape(w);
  else
    SDL_SetWindowPosition(w.Sdl, NativePosition(r.Left), NativePosition(r.Top));
}

WindowId SdlDesktop::CreateWindow(const WindowParams& params) {
  NativeWindow w;
  w.Bounds = Clamped(params.Bounds);
  w.Title = params.Title;
  w.Borderless = params.Borderless;
  // Kept for the window's life: a window manager that starts later frames it as a borderless one.
  w.Unmanaged = !WindowManagerRunning();
  w.Topmost = params.Topmost;
  const WindowId id = nextId_;
  Realise(id, w);
  ++nextId_;
  windows_.emplace(id, std::move(w));
  PlaceOnTop(id);
  return id;
}

void SdlDesktop::DestroyWindow(WindowId id) {
  NativeWindow* w = Find(id);
  if (!w) return;
  bySdlId_.erase(SDL_GetWindowID(w->Sdl));
  SDL_DestroyWindow(w->Sdl);
  windows_.erase(id);
  std::erase(stack_, id);
  PassKeyboardOn(id);
}

void SdlDesktop::SetBounds(WindowId id, const Rect& outer) {
  NativeWindow* w = Find(id);
  if (!w) return;
  w->Bounds = Clamped(outer);
  MoveNative(*w);
}

void SdlDesktop::SetVisible(WindowId id, bool visible) {
  NativeWindow* w = Find(id);
  if (!w || w->Visible == visible) return;
  w->Visible = visible;
  if (!visible) {
    SDL_HideWindow(w->Sdl);
    return PassKeyboardOn(id);
  }
  SDL_ShowWindow(w->Sdl);
  SDL_UpdateWindowSurface(w->Sdl);  // what an unmapped window was given is lost
  // Without a window manager SDL gives every window it maps the input focus; a window shown
  // without being brought to the front (a popup) leaves the keyboard where it was.
  if (keyboardWindow_ != id && Find(keyboardWindow_)) GiveKeyboard(keyboardWindow_);
  Restack();
}

void SdlDesktop::SetTitle(WindowId id, const std::string& title) {
  NativeWindow* w = Find(id);
  if (!w) return;
  w->Title = title;
  SDL_SetWindowTitle(w->Sdl, title.c_str());
}

void SdlDesktop::SetTopmost(WindowId id, bool topmost) {
  NativeWindow* w = Find(id);
  if (!w || w->Topmost == topmost) return;
  w->Topmost = topmost;
  SDL_SetWindowAlwaysOnTop(w->Sdl, topmost ? SDL_TRUE : SDL_FALSE);
  PlaceOnTop(id);
  Restack();
}

void SdlDesktop::SetClientInset(WindowId id, const Rect& inset) {
  NativeWindow* w = Find(id);
  if (!w) return;
  w->ClientInset = Clamped(inset, 0);
  MoveNative(*w);
}

void SdlDesktop::BringToFront(WindowId id) {
  NativeWindow* w = Find(id);
  if (!w) return;
  PlaceOnTop(id);
  keyboardWindow_ = id;
  if (!w->Visible) return;
  if (WindowManagerRunning()) {
    SDL_RaiseWindow(w->Sdl);  // asks the window manager to activate it
    overlay_->Raise();
    return;
  }
  Restack();
  GiveKeyboard(id);
}

void SdlDesktop::SetShape(WindowId id, const raster::Region* shape) {
  NativeWindow* w = Find(id);
  if (!w) return;
  if (shape)
    w->Shape = *shape;
  else
    w->Shape.reset();
  Realise(id, *w);
}

bool SdlDesktop::SetLayered(WindowId id, bool useAlpha, uint8_t alpha, bool useKey, Pixel key) {
  NativeWindow* w = Find(id);
  if (!w || !SupportsLayered()) return false;
  w->UseAlpha = useAlpha;
  w->Alpha = alpha;
  w->UseKey = useKey;
  w->Key = key;
  if (!useKey) w->KeyedPixels = {};
  SDL_SetWindowOpacity(w->Sdl, useAlpha ? float(alpha) / 255.0f : 1.0f);
  Realise(id, *w);
  // The key's shape needs the window's pixels: ask the platform for them.
  if (useKey && w->KeyedPixels.Empty()) Queue(Event::Type::Expose, id, CursorPos());
  return true;
}

bool SdlDesktop::SupportsLayered() { return x11_ && x11_->CompositorRunning(); }

void SdlDesktop::Present(WindowId id, const Surface& surface, std::span<const Rect> changed) {
  raster::RequireValid(surface);
  NativeWindow* w = Find(id);
  if (!w) return;
  if (w->UseKey) {
    w->KeyedPixels = surface;
    ApplyShape(*w);
  }
  const Rect shown = ShownRect(*w, w->SdlShaped);
  sdl::PresentChanged(w->Sdl, surface, shown.Left - w->Bounds.Left, shown.Top - w->Bounds.Top, changed, w->Presented);
}

void SdlDesktop::PresentOverlay(const Surface& overlay) {
  raster::RequireValid(overlay);
  // The overlay covers the bounding box of the displays.
  const std::vector<Display> displays = Displays();
  Point origin = displays.empty() ? Point{} : Point{displays[0].Bounds.Left, displays[0].Bounds.Top};
  for (const Display& d : displays) origin = {std::min(origin.X, d.Bounds.Left), std::min(origin.Y, d.Bounds.Top)};
  overlay_->Present(overlay, origin);
}

// ---- Stacking and hit testing

void SdlDesktop::PlaceOnTop(WindowId id) {
  std::erase(stack_, id);
  if (windows_.at(id).Topmost) {
    stack_.push_back(id);
    return;
  }
  auto firstTopmost =
      std::find_if(stack_.begin(), stack_.end(), [this](WindowId other) { return windows_.at(other).Topmost; });
  stack_.insert(firstTopmost, id);
}

// Wayland always has its compositor stacking windows.
bool SdlDesktop::WindowManagerRunning() const { return !x11_ || x11_->WindowManagerRunning(); }

void SdlDesktop::Restack() {
  if (WindowManagerRunning()) return;
  for (WindowId id : stack_) {
    const NativeWindow& w = windows_.at(id);
    if (w.Visible) SDL_RaiseWindow(w.Sdl);
  }
  overlay_->Raise();
}

bool SdlDesktop::Holds(const NativeWindow& w, Point p) const {
  if (!Contains(w.Bounds, p)) return false;
  const int x = p.X - w.Bounds.Left, y = p.Y - w.Bounds.Top;
  if (w.Shape && !w.Shape->Contains(x, y)) return false;
  const Surface& pixels = w.KeyedPixels;
  const bool keyed = w.UseKey && x < pixels.Width && y < pixels.Height &&
                     ((raster::GetPixel(pixels, x, y) ^ w.Key) & kColourBits) == 0;
  return !keyed;
}

WindowId SdlDesktop::WindowAt(Point p) {
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
    const NativeWindow& w = windows_.at(*it);
    if (w.Visible && Holds(w, p)) return *it;
  }
  return 0;
}

WindowId SdlDesktop::KeyboardTarget(uint32_t sdlWindowId) const {
  if (const WindowId focused = Lookup(sdlWindowId)) return focused;
  auto chosen = windows_.find(keyboardWindow_);
  if (chosen != windows_.end() && chosen->second.Visible) return keyboardWindow_;
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
    if (windows_.at(*it).Visible) return *it;
  return 0;
}

void SdlDesktop::GiveKeyboard(WindowId id) {
  keyboardWindow_ = id;
  if (WindowManagerRunning()) return;
  const NativeWindow* w = Find(id);
  if (w && w->Visible) SDL_SetWindowInputFocus(w->Sdl);
}

// X drops the focus of a window that goes away (SDL sets it with RevertToNone), which leaves the
// keyboard with nobody when there is no window manager to choose the next window.
void SdlDesktop::PassKeyboardOn(WindowId leaving) {
  if (keyboardWindow_ != leaving) return;
  keyboardWindow_ = 0;
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
    if (*it != leaving && windows_.at(*it).Visible) return GiveKeyboard(*it);
}

Point SdlDesktop::PointerNow() const {
  if (x11_)
    if (const std::optional<sdl::X11Probe::RootPoint> p = x11_->Pointer()) return {p->X, p->Y};
  int x = 0, y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  return {x, y};
}

Point SdlDesktop::CursorPos() { return cursor_; }

void SdlDesktop::SetCursorPos(Point p) {
  SDL_WarpMouseGlobal(p.X, p.Y);
  cursor_ = p;
}

// ---- Events

uint64_t SdlDesktop::NowMs() { return SDL_GetTicks64() - startTicks_; }

void SdlDesktop::Wake() {
  SDL_Event e{};
  e.type = session_->WakeEventType();
  SDL_PushEvent(&e);
}

WaitResult SdlDesktop::NextEvent(Event& event, bool wait, uint64_t deadlineMs) {
  for (;;) {
    if (!pending_.empty()) {
      event = pending_.front();
      pending_.pop_front();
      return WaitResult::Event;
    }
    const uint64_t now = NowMs();
    SDL_Event e;
    const bool got = wait && deadlineMs > now
                         ? SDL_WaitEventTimeout(&e, int(std::min<uint64_t>(deadlineMs - now, INT_MAX))) != 0
                         : SDL_PollEvent(&e) != 0;
    if (got) {
      Translate(e);
      continue;
    }
    if (NowMs() >= deadlineMs) return WaitResult::Deadline;
    if (!wait) return WaitResult::Empty;
  }
}

Event& SdlDesktop::Queue(Event::Type kind, WindowId window, Point at) {
  Event& e = pending_.emplace_back();
  e.Kind = kind;
  e.Window = window;
  e.Screen = at;
  e.Modifiers = modifiers_;
  e.TimeMs = NowMs();
  return e;
}

WindowId SdlDesktop::QueueMouse(Event::Type kind, uint32_t sdlWindowId, int x, int y, MouseButton button) {
  Point origin;
  bool placedByUs = true;  // the overlay is override-redirect: the window manager leaves it alone
  const WindowId source = Lookup(sdlWindowId);
  if (source) {
    const NativeWindow& w = windows_.at(source);
    const Rect shown = ShownRect(w, w.SdlShaped);
    origin = {shown.Left, shown.Top};
    placedByUs = w.Unmanaged;
  } else if (sdlWindowId != 0 && sdlWindowId == overlay_->SdlWindowId()) {
    origin = overlay_->Origin();
  } else {
    return 0;  // from a window destroyed since
  }
  // Where a window manager may have put the window elsewhere, the platform's bounds say where it is.
  const Point at = placedByUs && serverPointer_ ? *serverPointer_ : Point{origin.X + x, origin.Y + y};
  serverPointer_.reset();
  cursor_ = at;
  const WindowId target = source && Holds(windows_.at(source), at) ? source : WindowAt(at);
  Queue(kind, target, at).Button = button;
  return target;
}

void SdlDesktop::Translate(const SDL_Event& e) {
  using Type = Event::Type;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      QueueMouse(Type::MouseMove, e.motion.windowID, e.motion.x, e.motion.y, MouseButton::None);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const MouseButton button = ButtonOf(e.button.button);
      if (button == MouseButton::None) return;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      const WindowId target =
          QueueMouse(down ? Type::MouseDown : Type::MouseUp, e.button.windowID, e.button.x, e.button.y, button);
      if (down && target) GiveKeyboard(target);
      return;
    }
    case SDL_MOUSEWHEEL: {
      // A flipped wheel (natural scrolling) reports its turn the other way round.
      const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      if (notches == 0) return;  // a sideways turn
      const size_t queued = pending_.size();
      QueueMouse(Type::MouseWheel, e.wheel.windowID, e.wheel.mouseX, e.wheel.mouseY, MouseButton::None);
      if (pending_.size() > queued) pending_.back().WheelDelta = notches * 120;
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      modifiers_ = sdl::Modifiers(e.key.keysym.mod);
      const uint32_t key = sdl::VirtualKey(e.key.keysym.sym);
      if (!key) return;
      const bool down = e.type == SDL_KEYDOWN;
      const WindowId target = KeyboardTarget(e.key.windowID);
      const Point cursor = CursorPos();
      Queue(down ? Type::KeyDown : Type::KeyUp, target, cursor).Key = key;
      // As the system translates them, these keys also type their control character.
      if (down && sdl::ControlCharacter(key)) Queue(Type::Char, target, cursor).Character = sdl::ControlCharacter(key);
      return;
    }
    case SDL_TEXTINPUT: {
      const WindowId target = KeyboardTarget(e.text.windowID);
      const Point cursor = CursorPos();
      for (uint32_t codePoint : sdl::CodePoints(e.text.text)) Queue(Type::Char, target, cursor).Character = codePoint;
      return;
    }
    case SDL_SYSWMEVENT: {
      const std::optional<sdl::X11Probe::RootPoint> p = sdl::X11Probe::PointerOf(e);
      serverPointer_ = p ? std::optional<Point>(Point{p->X, p->Y}) : std::nullopt;
      return;
    }
    case SDL_WINDOWEVENT: return TranslateWindowEvent(e);
    case SDL_DISPLAYEVENT: Queue(Type::DisplayChange, 0, CursorPos()); return;
    default:
      if (e.type == session_->WakeEventType()) Queue(Type::Wake, 0, CursorPos());
      return;
  }
}

void SdlDesktop::TranslateWindowEvent(const SDL_Event& e) {
  using Type = Event::Type;
  const WindowId id = Lookup(e.window.windowID);
  switch (e.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      if (id) Queue(Type::Close, id, CursorPos());
      return;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
      // The server keeps no pixels of covered windows, SDL's framebuffer still has the last ones;
      // only a framebuffer lost to a new size needs the platform to present again.
      if (id && SDL_UpdateWindowSurface(windows_.at(id).Sdl) != 0)
        Queue(Type::Expose, id, CursorPos());
      else if (!id && e.window.windowID == overlay_->SdlWindowId())
        overlay_->Refresh();
      return;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: Queue(Type::DisplayChange, 0, CursorPos()); return;
    case SDL_WINDOWEVENT_LEAVE:
      // The pointer left for another window or the bare desktop, and SDL does not say where: a move
      // there lets the application see the control under the cursor change.
      cursor_ = serverPointer_ ? *serverPointer_ : PointerNow();
      serverPointer_.reset();
      Queue(Type::MouseMove, WindowAt(cursor_), cursor_);
      return;
    default: return;
  }
}

// ---- Sound and the shell

void SdlDesktop::PlayWave(const std::string&, const std::vector<uint8_t>& wave) { sound_->Play(wave); }

void SdlDesktop::OpenUrl(const std::string& url) { SDL_OpenURL(url.c_str()); }

void SdlDesktop::SetClipboardText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

std::string SdlDesktop::ClipboardText() {
  char* text = SDL_GetClipboardText();  // an empty string, never null, when there is none
  std::string result = text ? text : "";
  SDL_free(text);
  return result;
}

}  // namespace vcl::backend
