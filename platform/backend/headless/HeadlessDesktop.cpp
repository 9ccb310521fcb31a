#include "backend/headless/HeadlessDesktop.h"

#include <algorithm>

#include "media/Wave.h"
#include "raster/ImageLimits.h"
#include "raster/Raster.h"
#include "raster/RasterRows.h"
#include "vcl/SysUtils.h"

namespace vcl::backend {

namespace {

using raster::Pixel;
using raster::Region;
using raster::Surface;

constexpr int kCoordinateLimit = int(raster::kMaxPictureSide);
constexpr Pixel kOpaqueBlack = 0xFF000000u;
constexpr Pixel kTaskbarColour = raster::RgbToPixel(0xC0C0C0);
constexpr uint32_t kColourBits = 0x00FFFFFFu;

int ClampCoordinate(int v) { return std::clamp(v, -kCoordinateLimit, kCoordinateLimit); }

// Window coordinates are kept within +-2^24 so that every difference of two fits an int.
Rect Clamped(const Rect& r) {
  return {ClampCoordinate(r.Left), ClampCoordinate(r.Top), ClampCoordinate(r.Right), ClampCoordinate(r.Bottom)};
}

Event MakeEvent(Event::Type kind, Point at = {}, uint32_t modifiers = 0) {
  Event e;
  e.Kind = kind;
  e.Screen = at;
  e.Modifiers = modifiers;
  return e;
}

Rect Offset(const Rect& r, int dx, int dy) { return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; }

bool Contains(const Rect& r, Point p) { return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom; }

// The colour a window shows at a point of its frame: its surface, black where the surface does not reach.
Pixel WindowPixel(const HeadlessWindow& w, int x, int y) {
  if (x >= w.Presented.Width || y >= w.Presented.Height) return kOpaqueBlack;
  return raster::GetPixel(w.Presented, x, y);
}

// The window's frame area inside `visible` (desktop coordinates), as a 32-bit picture of that size.
Surface WindowImage(const HeadlessWindow& w, const Rect& visible) {
  Surface image;
  raster::Allocate(image, visible.Width(), visible.Height(), 32);
  const Rect all{0, 0, image.Width, image.Height};
  raster::FillRect(image, all, kOpaqueBlack);
  raster::BitBlt(image, 0, 0, image.Width, image.Height, &w.Presented, visible.Left - w.Bounds.Left,
                 visible.Top - w.Bounds.Top, raster::rop::SrcCopy, {});
  return image;
}

}  // namespace

HeadlessDesktop::HeadlessDesktop(HeadlessConfig config) : config_(std::move(config)) {
  Validate(config_);
}

void HeadlessDesktop::Validate(const HeadlessConfig& config) {
  if (config.Displays.empty()) throw EInvalidOperation("a desktop needs at least one display");
  for (const Rect& d : config.Displays) {
    if (d.IsEmpty()) throw EInvalidOperation("a display cannot be empty");
    for (int v : {d.Left, d.Top, d.Right, d.Bottom})
      if (v < -kCoordinateLimit || v > kCoordinateLimit)
        throw EInvalidOperation(Format("display coordinate %d is out of range", v));
  }
  if (config.Displays.front().Left != 0 || config.Displays.front().Top != 0)
    throw EInvalidOperation("the primary display must start at (0, 0)");
  const TaskbarLayout& t = config.Taskbar;
  if (t.Thickness < 0 || t.Thickness > kCoordinateLimit)
    throw EInvalidOperation(Format("taskbar thickness %d is out of range", t.Thickness));
  if (t.Display < 0) throw EInvalidOperation(Format("taskbar display %d is out of range", t.Display));
}

// ---- Configuration

void HeadlessDesktop::SetDisplays(std::vector<Rect> displays) {
  HeadlessConfig changed = config_;
  changed.Displays = std::move(displays);
  Validate(changed);
  config_ = std::move(changed);
  Enqueue(MakeEvent(Event::Type::DisplayChange));
}

void HeadlessDesktop::SetTaskbar(const TaskbarLayout& layout) {
  HeadlessConfig changed = config_;
  changed.Taskbar = layout;
  Validate(changed);
  config_ = std::move(changed);
  Enqueue(MakeEvent(Event::Type::DisplayChange));
}

void HeadlessDesktop::SetLayeredSupported(bool supported) {
  config_.LayeredSupported = supported;
  if (supported) return;
  for (auto& [id, w] : windows_) w.UseAlpha = w.UseKey = false;
}

void HeadlessDesktop::SetBackground(Pixel colour) { config_.Background = colour; }

size_t HeadlessDesktop::TaskbarDisplay() const {
  const size_t index = size_t(config_.Taskbar.Display);
  return index < config_.Displays.size() ? index : 0;
}

Taskbar HeadlessDesktop::CurrentTaskbar() const {
  const TaskbarLayout& t = config_.Taskbar;
  if (!t.Present) return {};
  const Rect& d = config_.Displays[TaskbarDisplay()];
  Rect bar = d;
  switch (t.Side) {
    case Edge::Left: bar.Right = d.Left + t.Thickness; break;
    case Edge::Top: bar.Bottom = d.Top + t.Thickness; break;
    case Edge::Right: bar.Left = d.Right - t.Thickness; break;
    case Edge::Bottom: bar.Top = d.Bottom - t.Thickness; break;
  }
  return {.Present = true, .Side = t.Side, .Bounds = Intersect(bar, d), .AutoHide = t.AutoHide,
          .AlwaysOnTop = t.AlwaysOnTop};
}

std::vector<Display> HeadlessDesktop::Displays() {
  std::vector<Display> result;
  for (const Rect& bounds : config_.Displays) result.push_back({bounds, bounds, result.empty()});
  const Rect shown = ShownPart(CurrentTaskbar());
  if (shown.IsEmpty()) return result;
  Rect& work = result[TaskbarDisplay()].WorkArea;
  switch (config_.Taskbar.Side) {
    case Edge::Left: work.Left = shown.Right; break;
    case Edge::Top: work.Top = shown.Bottom; break;
    case Edge::Right: work.Right = shown.Left; break;
    case Edge::Bottom: work.Bottom = shown.Top; break;
  }
  return result;
}

Taskbar HeadlessDesktop::GetTaskbar() { return CurrentTaskbar(); }

Rect HeadlessDesktop::ScreenBounds() const {
  Rect box = config_.Displays.front();
  for (const Rect& d : config_.Displays)
    box = {std::min(box.Left, d.Left), std::min(box.Top, d.Top), std::max(box.Right, d.Right),
           std::max(box.Bottom, d.Bottom)};
  return box;
}

// ---- Windows

HeadlessWindow* HeadlessDesktop::Find(WindowId id) { return const_cast<HeadlessWindow*>(FindWindow(id)); }

const HeadlessWindow* HeadlessDesktop::FindWindow(WindowId id) const {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : &it->second;
}

std::vector<WindowId> HeadlessDesktop::ZOrder() const { return {stack_.rbegin(), stack_.rend()}; }

void HeadlessDesktop::PlaceOnTop(WindowId id) {
  std::erase(stack_, id);
  if (windows_.at(id).Topmost) {
    stack_.push_back(id);
    return;
  }
  auto firstTopmost = std::find_if(stack_.begin(), stack_.end(), [this](WindowId w) { return windows_.at(w).Topmost; });
  stack_.insert(firstTopmost, id);
}

WindowId HeadlessDesktop::CreateWindow(const WindowParams& params) {
  const WindowId id = nextId_++;
  HeadlessWindow& w = windows_[id];
  w.Id = id;
  w.Bounds = Clamped(params.Bounds);
  w.Title = params.Title;
  w.Borderless = params.Borderless;
  w.Topmost = params.Topmost;
  PlaceOnTop(id);
  return id;
}

void HeadlessDesktop::DestroyWindow(WindowId id) {
  if (!windows_.erase(id)) return;
  std::erase(stack_, id);
  if (keyboardWindow_ == id) keyboardWindow_ = 0;
}

void HeadlessDesktop::SetBounds(WindowId id, const Rect& outer) {
  if (HeadlessWindow* w = Find(id)) w->Bounds = Clamped(outer);
}

void HeadlessDesktop::SetVisible(WindowId id, bool visible) {
  if (HeadlessWindow* w = Find(id)) w->Visible = visible;
}

void HeadlessDesktop::SetTitle(WindowId id, const std::string& title) {
  if (HeadlessWindow* w = Find(id)) w->Title = title;
}

void HeadlessDesktop::SetTopmost(WindowId id, bool topmost) {
  HeadlessWindow* w = Find(id);
  if (!w || w->Topmost == topmost) return;
  w->Topmost = topmost;
  PlaceOnTop(id);
}

void HeadlessDesktop::BringToFront(WindowId id) {
  if (!Find(id)) return;
  PlaceOnTop(id);
  keyboardWindow_ = id;
}

void HeadlessDesktop::SetShape(WindowId id, const Region* shape) {
  HeadlessWindow* w = Find(id);
  if (!w) return;
  if (shape)
    w->Shape = *shape;
  else
    w->Shape.reset();
}

bool HeadlessDesktop::SetLayered(WindowId id, bool useAlpha, uint8_t alpha, bool useKey, Pixel key) {
  if (!config_.LayeredSupported) return false;
  HeadlessWindow* w = Find(id);
  if (!w) return false;
  w->UseAlpha = useAlpha;
  w->Alpha = alpha;
  w->UseKey = useKey;
  w->Key = key;
  return true;
}

void HeadlessDesktop::Present(WindowId id, const Surface& surface, std::span<const Rect> changed) {
  raster::RequireValid(surface);
  if (HeadlessWindow* w = Find(id)) raster::CopyChanged(w->Presented, surface, changed);
}

void HeadlessDesktop::PresentOverlay(const Surface& overlay) {
  raster::RequireValid(overlay);
  overlay_ = overlay;
}

// ---- Stacking and hit testing

std::vector<const HeadlessWindow*> HeadlessDesktop::Layers() const {
  std::vector<const HeadlessWindow*> layers;
  bool taskbarPlaced = !config_.Taskbar.Present;
  if (!taskbarPlaced && !config_.Taskbar.AlwaysOnTop) {
    layers.push_back(nullptr);
    taskbarPlaced = true;
  }
  for (WindowId id : stack_) {
    const HeadlessWindow& w = windows_.at(id);
    if (w.Topmost && !taskbarPlaced) {
      layers.push_back(nullptr);
      taskbarPlaced = true;
    }
    if (w.Visible) layers.push_back(&w);
  }
  if (!taskbarPlaced) layers.push_back(nullptr);
  return layers;
}

WindowId HeadlessDesktop::WindowAt(Point p) const {
  const std::vector<const HeadlessWindow*> layers = Layers();
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
    const HeadlessWindow* w = *it;
    if (!w) {
      if (Contains(ShownPart(CurrentTaskbar()), p)) return 0;
      continue;
    }
    if (!Contains(w->Bounds, p)) continue;
    const int x = p.X - w->Bounds.Left, y = p.Y - w->Bounds.Top;
    if (w->Shape && !w->Shape->Contains(x, y)) continue;
    // Fully transparent parts of a layered window let the mouse through.
    if (w->UseAlpha && w->Alpha == 0) continue;
    if (w->UseKey && ((WindowPixel(*w, x, y) ^ w->Key) & kColourBits) == 0) continue;
    return w->Id;
  }
  return 0;
}

WindowId HeadlessDesktop::KeyboardTarget() const {
  const HeadlessWindow* chosen = FindWindow(keyboardWindow_);
  if (chosen && chosen->Visible) return chosen->Id;
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
    if (windows_.at(*it).Visible) return *it;
  return 0;
}

Point HeadlessDesktop::Confined(Point p) const {
  const Rect box = ScreenBounds();
  return {std::clamp(p.X, box.Left, box.Right - 1), std::clamp(p.Y, box.Top, box.Bottom - 1)};
}

// ---- The script and the clock

void HeadlessDesktop::Enqueue(Event event) { script_.push_back(event); }

void HeadlessDesktop::MoveMouse(Point p, uint32_t modifiers) { Enqueue(MakeEvent(Event::Type::MouseMove, p, modifiers)); }

void HeadlessDesktop::MouseDown(Point p, MouseButton button, uint32_t modifiers) {
  Event e = MakeEvent(Event::Type::MouseDown, p, modifiers);
  e.Button = button;
  Enqueue(e);
}

void HeadlessDesktop::MouseUp(Point p, MouseButton button, uint32_t modifiers) {
  Event e = MakeEvent(Event::Type::MouseUp, p, modifiers);
  e.Button = button;
  Enqueue(e);
}

void HeadlessDesktop::Click(Point p, MouseButton button, uint32_t modifiers) {
  MouseDown(p, button, modifiers);
  MouseUp(p, button, modifiers);
}

void HeadlessDesktop::Wheel(Point p, int notches, uint32_t modifiers) {
  Event e = MakeEvent(Event::Type::MouseWheel, p, modifiers);
  e.WheelDelta = notches * 120;
  Enqueue(e);
}

void HeadlessDesktop::Wheel(int notches, uint32_t modifiers) {
  Event e = MakeEvent(Event::Type::MouseWheel, {}, modifiers);
  e.WheelDelta = notches * 120;
  script_.push_back(AtCursor{e});
}

void HeadlessDesktop::KeyDown(uint32_t key, uint32_t modifiers) {
  Event e = MakeEvent(Event::Type::KeyDown, {}, modifiers);
  e.Key = key;
  Enqueue(e);
}

void HeadlessDesktop::KeyUp(uint32_t key, uint32_t modifiers) {
  Event e = MakeEvent(Event::Type::KeyUp, {}, modifiers);
  e.Key = key;
  Enqueue(e);
}

void HeadlessDesktop::TypeChar(uint32_t codePoint, uint32_t modifiers) {
  Event e = MakeEvent(Event::Type::Char, {}, modifiers);
  e.Character = codePoint;
  Enqueue(e);
}

void HeadlessDesktop::RequestClose(WindowId id) {
  Event e = MakeEvent(Event::Type::Close);
  e.Window = id;
  Enqueue(e);
}

void HeadlessDesktop::Wait(uint64_t ms) { script_.push_back(ClockStep{ms}); }

// Fills in what depends on the moment an event is taken: the cursor, the window, the time.
void HeadlessDesktop::Deliver(Event& event) {
  switch (event.Kind) {
    case Event::Type::MouseMove:
    case Event::Type::MouseDown:
    case Event::Type::MouseUp:
    case Event::Type::MouseWheel:
      cursor_ = event.Screen = Confined(event.Screen);
      event.Window = WindowAt(cursor_);
      break;
    case Event::Type::KeyDown:
    case Event::Type::KeyUp:
    case Event::Type::Char:
      event.Screen = cursor_;
      event.Window = KeyboardTarget();
      break;
    default:  // a close request names its window, a display change none
      event.Screen = cursor_;
      break;
  }
  event.TimeMs = now_;
}

WaitResult HeadlessDesktop::NextEvent(Event& event, bool wait, uint64_t deadlineMs) {
  if (wakePending_.exchange(false)) {
    event = MakeEvent(Event::Type::Wake, cursor_);
    event.TimeMs = now_;
    return WaitResult::Event;
  }
  while (!script_.empty()) {
    if (auto* step = std::get_if<ClockStep>(&script_.front())) {
      if (deadlineMs <= now_ || deadlineMs - now_ <= step->RemainingMs) {
        if (deadlineMs > now_) {
          step->RemainingMs -= deadlineMs - now_;
          now_ = deadlineMs;
        }
        if (step->RemainingMs == 0) script_.pop_front();
        return WaitResult::Deadline;
      }
      now_ += step->RemainingMs;
      script_.pop_front();
      continue;
    }
    if (auto* atCursor = std::get_if<AtCursor>(&script_.front())) {
      event = atCursor->Input;
      event.Screen = cursor_;
      script_.pop_front();
      Deliver(event);
      return WaitResult::Event;
    }
    Event& queued = std::get<Event>(script_.front());
    const bool pressAway = (queued.Kind == Event::Type::MouseDown || queued.Kind == Event::Type::MouseUp ||
                            queued.Kind == Event::Type::MouseWheel) &&
                           Confined(queued.Screen) != cursor_;
    if (pressAway) {
      event = MakeEvent(Event::Type::MouseMove, queued.Screen, queued.Modifiers);
    } else {
      event = queued;
      script_.pop_front();
    }
    Deliver(event);
    return WaitResult::Event;
  }
  if (deadlineMs <= now_) return WaitResult::Deadline;
  return wait ? WaitResult::Dry : WaitResult::Empty;
}

// ---- Sound and the shell

void HeadlessDesktop::PlayWave(const std::string& name, const std::vector<uint8_t>& wave) {
  if (wave.empty()) {
    ++soundStops_;
    return;
  }
  const media::WaveInfo info = media::ReadWave(wave);
  if (info.Playable()) sounds_.push_back({name, now_, info.DataSize});
}

void HeadlessDesktop::ClearSounds() {
  sounds_.clear();
  soundStops_ = 0;
}

// ---- Snapshots

Surface HeadlessDesktop::Snapshot(WindowId id) const {
  const HeadlessWindow* w = FindWindow(id);
  if (!w) throw EInvalidOperation(Format("no window %u to take a snapshot of", id));
  return Compose(w->Bounds);
}

Surface HeadlessDesktop::SnapshotScreen() const { return Compose(ScreenBounds()); }

Surface HeadlessDesktop::Compose(const Rect& area) const {
  if (!raster::PictureSizeAllowed(area.Width(), area.Height())) {
    if (area.IsEmpty()) return {};
    throw EOutOfResources(Format("a %dx%d snapshot is too large", area.Width(), area.Height()));
  }
  Surface out;
  raster::Allocate(out, area.Width(), area.Height(), 32);
  raster::FillRect(out, {0, 0, out.Width, out.Height}, config_.Background);
  for (const HeadlessWindow* w : Layers()) {
    if (w)
      DrawWindow(out, area, *w);
    else
      raster::FillRect(out, Offset(Intersect(ShownPart(CurrentTaskbar()), area), -area.Left, -area.Top), kTaskbarColour);
  }
  DrawOverlay(out, area);
  // Nothing shows off the displays.
  Region offDisplays(Offset(area, -area.Left, -area.Top));
  for (const Rect& d : config_.Displays)
    offDisplays.Combine(offDisplays, Region(Offset(Intersect(d, area), -area.Left, -area.Top)), raster::RegionOp::Diff);
  raster::FillRect(out, {0, 0, out.Width, out.Height}, kOpaqueBlack, &offDisplays);
  // Windows and the overlay bring their own alpha bytes; a snapshot is opaque.
  for (int y = 0; y < out.Height; ++y) {
    uint32_t* row = out.Row32(y);
    for (int x = 0; x < out.Width; ++x) row[x] |= kOpaqueBlack;
  }
  return out;
}

void HeadlessDesktop::DrawWindow(Surface& out, const Rect& area, const HeadlessWindow& w) const {
  const Rect visible = Intersect(w.Bounds, area);
  if (visible.IsEmpty()) return;
  Region clip(Offset(visible, -w.Bounds.Left, -w.Bounds.Top));
  if (w.Shape) clip.Combine(clip, *w.Shape, raster::RegionOp::And);
  if (clip.IsEmpty()) return;
  clip.Offset(w.Bounds.Left - area.Left, w.Bounds.Top - area.Top);

  const int x = visible.Left - area.Left, y = visible.Top - area.Top;
  const int width = visible.Width(), height = visible.Height();
  Surface image = WindowImage(w, visible);
  if (w.UseKey) {
    // Key-coloured pixels take what is below, so that a constant alpha then leaves them unchanged.
    Surface below;
    raster::Allocate(below, width, height, 32);
    raster::BitBlt(below, 0, 0, width, height, &out, x, y, raster::rop::SrcCopy, {});
    raster::CopyColorKeyed(below, 0, 0, width, height, image, 0, 0, w.Key);
    image = std::move(below);
  }
  if (w.UseAlpha)
    raster::BlendConstantAlpha(out, x, y, width, height, image, 0, 0, w.Alpha, &clip);
  else
    raster::BitBlt(out, x, y, width, height, &image, 0, 0, raster::rop::SrcCopy, {}, &clip);
}

void HeadlessDesktop::DrawOverlay(Surface& out, const Rect& area) const {
  if (overlay_.Empty()) return;
  const Rect screen = ScreenBounds();
  const Rect overlayArea{screen.Left, screen.Top, screen.Left + overlay_.Width, screen.Top + overlay_.Height};
  const Rect part = Intersect(overlayArea, area);
  if (part.IsEmpty()) return;
  const int sx = part.Left - screen.Left, sy = part.Top - screen.Top;
  const int dx = part.Left - area.Left, dy = part.Top - area.Top;
  if (overlay_.BitsPerPixel != 32) {
    raster::BitBlt(out, dx, dy, part.Width(), part.Height(), &overlay_, sx, sy, raster::rop::SrcCopy, {});
    return;
  }
  for (int row = 0; row < part.Height(); ++row) {
    const uint32_t* from = overlay_.Row32(sy + row) + sx;
    uint32_t* to = out.Row32(dy + row) + dx;
    for (int i = 0; i < part.Width(); ++i)
      if (from[i] >> 24) to[i] = from[i];
  }
}

}  // namespace vcl::backend
