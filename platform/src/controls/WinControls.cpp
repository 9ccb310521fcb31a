// Windowed controls: child lists in z-order, broadcasts, hit testing, alignment, painting of
// the control tree into its window's surface, canvases on controls, and scrolling.
#include <algorithm>

#include "controls/ScrollBarPainting.h"
#include "controls/ScrollBarTracking.h"
#include "forms/WindowManager.h"
#include "graphics/DeviceContext.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"

namespace vcl {

using raster::Region;
using raster::RegionOp;

static raster::Rect ToRaster(const TRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

static bool IsContextMenuKey(uint16_t key, TShiftState shift) {
  return key == VK_APPS || (key == VK_F10 && shift == TShiftState{TShiftStateItem::ssShift});
}

// ---------------------------------------------------------------------------------------
// TControlCanvas

VCL_CLASS_INFO(TControlCanvas) {}

// The part of a clip inside a rectangle. A clip of one rectangle, which invalidating a control
// leaves, is cut as a rectangle, without merging bands.
static Region ClipTo(const Region& clip, const raster::Rect& rect) {
  const std::vector<raster::Rect>& rects = clip.Rects();
  if (rects.size() == 1) return Region(raster::Intersect(rects.front(), rect));
  Region part;
  part.Combine(clip, Region(rect), RegionOp::And);
  return part;
}

// A control canvas's device context and what its clip was made from: the control's visible area
// and the window's paint clip at the time. A canvas call makes the clip again only when one of
// them changed or something else selected another clip into the context.
struct TControlContext : TDeviceContext {
  TWinControl* Windowed = nullptr;  // the control, when it has a window of its own
  TRect Area;
  uint64_t PaintClipSerial = 0;
  Region Made;
};

TControlCanvas::TControlCanvas(TControl* control) : FControl(control) {}
TControlCanvas::~TControlCanvas() = default;

void TControlCanvas::CreateHandle() {
  forms::TWindowRecord* window = forms::WindowOf(FControl, true);
  if (!window) throw EInvalidOperation("Control '" + FControl->Name() + "' has no parent window");
  FContext = std::make_unique<TControlContext>();
  FContext->Target = &window->Surface;
  FContext->OnDrawn = [window, dc = FContext.get()] { forms::MarkDrawn(*window, *dc); };
  FContext->Windowed = dynamic_cast<TWinControl*>(FControl);
  SetHandle(FContext.get());
  ValidateHandle();
}

void TControlCanvas::SetHandleStale() {
  if (!FContext) return;
  FContext->TextColor = 0xFF000000u;
  FContext->BkColor = 0xFFFFFFFFu;
  FContext->BkMode = OPAQUE;
  FContext->PenPos = {};
  DeselectObjects();
}

void TControlCanvas::Restart() {
  static const TFont font;
  static const TPen pen;
  static const TBrush brush;
  Font()->Assign(&font);
  Pen()->Assign(&pen);
  Brush()->Assign(&brush);
  SetCopyMode(SRCCOPY);
  OnChange = {};
  OnChanging = {};
  SetHandleStale();
}

void TControlCanvas::ValidateHandle() {
  forms::TWindowRecord* window = forms::WindowOf(FControl, false);
  if (!window || FContext->Target != &window->Surface) {
    // The control moved to another window: start over on the new one.
    SetHandle(nullptr);
    FContext.reset();
    CreateHandle();
    return;
  }
  // The visible part: the control inside every parent's client area, and inside what is
  // being painted when a paint is running.
  TRect area;
  TPoint origin;
  if (TWinControl* win = FContext->Windowed) {
    area = win->ClientRectInWindow();
    origin = area.TopLeft();
  } else {
    origin = FControl->WindowOffset();
    area = Bounds(origin.X, origin.Y, FControl->Width(), FControl->Height());
  }
  for (TWinControl* p = FControl->Parent(); p; p = p->Parent()) IntersectRect(area, area, p->ClientRectInWindow());
  TControlContext& dc = *FContext;
  dc.Origin = origin;
  if (dc.Clip && area == dc.Area && window->PaintClipSerial == dc.PaintClipSerial && *dc.Clip == dc.Made) return;
  dc.Made = window->PaintClip ? ClipTo(*window->PaintClip, ToRaster(area)) : Region(ToRaster(area));
  dc.Clip = dc.Made;
  dc.Area = area;
  dc.PaintClipSerial = window->PaintClipSerial;
}

// ---------------------------------------------------------------------------------------
// TGraphicControl

VCL_CLASS_INFO(TGraphicControl) {}

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}
TGraphicControl::~TGraphicControl() = default;

TCanvas* TGraphicControl::Canvas() const {
  if (!FCanvas) FCanvas = std::make_unique<TControlCanvas>(const_cast<TGraphicControl*>(this));
  return FCanvas.get();
}

// ---------------------------------------------------------------------------------------
// TWinControl

VCL_CLASS_INFO(TWinControl) {
  b.QuietNotification();  // it reacts only to its key observers going, which it subscribes to
  b.Property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Default(-1).Unpublished();
  b.Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(false).Unpublished();
  b.Property("AutoSize", &TWinControl::AutoSize, &TWinControl::SetAutoSize).Default(false).Unpublished();
  b.Property("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D).NoDefault().Stored(&TWinControl::IsCtl3DStored).Unpublished();
  b.Property("DockSite", &TWinControl::DockSite, &TWinControl::SetDockSite).Default(false).Unpublished();
  b.Property("ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D).Default(true).Unpublished();
  b.Property("UseDockManager", &TWinControl::UseDockManager, &TWinControl::SetUseDockManager).Default(false).Unpublished();
  b.Property("OnDockDrop", &TWinControl::OnDockDrop).Unpublished();
  b.Property("OnDockOver", &TWinControl::OnDockOver).Unpublished();
  b.Property("OnEnter", &TWinControl::OnEnter).Unpublished();
  b.Property("OnExit", &TWinControl::OnExit).Unpublished();
  b.Property("OnGetSiteInfo", &TWinControl::OnGetSiteInfo).Unpublished();
  b.Property("OnKeyDown", &TWinControl::OnKeyDown).Unpublished();
  b.Property("OnKeyPress", &TWinControl::OnKeyPress).Unpublished();
  b.Property("OnKeyUp", &TWinControl::OnKeyUp).Unpublished();
  b.Property("OnUnDock", &TWinControl::OnUnDock).Unpublished();
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner), FBrush(std::make_unique<TBrush>()) {
  FBrush->SetColor(Color());
}

TWinControl::~TWinControl() {
  // Child controls go with their parent, owned or not, the last first.
  while (!FControls.empty()) {
    TControl* child = FControls.back();
    RemoveControl(child);
    child->Free();
  }
  DestroyHandle();
}

HWND TWinControl::Handle() {
  if (!FHandle) CreateHandle();
  return FHandle;
}

void TWinControl::CreateHandle() {
  auto record = std::make_unique<forms::TWindowRecord>();
  record->ClassName = ClassName();
  record->Control = this;
  record->Style = WS_CHILD | (Visible() ? WS_VISIBLE : 0);
  if (Parent()) record->Parent = Parent()->Handle();
  FHandle = forms::TWindowManager::Instance().Register(std::move(record));
}

void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  forms::TWindowManager::Instance().Unregister(FHandle);
  FHandle = 0;
}

TControl* TWinControl::Controls(int index) const {
  if (index < 0 || index >= ControlCount()) throw EListError(Format("List index out of bounds (%d)", index));
  return FControls[size_t(index)];
}

int TWinControl::IndexOfControl(const TControl* control) const {
  auto it = std::find(FControls.begin(), FControls.end(), control);
  return it == FControls.end() ? -1 : int(it - FControls.begin());
}

// Whether putting the control into a tree or taking it out can change the names found there.
static bool CarriesNames(const TControl* control) {
  if (!control->Name().empty()) return true;
  auto* win = dynamic_cast<const TWinControl*>(control);
  return win && (win->ControlCount() > 0 || win->ComponentCount() > 0);
}

void TWinControl::InsertControl(TControl* control) {
  // Only a control whose parent is this one can be in the list already.
  if (control->FParent == this && IndexOfControl(control) >= 0) return;
  FControls.push_back(control);
  control->FParent = this;
  if (auto* win = dynamic_cast<TWinControl*>(control)) FTabList.push_back(win);
  if (CarriesNames(control)) ComponentNamesChanged();
  if (IsDesigning() && !control->IsDesigning()) control->SetDesigning(true);
  control->Invalidate();
  if (control->Align() != TAlign::alNone) Realign(control);
  Perform(CM_CONTROLCHANGE, reinterpret_cast<uintptr_t>(control), 1);
  AdjustSize();
}

void TWinControl::RemoveControl(TControl* control) {
  // Searched from the end: controls mostly go the last first.
  auto found = std::find(FControls.rbegin(), FControls.rend(), control);
  if (found == FControls.rend()) return;
  const int i = int(FControls.rend() - found) - 1;
  auto* win = dynamic_cast<TWinControl*>(control);
  if (win) win->RemoveFocus(true);
  control->Invalidate();
  if (GetCaptureControl() == control) SetCaptureControl(nullptr);
  FControls.erase(FControls.begin() + i);
  // Compared as controls: a control being destroyed is no TWinControl any more.
  FTabList.erase(std::remove_if(FTabList.begin(), FTabList.end(),
                                [control](const TWinControl* c) { return static_cast<const TControl*>(c) == control; }),
                 FTabList.end());
  control->FParent = nullptr;
  if (CarriesNames(control)) ComponentNamesChanged();
  if (win) win->DestroyHandle();
  if (!IsDestroying()) {
    Perform(CM_CONTROLCHANGE, reinterpret_cast<uintptr_t>(control), 0);
    AdjustSize();
  }
}

void TWinControl::SetAutoSize(bool value) {
  if (FAutoSize == value) return;
  FAutoSize = value;
  AdjustSize();
}

void TWinControl::AdjustSize() {
  if (!FAutoSize || IsLoading() || IsDestroying() || FControls.empty()) return;
  int32_t right = 0, bottom = 0;
  for (TControl* c : FControls) {
    if (!c->Visible()) continue;
    right = std::max(right, c->Left() + c->Width());
    bottom = std::max(bottom, c->Top() + c->Height());
  }
  SetBounds(Left(), Top(), Width() - ClientWidth() + right, Height() - ClientHeight() + bottom);
}

void TWinControl::SetCtl3D(bool value) {
  FParentCtl3D = false;
  if (FCtl3D == value) return;
  FCtl3D = value;
  Perform(CM_CTL3DCHANGED);
}

void TWinControl::SetParentCtl3D(bool value) {
  if (FParentCtl3D == value) return;
  FParentCtl3D = value;
  if (value) ParentCtl3DChanged();
}

void TWinControl::ParentCtl3DChanged() {
  if (!FParentCtl3D || !Parent()) return;
  if (FCtl3D == Parent()->Ctl3D()) return;
  FCtl3D = Parent()->Ctl3D();
  Perform(CM_CTL3DCHANGED);
}

bool TWinControl::ContainsControl(const TControl* control) const {
  for (const TControl* c = control; c; c = c->Parent())
    if (c == this) return true;
  return false;
}

void TWinControl::AddKeyObserver(TWinControl* observer) {
  if (!observer || observer == this) return;
  if (std::find(FKeyObservers.begin(), FKeyObservers.end(), observer) != FKeyObservers.end()) return;
  FKeyObservers.push_back(observer);
  observer->FreeNotification(this);
}

// The free notification stays: the two may be linked for other reasons as well.
void TWinControl::RemoveKeyObserver(TWinControl* observer) {
  std::erase(FKeyObservers, observer);
}

void TWinControl::Notification(TComponent* component, TOperation operation) {
  TControl::Notification(component, operation);
  if (operation == TOperation::opRemove)
    std::erase_if(FKeyObservers, [component](TWinControl* observer) { return observer == component; });
}

void TWinControl::Broadcast(TMessage& message) {
  for (size_t i = 0; i < FControls.size(); ++i) {
    FControls[i]->Dispatch(message);
    if (message.Result != 0) return;
  }
}

TControl* TWinControl::ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls) const {
  auto hits = [&](const TControl* c) {
    if (!c->Visible() && !(c->IsDesigning() && !c->ControlStyle().Contains(TControlStyleItem::csNoDesignVisible)))
      return false;
    if (!c->Enabled() && !allowDisabled) return false;
    if (!c->BoundsRect().Contains(pos)) return false;
    TPoint local{pos.X - c->Left(), pos.Y - c->Top()};
    return const_cast<TControl*>(c)->Perform(CM_HITTEST, 0, MakeLParam(local.X, local.Y)) != 0;
  };
  if (allowWinControls)
    for (size_t i = FControls.size(); i-- > 0;)
      if (dynamic_cast<TWinControl*>(FControls[i]) && hits(FControls[i])) return FControls[i];
  for (size_t i = FControls.size(); i-- > 0;)
    if (!dynamic_cast<TWinControl*>(FControls[i]) && hits(FControls[i])) return FControls[i];
  return nullptr;
}

// The client area of a control of the given size within the given non-client insets.
static TRect ClientWithin(int32_t width, int32_t height, const TRect& insets) {
  return Rect(0, 0, std::max(0, width - insets.Left - insets.Right), std::max(0, height - insets.Top - insets.Bottom));
}

TRect TWinControl::ClientRect() const { return ClientWithin(Width(), Height(), NonClientInsets()); }

TPoint TWinControl::ClientOrigin() const {
  TRect insets = NonClientInsets();
  TPoint frame = Parent() ? Parent()->ClientOrigin() : TPoint{};
  if (Parent()) {
    frame.X += Left();
    frame.Y += Top();
  } else {
    frame = {Left(), Top()};
  }
  return {frame.X + insets.Left, frame.Y + insets.Top};
}

TRect TWinControl::FrameRectInWindow() const {
  if (!Parent()) return Rect(0, 0, Width(), Height());
  TRect parentClient = Parent()->ClientRectInWindow();
  return Bounds(parentClient.Left + Left(), parentClient.Top + Top(), Width(), Height());
}

// The insets are asked once, as this runs for every level above a control each time it is
// marked for painting.
TRect TWinControl::ClientRectInWindow() const {
  const TRect frame = FrameRectInWindow();
  const TRect insets = NonClientInsets();
  const TRect client = ClientWithin(Width(), Height(), insets);
  return Bounds(frame.Left + insets.Left, frame.Top + insets.Top, client.Width(), client.Height());
}

void TWinControl::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const {
  for (TControl* c : FControls)
    if (c->Owner() == root) proc(c);
  if (root == this)
    for (int i = 0; i < ComponentCount(); ++i)
      if (!Components(i)->HasParent()) proc(Components(i));
}

void TWinControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  TRect oldClient = ClientRect();
  TControl::SetBounds(left, top, width, height);
  TRect newClient = ClientRect();
  if (oldClient == newClient || IsLoading()) return;
  for (TControl* c : std::vector<TControl*>(FControls))
    if (c->Align() == TAlign::alNone) c->ApplyAnchors(oldClient, newClient);
  Realign();
}

void TWinControl::Realign(TControl* changed) {
  if (FAligning) return;
  FAligning = true;
  try {
    TRect rect = ClientRect();
    AlignControls(changed, rect);
  } catch (...) {
    FAligning = false;
    throw;
  }
  FAligning = false;
}

// Whether `a` goes before `b`, nearer the edge: the top ones by their tops, the left ones by
// their lefts, the bottom and right ones by their far edges; at an equal far edge the later
// child goes nearer the edge.
static bool TakesSideBefore(const TControl* a, const TControl* b, TAlign align) {
  switch (align) {
    case TAlign::alTop: return a->Top() < b->Top();
    case TAlign::alBottom: return a->Top() + a->Height() >= b->Top() + b->Height();
    case TAlign::alLeft: return a->Left() < b->Left();
    case TAlign::alRight: return a->Left() + a->Width() >= b->Left() + b->Width();
    default: return false;
  }
}

// The visible controls of one alignment in the order they take their side, so that a form
// file's layout comes back whatever order its controls were made in. The changed control is
// taken first and the others are put in before the first one they stand nearer the edge than.
static std::vector<TControl*> AlignedInOrder(const std::vector<TControl*>& controls, TAlign align,
                                             TControl* changed) {
  std::vector<TControl*> aligned;
  const auto takes = [align](const TControl* c) { return c->Align() == align && c->Visible(); };
  if (changed && takes(changed)) aligned.push_back(changed);
  for (TControl* c : controls) {
    if (c == changed || !takes(c)) continue;
    auto at = std::find_if(aligned.begin(), aligned.end(),
                           [&](const TControl* placed) { return TakesSideBefore(c, placed, align); });
    aligned.insert(at, c);
  }
  return aligned;
}

void TWinControl::AlignControls(TControl* changed, TRect& rect) {
  auto place = [&](TAlign align) {
    for (TControl* c : AlignedInOrder(FControls, align, changed)) {
      switch (align) {
        case TAlign::alTop:
          c->SetBounds(rect.Left, rect.Top, rect.Width(), c->Height());
          rect.Top += c->Height();
          break;
        case TAlign::alBottom:
          c->SetBounds(rect.Left, rect.Bottom - c->Height(), rect.Width(), c->Height());
          rect.Bottom -= c->Height();
          break;
        case TAlign::alLeft:
          c->SetBounds(rect.Left, rect.Top, c->Width(), rect.Height());
          rect.Left += c->Width();
          break;
        case TAlign::alRight:
          c->SetBounds(rect.Right - c->Width(), rect.Top, c->Width(), rect.Height());
          rect.Right -= c->Width();
          break;
        case TAlign::alClient: c->SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height()); break;
        default: break;
      }
    }
  };
  for (TAlign a : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) place(a);
}

bool TWinControl::Focused() const { return Application && Application->FocusedControl() == this; }

// The form itself need not be shown: a control can take the focus before its form is.
bool TWinControl::CanFocus() const {
  TCustomForm* form = GetParentForm(this);
  if (!form) return false;
  for (const TWinControl* c = this; c != form; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

void TWinControl::SetFocus() {
  TCustomForm* form = GetParentForm(this);
  if (!form) throw EInvalidOperation("Control '" + Name() + "' has no parent window");
  form->FocusControl(this);
}

void TWinControl::RemoveFocus(bool removing) {
  if (TCustomForm* form = GetParentForm(this); form && form != this) form->DefocusControl(this, removing);
}

void TWinControl::SetTabStop(bool value) {
  if (FTabStop == value) return;
  FTabStop = value;
  Perform(CM_TABSTOPCHANGED);
}

int32_t TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  const auto& list = Parent()->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : int32_t(it - list.begin());
}

void TWinControl::SetTabOrder(int32_t value) {
  if (IsLoading()) FTabOrder = value;
  else UpdateTabOrder(value);
}

void TWinControl::UpdateTabOrder(int32_t value) {
  const int32_t current = TabOrder();
  if (current < 0) return;
  auto& list = Parent()->FTabList;
  value = std::clamp(value, 0, int32_t(list.size()) - 1);
  if (value == current) return;
  list.erase(list.begin() + current);
  list.insert(list.begin() + value, this);
}

// Each child read with a place goes there, the lowest place first; the others fill the rest
// in the order they came.
void TWinControl::FixupTabList() {
  const int32_t count = int32_t(FTabList.size());
  std::vector<TWinControl*> placed(size_t(count), nullptr);
  for (TWinControl* c : FTabList)
    if (c->FTabOrder >= 0 && c->FTabOrder < count) placed[size_t(c->FTabOrder)] = c;
  for (int32_t i = 0; i < count; ++i)
    if (placed[size_t(i)]) placed[size_t(i)]->UpdateTabOrder(i);
}

void TWinControl::Loaded() {
  TControl::Loaded();
  FixupTabList();
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
  for (TWinControl* c : FTabList) {
    list.push_back(c);
    c->GetTabOrderList(list);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  const size_t count = list.size();
  auto found = std::find(list.begin(), list.end(), current);
  const size_t start = found != list.end() ? size_t(found - list.begin()) : goForward ? count - 1 : 0;
  size_t i = start;
  do {
    i = goForward ? (i + 1) % count : (i + count - 1) % count;
    TWinControl* c = list[i];
    if (c->CanFocus() && (!checkTabStop || c->TabStop()) && (!checkParent || c->Parent() == this)) return c;
  } while (i != start);
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
  if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop)) next->SetFocus();
}

void TWinControl::ColorChanged(TObject*) {}

// Adds the part of a rectangle of the window that lies on its surface to what needs painting.
static void MarkInvalid(forms::TWindowRecord& window, const TRect& windowRect) {
  if (windowRect.IsEmpty()) return;
  TRect r;
  if (!IntersectRect(r, windowRect, Rect(0, 0, window.Surface.Width, window.Surface.Height))) return;
  window.Invalid.Combine(window.Invalid, Region(ToRaster(r)), RegionOp::Or);
}

void TWinControl::InvalidateWindowRect(const TRect& windowRect) {
  if (forms::TWindowRecord* window = forms::WindowOf(this, false)) MarkInvalid(*window, windowRect);
}

void TWinControl::InvalidateClientRects(const TRect& first, const TRect& second) {
  forms::TWindowRecord* window = forms::WindowOf(this, false);
  if (!window) return;
  const TRect client = ClientRectInWindow();
  for (TRect r : {first, second}) {
    OffsetRect(r, client.Left, client.Top);
    MarkInvalid(*window, r);
  }
}

void TWinControl::Invalidate() { InvalidateWindowRect(FrameRectInWindow()); }

// Paints what is invalid and puts it on the screen, with whatever canvases drew on the window
// since it was last presented, before it returns.
void TWinControl::Update() {
  forms::TWindowRecord* window = forms::WindowOf(this, false);
  if (!window || (window->Invalid.IsEmpty() && window->Changed.IsEmpty())) return;
  forms::TWindowManager::Instance().PaintAndPresent();
}

void TWinControl::Repaint() {
  Invalidate();
  Update();
}

void TWinControl::EraseBackground(TCanvas& canvas) {
  canvas.Brush()->SetColor(Color());
  canvas.FillRect(ClientRect());
}

void TWinControl::PaintNonClient(TDeviceContext&, const Region&) {}

void TWinControl::PaintWindow(TCanvas&) { Paint(); }

void TWinControl::PaintTree(TDeviceContext& dc, const Region& clip) {
  bool shown = Visible() || (IsDesigning() && !FControlStyle.Contains(TControlStyleItem::csNoDesignVisible));
  if (!shown) return;
  forms::TWindowRecord* window = forms::WindowOf(this, false);
  if (!window) return;
  const Region frameClip = ClipTo(clip, ToRaster(FrameRectInWindow()));
  if (frameClip.IsEmpty()) return;
  // The frame lies outside the client area, so a clip within the client area has none of it to draw.
  const raster::Rect client = ToRaster(ClientRectInWindow()), bounds = frameClip.Bounds();
  if (bounds.Left < client.Left || bounds.Top < client.Top || bounds.Right > client.Right || bounds.Bottom > client.Bottom)
    PaintNonClient(dc, frameClip);
  const Region clientClip = ClipTo(frameClip, client);
  if (clientClip.IsEmpty()) return;
  // A child wholly outside the clip's bounds has nothing to paint: it is passed over before
  // any region work, as most of the children of a long list lie outside.
  const raster::Rect clipBounds = clientClip.Bounds();
  auto placeOf = [&client](const TControl* c) {
    const int left = client.Left + c->Left(), top = client.Top + c->Top();
    return raster::Rect{left, top, left + c->Width(), top + c->Height()};
  };
  auto reaches = [&](const TControl* c) { return !raster::Intersect(placeOf(c), clipBounds).IsEmpty(); };
  {
    forms::TPaintClipScope paintClip(*window);
    paintClip.Set(clientClip);
    // The canvas is kept for the next paint; a paint of this control that starts within this one
    // (an Update from a handler) makes its own.
    std::unique_ptr<TControlCanvas> canvas = std::move(FPaintCanvas);
    if (canvas) canvas->Restart();
    else canvas = std::make_unique<TControlCanvas>(this);
    EraseBackground(*canvas);
    PaintWindow(*canvas);
    FPaintCanvas = std::move(canvas);
    Region childClip;
    for (TControl* c : std::vector<TControl*>(FControls)) {
      if (!reaches(c)) continue;
      auto* graphic = dynamic_cast<TGraphicControl*>(c);
      if (!graphic) continue;
      bool visible = c->Visible() || (c->IsDesigning() && !c->ControlStyle().Contains(TControlStyleItem::csNoDesignVisible));
      if (!visible) continue;
      childClip = ClipTo(clientClip, placeOf(c));
      if (childClip.IsEmpty()) continue;
      paintClip.Set(childClip);
      // A canvas not made yet starts from its defaults anyway.
      if (graphic->FCanvas) graphic->FCanvas->SetHandleStale();
      graphic->Paint();
    }
  }
  for (TControl* c : std::vector<TControl*>(FControls))
    if (reaches(c))
      if (auto* child = dynamic_cast<TWinControl*>(c)) child->PaintTree(dc, clientClip);
}

void TWinControl::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case WM_NCHITTEST:
      // In the designer every point of a windowed control is client area.
      if (IsDesigning()) {
        m.Result = HTCLIENT;
        return;
      }
      DefaultHandler(m);
      return;
    case CM_FONTCHANGED:
      TControl::Dispatch(m);
      for (TControl* c : std::vector<TControl*>(FControls)) c->Perform(CM_PARENTFONTCHANGED);
      return;
    case CM_COLORCHANGED:
      FBrush->SetColor(Color());
      TControl::Dispatch(m);
      for (TControl* c : std::vector<TControl*>(FControls)) c->Perform(CM_PARENTCOLORCHANGED);
      return;
    case CM_CTL3DCHANGED:
      // The borders' width may change with the look.
      if (!IsLoading()) Realign();
      Invalidate();
      for (TControl* c : std::vector<TControl*>(FControls)) c->Perform(CM_PARENTCTL3DCHANGED);
      return;
    case CM_PARENTCTL3DCHANGED: ParentCtl3DChanged(); return;
    case CM_ENTER: DoEnter(); return;
    case CM_EXIT: DoExit(); return;
    case CM_ENABLEDCHANGED:
    case CM_VISIBLECHANGED:
      if (!Enabled() || !Visible()) RemoveFocus(false);
      TControl::Dispatch(m);
      return;
    case CM_FOCUSCHANGED:
      for (TControl* c : std::vector<TControl*>(FControls)) c->Dispatch(m);
      return;
    case CM_CHILDKEY:
      if (Parent()) Parent()->Dispatch(m);
      return;
    case WM_KEYDOWN:
    case WM_KEYUP: {
      uint16_t key = uint16_t(m.WParam);
      TShiftState shift = Application ? Application->KeyShift() : TShiftState{};
      if (m.Msg == WM_KEYDOWN) {
        for (size_t i = 0; i < FKeyObservers.size() && key != 0; ++i) FKeyObservers[i]->ObservedKeyDown(this, key, shift);
        if (key != 0) KeyDown(key, shift);
      } else {
        KeyUp(key, shift);
      }
      m.WParam = key;
      if (key == 0) m.Result = 1;
      // A key no one took: Shift+F10 and the menu key ask for the control's context menu.
      else if (m.Msg == WM_KEYDOWN && IsContextMenuKey(key, shift)) Perform(WM_CONTEXTMENU, 0, MakeLParam(-1, -1));
      return;
    }
    case WM_CHAR: {
      char key = char(m.WParam);
      KeyPress(key);
      m.WParam = uint8_t(key);
      if (key == 0) m.Result = 1;
      return;
    }
    case CM_SHOWHINTCHANGED:
      for (TControl* c : std::vector<TControl*>(FControls)) c->Perform(CM_PARENTSHOWHINTCHANGED);
      return;
    case CM_DIALOGCHAR:
    case CM_DIALOGKEY:
      Broadcast(m);
      return;
    case CM_SYSCOLORCHANGE:
      for (TControl* c : std::vector<TControl*>(FControls)) c->Dispatch(m);
      m.Result = 0;
      Invalidate();
      return;
    case WM_DISPLAYCHANGE:
      for (TControl* c : std::vector<TControl*>(FControls)) c->Dispatch(m);
      return;
    default: TControl::Dispatch(m);
  }
}

void TWinControl::DefaultHandler(TMessage& m) {
  if (m.Msg == WM_NCHITTEST) {
    TPoint p = ScreenToClient({TWMMouse(m).XPos(), TWMMouse(m).YPos()});
    m.Result = ClientRect().Contains(p) ? HTCLIENT : HTBORDER;
    return;
  }
  TControl::DefaultHandler(m);
}

// ---------------------------------------------------------------------------------------
// TCustomControl

VCL_CLASS_INFO(TCustomControl) {}

TCustomControl::TCustomControl(TComponent* owner)
    : TWinControl(owner), FCanvas(std::make_unique<TControlCanvas>(this)) {}
TCustomControl::~TCustomControl() = default;

void TCustomControl::PaintWindow(TCanvas&) {
  FCanvas->SetHandleStale();
  Paint();
}

// ---------------------------------------------------------------------------------------
// Scrolling

VCL_CLASS_INFO(TControlScrollBar) {
  b.Property("Increment", &TControlScrollBar::Increment, &TControlScrollBar::SetIncrement).Default(8);
  b.Property("Position", &TControlScrollBar::Position, &TControlScrollBar::SetPosition).Default(0);
  // A range that follows the children is not stored.
  b.Property("Range", &TControlScrollBar::Range, &TControlScrollBar::SetRange)
      .Default(0)
      .Stored([](const TControlScrollBar* bar) { return !bar->Control()->AutoScroll(); });
  b.Property("Visible", &TControlScrollBar::Visible, &TControlScrollBar::SetVisible).Default(true);
}

int32_t TControlScrollBar::ControlSize() const {
  TRect client = FControl->ClientRect();
  return FKind == TScrollBarKind::sbVertical ? client.Height() : client.Width();
}

bool TControlScrollBar::IsScrollBarVisible() const {
  if (!FVisible) return false;
  // Compare with the size the control would have without this bar's own thickness.
  int32_t size = FKind == TScrollBarKind::sbVertical ? FControl->Height() : FControl->Width();
  return FRange > size;
}

void TControlScrollBar::SetPosition(int32_t value) {
  int32_t maxPosition = std::max(0, FRange - ControlSize());
  value = std::clamp(value, 0, maxPosition);
  if (value == FPosition) return;
  int32_t delta = FPosition - value;
  FPosition = value;
  if (FKind == TScrollBarKind::sbVertical) FControl->ScrollBy(0, delta);
  else FControl->ScrollBy(delta, 0);
}

void TControlScrollBar::SetRange(int32_t value) {
  value = std::max(0, value);
  if (value == FRange) return;
  bool wasVisible = IsScrollBarVisible();
  FRange = value;
  if (wasVisible != IsScrollBarVisible()) FControl->Invalidate();
  SetPosition(FPosition);
  FControl->Invalidate();
}

void TControlScrollBar::SetVisible(bool value) {
  if (FVisible == value) return;
  FVisible = value;
  FControl->Invalidate();
}

void TControlScrollBar::Assign(const TPersistent* source) {
  if (auto* o = dynamic_cast<const TControlScrollBar*>(source)) {
    FIncrement = o->FIncrement;
    FVisible = o->FVisible;
    SetRange(o->FRange);
    SetPosition(o->FPosition);
    return;
  }
  TPersistent::Assign(source);
}

VCL_CLASS_INFO(TScrollingWinControl) {
  b.Property("AutoScroll", &TScrollingWinControl::AutoScroll, &TScrollingWinControl::SetAutoScroll).Default(true).Unpublished();
  b.Property("HorzScrollBar", &TScrollingWinControl::HorzScrollBar, &TScrollingWinControl::SetHorzScrollBar).Unpublished();
  b.Property("VertScrollBar", &TScrollingWinControl::VertScrollBar, &TScrollingWinControl::SetVertScrollBar).Unpublished();
}

TScrollingWinControl::TScrollingWinControl(TComponent* owner)
    : TWinControl(owner),
      FHorz(std::make_unique<TControlScrollBar>(this, TScrollBarKind::sbHorizontal)),
      FVert(std::make_unique<TControlScrollBar>(this, TScrollBarKind::sbVertical)),
      FTracker(std::make_unique<TScrollBarTracker>(
          *this, [this](bool vertical) { return BarOf(vertical); },
          [this](bool vertical, int code, int position) {
            ScrollMessage(vertical ? TScrollBarKind::sbVertical : TScrollBarKind::sbHorizontal, code, position);
          })) {}

TScrollingWinControl::~TScrollingWinControl() = default;

void TScrollingWinControl::SetAutoScroll(bool value) {
  if (FAutoScroll == value) return;
  FAutoScroll = value;
  UpdateScrollRanges();
}

TRect TScrollingWinControl::NonClientInsets() const {
  TRect insets = TWinControl::NonClientInsets();
  if (FVert && FVert->IsScrollBarVisible()) insets.Right += kScrollBarSize;
  if (FHorz && FHorz->IsScrollBarVisible()) insets.Bottom += kScrollBarSize;
  return insets;
}

void TScrollingWinControl::ScrollBy(int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  FUpdatingRanges = true;
  for (TControl* c : std::vector<TControl*>(FControls))
    c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
  FUpdatingRanges = false;
  // Children moved without their reach being followed (a scroll bar's move keeps it, a bare
  // scroll and re-aligned children do not).
  FReachKnown = false;
  Invalidate();
}

void TScrollingWinControl::ScrollInView(TControl* control) {
  if (!control || control == this || !ContainsControl(control)) return;
  // Where the control is in this one's client area, however deep it stands.
  const TPoint at = ScreenToClient(control->Parent()->ClientToScreen({control->Left(), control->Top()}));
  TRect client = ClientRect();
  if (at.Y < 0) FVert->SetPosition(FVert->Position() + at.Y);
  else if (at.Y + control->Height() > client.Height())
    FVert->SetPosition(FVert->Position() + at.Y + control->Height() - client.Height());
  if (at.X < 0) FHorz->SetPosition(FHorz->Position() + at.X);
  else if (at.X + control->Width() > client.Width())
    FHorz->SetPosition(FHorz->Position() + at.X + control->Width() - client.Width());
}

static bool CountsForRange(const TControl* c) { return c->Visible() || c->IsDesigning(); }

void TScrollingWinControl::UpdateScrollRanges() {
  if (!FAutoScroll || FUpdatingRanges) return;
  CountReach(FRight, true);
  CountReach(FBottom, false);
  FReachKnown = true;
  ApplyRanges();
}

int32_t TScrollingWinControl::ReachOf(const TControl* child, bool horizontal) const {
  return horizontal ? child->Left() + child->Width() + FHorz->Position() : child->Top() + child->Height() + FVert->Position();
}

void TScrollingWinControl::CountReach(TChildReach& reach, bool horizontal) {
  reach.Restart(0);
  for (TControl* c : FControls) {
    if (!CountsForRange(c)) continue;
    const int32_t r = ReachOf(c, horizontal);
    if (r > reach.Max) reach.Restart(r);
    if (r == reach.Max) reach.Hold(c);
  }
}

void TScrollingWinControl::ApplyRanges() {
  FUpdatingRanges = true;
  FHorz->SetRange(FRight.Max);
  FVert->SetRange(FBottom.Max);
  FUpdatingRanges = false;
}

// Marks are handed out once, to one axis of one control, so no child can carry a stale one
// that matches.
static uint64_t NewReachMark() {
  static uint64_t last = 0;
  return ++last;
}

TScrollingWinControl::TChildReach::TChildReach(int axis) : Axis(axis), Mark(NewReachMark()) {}

void TScrollingWinControl::TChildReach::Restart(int32_t max) {
  Max = max;
  Holders = 0;
  Mark = NewReachMark();
}

void TScrollingWinControl::TChildReach::Hold(TControl* child) {
  child->FReachMarks[Axis] = Mark;
  ++Holders;
}

bool TScrollingWinControl::TChildReach::Update(TControl* child, bool counted, int32_t reach) {
  uint64_t& mark = child->FReachMarks[Axis];
  const bool held = mark == Mark;
  if (counted && reach > Max) {
    Restart(reach);
    Hold(child);
    return true;
  }
  if (counted && reach == Max) {
    if (!held) Hold(child);
    return true;
  }
  if (!held) return true;
  mark = 0;
  // Nothing reaches below 0: the reach never drops under it.
  return !(--Holders == 0 && Max > 0);
}

void TScrollingWinControl::ChildExtentChanged(TControl* child) {
  if (!FAutoScroll || FUpdatingRanges) return;
  // In the designer children may turn designing without moving: count them all.
  if (!FReachKnown || !child || IsDesigning()) {
    UpdateScrollRanges();
    return;
  }
  // An axis that still knows its farthest children holds as it is: only the other is counted.
  const bool counted = child->Parent() == this && CountsForRange(child);
  if (!FRight.Update(child, counted, ReachOf(child, true))) CountReach(FRight, true);
  if (!FBottom.Update(child, counted, ReachOf(child, false))) CountReach(FBottom, false);
  ApplyRanges();
}

void TScrollingWinControl::AlignControls(TControl* control, TRect& rect) {
  TWinControl::AlignControls(control, rect);
  UpdateScrollRanges();
}

void TScrollingWinControl::ScrollMessage(TScrollBarKind kind, int code, int position) {
  TControlScrollBar* bar = kind == TScrollBarKind::sbVertical ? FVert.get() : FHorz.get();
  int page = std::max(1, bar->ControlSize() * 9 / 10);
  switch (code) {
    case SB_LINEUP: bar->SetPosition(bar->Position() - bar->Increment()); break;
    case SB_LINEDOWN: bar->SetPosition(bar->Position() + bar->Increment()); break;
    case SB_PAGEUP: bar->SetPosition(bar->Position() - page); break;
    case SB_PAGEDOWN: bar->SetPosition(bar->Position() + page); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: bar->SetPosition(position); break;
    case SB_TOP: bar->SetPosition(0); break;
    case SB_BOTTOM: bar->SetPosition(bar->Range()); break;
    default: break;
  }
}

bool TScrollingWinControl::ScrollByWheel(int lines) {
  if (!FVert->IsScrollBarVisible()) return false;
  FVert->SetPosition(FVert->Position() + lines * FVert->Increment());
  return true;
}

std::optional<TScrollBarGeometry> TScrollingWinControl::BarOf(bool vertical) const {
  const TControlScrollBar& bar = vertical ? *FVert : *FHorz;
  if (!bar.IsScrollBarVisible()) return std::nullopt;
  const TRect client = ClientRect();
  return TScrollBarGeometry{vertical ? VerticalBarBeside(client) : HorizontalBarBeside(client), vertical,
                            {bar.Position(), bar.Range(), bar.ControlSize()}};
}

void TScrollingWinControl::Dispatch(TMessage& m) {
  if (FTracker->Handle(m)) return;
  switch (m.Msg) {
    case WM_VSCROLL: ScrollMessage(TScrollBarKind::sbVertical, int(m.WParam & 0xFFFF), int(int16_t(m.WParam >> 16))); return;
    case WM_HSCROLL: ScrollMessage(TScrollBarKind::sbHorizontal, int(m.WParam & 0xFFFF), int(int16_t(m.WParam >> 16))); return;
    case WM_NCLBUTTONDOWN: FTracker->Press(ScreenToClient({TWMMouse(m).XPos(), TWMMouse(m).YPos()})); return;
    case CM_CONTROLCHANGE:
      TWinControl::Dispatch(m);
      if (!IsDestroying()) ChildExtentChanged(reinterpret_cast<TControl*>(m.WParam));
      return;
    default: TWinControl::Dispatch(m);
  }
}

void TScrollingWinControl::DefaultHandler(TMessage& m) {
  if (m.Msg == WM_NCHITTEST) {
    m.Result = FTracker->HitTest(ScreenToClient({TWMMouse(m).XPos(), TWMMouse(m).YPos()}));
    if (m.Result != HTNOWHERE) return;
  }
  TWinControl::DefaultHandler(m);
}

void TScrollingWinControl::PaintNonClient(TDeviceContext& dc, const Region& clip) {
  dc.Origin = {};
  dc.Clip = clip;
  FTracker->PaintBeside(dc, ClientRectInWindow(), Enabled());
}

// ---------------------------------------------------------------------------------------

TWinControl* FindControl(HWND handle) {
  forms::TWindowRecord* record = forms::TWindowManager::Instance().Find(handle);
  return record ? record->Control : nullptr;
}

}  // namespace vcl
