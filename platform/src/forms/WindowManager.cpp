#include "forms/WindowManager.h"

#include "graphics/DeviceContext.h"
#include "vcl/Forms.h"

namespace vcl::forms {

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
      window->Dirty = true;
    }
    if (window->Dirty) Present(*window);
  }
}

void TWindowManager::Present(TWindowRecord& window) {
  window.Dirty = false;
  if (window.Native) backend::CurrentDesktop().Present(window.Native, window.Surface);
}

TWindowRecord* WindowOf(const TControl* control, bool create) {
  const TControl* root = control;
  while (root->Parent()) root = root->Parent();
  auto* form = dynamic_cast<const TCustomForm*>(root);
  if (!form) return nullptr;
  auto* win = const_cast<TCustomForm*>(form);
  if (!win->HandleAllocated() && !create) return nullptr;
  return TWindowManager::Instance().Find(win->Handle());
}

LRESULT Deliver(TWindowRecord& record, TMessage& message) {
  if (record.Control) record.Control->Dispatch(message);
  else if (record.WndProc) record.WndProc(message);
  return message.Result;
}

}  // namespace vcl::forms
