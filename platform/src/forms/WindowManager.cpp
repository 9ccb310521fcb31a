#include "forms/WindowManager.h"

#include <algorithm>

#include "graphics/DeviceContext.h"
#include "vcl/Forms.h"

namespace vcl::forms {

void TChangedArea::Add(const raster::Rect& rect) {
  constexpr size_t kMost = 8;
  if (rect.IsEmpty()) return;
  auto holds = [](const raster::Rect& outer, const raster::Rect& inner) {
    return outer.Left <= inner.Left && outer.Top <= inner.Top && outer.Right >= inner.Right && outer.Bottom >= inner.Bottom;
  };
  for (const raster::Rect& r : FRects)
    if (holds(r, rect)) return;
  std::erase_if(FRects, [&](const raster::Rect& r) { return holds(rect, r); });
  FRects.push_back(rect);
  if (FRects.size() <= kMost) return;
  raster::Rect bounds = FRects.front();
  for (const raster::Rect& r : FRects)
    bounds = {std::min(bounds.Left, r.Left), std::min(bounds.Top, r.Top), std::max(bounds.Right, r.Right),
              std::max(bounds.Bottom, r.Bottom)};
  FRects.assign(1, bounds);
}

TWindowManager& TWindowManager::Instance() {
  static TWindowManager manager;
  return manager;
}

HWND TWindowManager::Register(std::unique_ptr<TWindowRecord> record) {
  HWND handle = ++FNext;
  record->Handle = handle;
  FWindows[handle] = std::move(record);
  return handle;
}

void TWindowManager::Unregister(HWND handle) {
  auto it = FWindows.find(handle);
  if (it == FWindows.end()) return;
  // The timers of a window end with it.
  if (Application) Application->KillTimers(handle);
  if (it->second->Native) backend::CurrentDesktop().DestroyWindow(it->second->Native);
  FWindows.erase(it);
}

TWindowRecord* TWindowManager::Find(HWND handle) const {
  auto it = FWindows.find(handle);
  return it == FWindows.end() ? nullptr : it->second.get();
}

TWindowRecord* TWindowManager::FindNative(backend::WindowId id) const {
  for (auto& [h, r] : FWindows)
    if (r->Native == id && id != 0) return r.get();
  return nullptr;
}

std::vector<TWindowRecord*> TWindowManager::TopLevel() const {
  std::vector<TWindowRecord*> result;
  for (auto& [h, r] : FWindows)
    if (r->TopLevel) result.push_back(r.get());
  return result;
}

std::vector<TWindowRecord*> TWindowManager::All() const {
  std::vector<TWindowRecord*> result;
  for (auto& [h, r] : FWindows) result.push_back(r.get());
  return result;
}

void TWindowManager::PaintAndPresent() {
  for (TWindowRecord* window : TopLevel()) {
    if (!window->Control) continue;
    if (!window->Invalid.IsEmpty()) {
      raster::Region clip = window->Invalid;
      window->Invalid = raster::Region();
      TDeviceContext dc;
      dc.Target = &window->Surface;
      window->Control->PaintTree(dc, clip);
      for (const raster::Rect& r : clip.Rects()) window->Changed.Add(r);
    }
    if (window->Changed.IsEmpty()) continue;
    if (window->Native) backend::CurrentDesktop().Present(window->Native, window->Surface, window->Changed.Rects());
    window->Changed.Clear();
  }
}

void TWindowManager::Present(TWindowRecord& window) {
  window.Changed.Clear();
  if (window.Native) backend::CurrentDesktop().Present(window.Native, window.Surface);
}

void MarkDrawn(TWindowRecord& window, const TDeviceContext& dc) {
  const raster::Rect surface{0, 0, window.Surface.Width, window.Surface.Height};
  window.Changed.Add(dc.Clip ? raster::Intersect(dc.Clip->Bounds(), surface) : surface);
}

TWindowRecord* WindowOf(const TControl* control, bool create) {
  const TControl* root = control;
  while (root->Parent()) root = root->Parent();
  // Forms and popup windows have windows of their own on the desktop. Their class references
  // tell them apart at a few pointer steps, where a dynamic cast compares type names, and
  // this runs each time a control is marked for painting.
  if (!root->Is<TCustomForm>() && !root->Is<TPopupWindow>()) return nullptr;
  auto* win = const_cast<TWinControl*>(static_cast<const TWinControl*>(root));
  if (!win->HandleAllocated() && !create) return nullptr;
  return TWindowManager::Instance().Find(win->Handle());
}

void PlaceTopLevel(TWindowRecord& window, const TRect& outer) {
  if (window.Surface.Width != outer.Width() || window.Surface.Height != outer.Height()) {
    raster::Allocate(window.Surface, outer.Width(), outer.Height(), 32);
    window.Invalid = raster::Region(raster::Rect{0, 0, outer.Width(), outer.Height()});
  }
  if (window.Native) backend::CurrentDesktop().SetBounds(window.Native, {outer.Left, outer.Top, outer.Right, outer.Bottom});
}

LRESULT Deliver(TWindowRecord& record, TMessage& message) {
  if (record.Control) record.Control->Dispatch(message);
  else if (record.WndProc) record.WndProc(message);
  return message.Result;
}

}  // namespace vcl::forms
