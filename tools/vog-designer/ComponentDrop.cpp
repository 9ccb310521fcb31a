#include "ComponentDrop.h"

#include <algorithm>
#include <cstdlib>

#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/Messages.h"

namespace vogdesigner {

using namespace vcl;

namespace {

// Below this many pixels a drag is a click.
constexpr int kDragThreshold = 4;

}  // namespace

ComponentDrop::ComponentDrop(FormDesigner& designer, PaletteBar& palette) : FDesigner(designer), FPalette(palette) {
  FDesigner.Tool = [this](TControl* sender, TMessage& message) { return Take(sender, message); };
}

ComponentDrop::~ComponentDrop() { FDesigner.Tool = nullptr; }

TWinControl* ComponentDrop::ContainerAt(TWinControl* form, TPoint at) {
  TWinControl* container = form;
  const TPoint screen = form->ClientToScreen(at);
  for (;;) {
    auto* child = dynamic_cast<TWinControl*>(container->ControlAtPos(container->ScreenToClient(screen), false, true));
    if (!child || !child->ControlStyle().Contains(TControlStyleItem::csAcceptsControls)) return container;
    container = child;
  }
}

TComponent* ComponentDrop::Drop(const TMetaClass& cls, TWinControl* parent, TPoint at, TSize size) {
  auto* form = dynamic_cast<TWinControl*>(FDesigner.GetRoot());
  if (!parent && form) {
    parent = ContainerAt(form, at);
    at = parent->ScreenToClient(form->ClientToScreen(at));
  }
  TComponent* component = FDesigner.CreateComponent(cls, parent, at.X, at.Y, size.cx, size.cy);
  FPalette.Dropped();
  return component;
}

bool ComponentDrop::Take(TControl* sender, TMessage& message) {
  const TMetaClass* cls = FPalette.Chosen();
  if (!cls) return false;
  const bool down = message.Msg == WM_LBUTTONDOWN, up = message.Msg == WM_LBUTTONUP;
  if (!down && !up && message.Msg != WM_MOUSEMOVE) return false;
  TWMMouse mouse(message);
  const TPoint screen = sender->ClientToScreen({mouse.XPos(), mouse.YPos()});
  if (down) FPressed = screen;
  if (!up || !FPressed) return true;
  const TPoint from = *FPressed;
  FPressed.reset();
  auto* form = static_cast<TWinControl*>(FDesigner.GetRoot());
  const TPoint start = form->ScreenToClient({std::min(from.X, screen.X), std::min(from.Y, screen.Y)});
  TSize size{std::abs(screen.X - from.X), std::abs(screen.Y - from.Y)};
  if (size.cx < kDragThreshold && size.cy < kDragThreshold) size = {0, 0};
  // The container is the one under the press, where the drag began.
  TWinControl* container = ContainerAt(form, form->ScreenToClient(from));
  Drop(*cls, container, container->ScreenToClient(form->ClientToScreen(start)), size);
  return true;
}

}  // namespace vogdesigner
