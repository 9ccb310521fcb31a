// Drags and dock drags: started by BeginDrag (or a left press with DragMode dmAutomatic),
// moved by the source's mouse messages while it holds the capture, dropped on release.
#include "controls/Dragging.h"

#include <cstdlib>
#include <memory>

#include "vcl/Forms.h"

namespace vcl {

VCL_CLASS_INFO(TDragObject) {}
VCL_CLASS_INFO(TDragDockObject) {}

// The drag's calls to the source's protected event methods.
struct TDragAccess {
  static void EndDrag(TControl* source, bool dock, TObject* target, int x, int y) {
    if (dock) source->DoEndDock(target, x, y);
    else source->DoEndDrag(target, x, y);
  }
};

namespace {

constexpr int kDefaultThreshold = 5;

struct TDragRun {
  TControl* Source = nullptr;
  bool Dock = false;
  bool Started = false;  // past the threshold
  TPoint Start;
  int Threshold = 0;
  TDragObject* Object = nullptr;     // the event handler's object, or Own
  std::unique_ptr<TDragObject> Own;  // the platform's object when the handler gave none
  TControl* Target = nullptr;        // the control (or dock site) under the mouse
  bool Accepted = false;
  TPoint Last;
  TCursor SavedCursor = crDefault;
};

TDragRun* gDrag = nullptr;

// The object events see as the source: the control itself unless a handler made an object.
TObject* SourceOf(const TDragRun& run) {
  if (run.Dock || run.Object != run.Own.get()) return run.Object;
  return run.Source;
}

// The dock site under a point: the first windowed control, up from the one under the point,
// that is a dock site and neither the source nor inside it.
TWinControl* DockSiteAt(TPoint screen, TControl* source) {
  TControl* c = FindDragTarget(screen, false);
  for (; c; c = c->Parent()) {
    auto* site = dynamic_cast<TWinControl*>(c);
    if (!site || !site->DockSite()) continue;
    if (site == source) continue;
    if (auto* win = dynamic_cast<TWinControl*>(source); win && win->ContainsControl(site)) continue;
    TRect influence = Bounds(site->ClientOrigin().X, site->ClientOrigin().Y, site->ClientWidth(), site->ClientHeight());
    bool canDock = true;
    site->GetSiteInfo(source, influence, screen, canDock);
    if (!canDock || !influence.Contains(screen)) continue;
    return site;
  }
  return nullptr;
}

TControl* TargetAt(const TDragRun& run, TPoint screen) {
  if (run.Dock) return DockSiteAt(screen, run.Source);
  return FindDragTarget(screen, false);
}

void AskTarget(TDragRun& run, TControl* target, TPoint screen, TDragState state) {
  TPoint p = target->ScreenToClient(screen);
  bool accept = false;
  if (run.Dock) {
    accept = true;
    static_cast<TWinControl*>(target)->DockOver(static_cast<TDragDockObject*>(run.Object), p.X, p.Y, state, accept);
  } else {
    target->DragOver(SourceOf(run), p.X, p.Y, state, accept);
  }
  if (state != TDragState::dsDragLeave) run.Accepted = accept;
}

void UpdateCursor(const TDragRun& run) {
  if (Screen) Screen->SetCursor(run.Target && run.Accepted ? run.Source->DragCursor() : crNoDrop);
}

void StartRun(TDragRun& run) {
  run.Started = true;
  if (Screen) run.SavedCursor = Screen->Cursor();
}

void MoveTo(TDragRun& run, TPoint screen) {
  run.Last = screen;
  if (!run.Started) {
    if (std::abs(screen.X - run.Start.X) < run.Threshold && std::abs(screen.Y - run.Start.Y) < run.Threshold) return;
    StartRun(run);
  }
  TControl* target = TargetAt(run, screen);
  if (target != run.Target) {
    if (run.Target) AskTarget(run, run.Target, screen, TDragState::dsDragLeave);
    run.Target = target;
    run.Accepted = false;
    if (target) AskTarget(run, target, screen, TDragState::dsDragEnter);
  } else if (target) {
    AskTarget(run, target, screen, TDragState::dsDragMove);
  }
  UpdateCursor(run);
}

// Ends the run; drops on an accepting target when asked. The source hears of the end last.
void Finish(bool drop) {
  if (!gDrag) return;
  std::unique_ptr<TDragRun> run(gDrag);
  gDrag = nullptr;
  TControl* source = run->Source;
  if (run->Started && Screen) Screen->SetCursor(run->SavedCursor);
  if (source->MouseCapture()) source->SetMouseCapture(false);
  TControl* target = drop && run->Started && run->Accepted ? run->Target : nullptr;
  // A control leaving the dock site it was docked in asks that site first.
  if (target && run->Dock && source->Parent() && source->Parent() != target && source->Parent()->DockSite() &&
      !source->Parent()->DoUnDock(static_cast<TWinControl*>(target), source))
    target = nullptr;
  if (!target && run->Target && run->Started) AskTarget(*run, run->Target, run->Last, TDragState::dsDragLeave);
  TPoint p = target ? target->ScreenToClient(run->Last) : source->ScreenToClient(run->Last);
  if (target && run->Dock)
    static_cast<TWinControl*>(target)->DockDrop(static_cast<TDragDockObject*>(run->Object), p.X, p.Y);
  else if (target)
    target->DragDrop(SourceOf(*run), p.X, p.Y);
  TDragAccess::EndDrag(source, run->Dock, target, p.X, p.Y);
}

}  // namespace

bool DragMessage(TControl* control, TMessage& m) {
  if (!gDrag || gDrag->Source != control) return false;
  switch (m.Msg) {
    case WM_MOUSEMOVE: {
      TWMMouse mouse(m);
      MoveTo(*gDrag, control->ClientToScreen({mouse.XPos(), mouse.YPos()}));
      return true;
    }
    case WM_LBUTTONUP: {
      TWMMouse mouse(m);
      gDrag->Last = control->ClientToScreen({mouse.XPos(), mouse.YPos()});
      control->EndDrag(true);
      return true;
    }
    case WM_RBUTTONDOWN:
    case WM_CAPTURECHANGED:
    case CM_CANCELMODE:
      control->EndDrag(false);
      return m.Msg != WM_CAPTURECHANGED;
    default: return false;
  }
}

void DragControlDestroying(TControl* control) {
  if (!gDrag) return;
  if (gDrag->Target == control) gDrag->Target = nullptr;
  if (gDrag->Source != control) return;
  if (gDrag->Started && Screen) Screen->SetCursor(gDrag->SavedCursor);
  delete gDrag;
  gDrag = nullptr;
}

// ---------------------------------------------------------------------------------------
// TControl's side

bool TControl::Dragging() const { return gDrag && gDrag->Source == this; }

void TControl::BeginDrag(bool immediate, int threshold) {
  if (gDrag || IsDesigning()) return;
  auto run = std::make_unique<TDragRun>();
  run->Source = this;
  run->Dock = FDragKind == TDragKind::dkDock;
  run->Threshold = threshold < 0 ? kDefaultThreshold : threshold;
  GetCursorPos(&run->Start);
  run->Last = run->Start;
  if (run->Dock) {
    TDragDockObject* object = nullptr;
    DoStartDock(object);
    if (!object) {
      run->Own = std::make_unique<TDragDockObject>(this);
      object = static_cast<TDragDockObject*>(run->Own.get());
    }
    run->Object = object;
  } else {
    TDragObject* object = nullptr;
    DoStartDrag(object);
    if (!object) {
      run->Own = std::make_unique<TDragObject>(this);
      object = run->Own.get();
    }
    run->Object = object;
  }
  gDrag = run.release();
  SetMouseCapture(true);
  if (immediate) MoveTo(*gDrag, gDrag->Start);
}

void TControl::EndDrag(bool drop) {
  if (Dragging()) Finish(drop);
}

void TControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
  accept = bool(OnDragOver);
  if (accept) OnDragOver(this, source, x, y, state, accept);
}

void TControl::DragDrop(TObject* source, int x, int y) { OnDragDrop(this, source, x, y); }

void TControl::DoStartDrag(TDragObject*& dragObject) { OnStartDrag(this, dragObject); }
void TControl::DoEndDrag(TObject* target, int x, int y) { OnEndDrag(this, target, x, y); }
void TControl::DoStartDock(TDragDockObject*& dragObject) { OnStartDock(this, dragObject); }
void TControl::DoEndDock(TObject* target, int x, int y) { OnEndDock(this, target, x, y); }

// ---------------------------------------------------------------------------------------
// The dock site's side

void TWinControl::DockOver(TDragDockObject* source, int x, int y, TDragState state, bool& accept) {
  OnDockOver(this, source, x, y, state, accept);
}

void TWinControl::GetSiteInfo(TControl* client, TRect& influenceRect, TPoint mousePos, bool& canDock) {
  OnGetSiteInfo(this, client, influenceRect, mousePos, canDock);
}

bool TWinControl::DoUnDock(TWinControl* newTarget, TControl* client) {
  bool allow = true;
  OnUnDock(this, client, newTarget, allow);
  return allow;
}

// The docked control keeps its size and stands with its top-left corner at the drop point.
void TWinControl::DockDrop(TDragDockObject* source, int x, int y) {
  TControl* control = source->Control();
  control->SetParent(this);
  control->SetBounds(x, y, control->Width(), control->Height());
  OnDockDrop(this, source, x, y);
}

}  // namespace vcl
