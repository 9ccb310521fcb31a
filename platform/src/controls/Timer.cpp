// TTimer: a window timer on a utility window of its own, made when the timer first runs.
#include "vcl/ExtCtrls.h"

namespace vcl {

VCL_CLASS_INFO(TTimer) {
  b.Property("Enabled", &TTimer::Enabled, &TTimer::SetEnabled).Default(true);
  b.Property("Interval", &TTimer::Interval, &TTimer::SetInterval).Default(1000u);
  b.Property("OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer);
}

constexpr UINT_PTR kTimerId = 1;

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

// The window's timer ends with it.
TTimer::~TTimer() { DeallocateHWnd(FWindow); }

void TTimer::UpdateTimer() {
  if (FWindow) KillTimer(FWindow, kTimerId);
  if (IsLoading() || !FEnabled || FInterval == 0 || !FOnTimer) return;
  // A timer that never runs needs no window, which keeps a form of many idle timers cheap.
  if (!FWindow)
    FWindow = AllocateHWnd([this](TMessage& message) {
      if (message.Msg == WM_TIMER) Timer();
    });
  if (!SetTimer(FWindow, kTimerId, FInterval)) throw EOutOfResources("Not enough timers available");
}

void TTimer::SetEnabled(bool value) {
  if (FEnabled == value) return;
  FEnabled = value;
  UpdateTimer();
}

void TTimer::SetInterval(uint32_t value) {
  if (FInterval == value) return;
  FInterval = value;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent value) {
  FOnTimer = std::move(value);
  UpdateTimer();
}

void TTimer::Loaded() {
  TComponent::Loaded();
  UpdateTimer();
}

}  // namespace vcl
