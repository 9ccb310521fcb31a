#include "win/Taskbar.h"

#include "backend.h"
#include "vcl/Windows.h"

namespace vcl::win {

bool TaskbarPresent() { return backend::CurrentDesktop().GetTaskbar().Present; }

namespace {

// How far the classic taskbar window reaches past the screen's edges.
constexpr int kOverhang = 2;

}  // namespace

TRect TaskbarWindowRect() {
  const backend::Taskbar bar = backend::CurrentDesktop().GetTaskbar();
  if (!bar.Present) return {};
  const backend::Rect shown = backend::ShownPart(bar);
  // The window is as thick as the panel: what is not shown (only across the panel do the two
  // differ) lies past the display's edge, beyond it the overhang.
  const int past = kOverhang + (bar.Bounds.Width() - shown.Width()) + (bar.Bounds.Height() - shown.Height());
  TRect r{shown.Left - kOverhang, shown.Top - kOverhang, shown.Right + kOverhang, shown.Bottom + kOverhang};
  switch (bar.Side) {
    case backend::Edge::Left: r.Left = shown.Left - past; r.Right = shown.Right; break;
    case backend::Edge::Top: r.Top = shown.Top - past; r.Bottom = shown.Bottom; break;
    case backend::Edge::Right: r.Left = shown.Left; r.Right = shown.Right + past; break;
    case backend::Edge::Bottom: r.Top = shown.Top; r.Bottom = shown.Bottom + past; break;
  }
  return r;
}

uint32_t TaskbarExStyle() {
  const backend::Taskbar bar = backend::CurrentDesktop().GetTaskbar();
  if (!bar.Present) return 0;
  return WS_EX_TOOLWINDOW | (bar.AlwaysOnTop ? WS_EX_TOPMOST : 0);
}

}  // namespace vcl::win
