#include "DesignSurface.h"

#include <algorithm>
#include <utility>

#include "PaletteBar.h"
#include "vcl/Clipbrd.h"
#include "vcl/DesignEditors.h"
#include "vcl/FormFile.h"
#include "vcl/Graphics.h"
#include "vcl/Menus.h"
#include "vcl/Windows.h"

namespace vogdesigner {

using namespace vcl;

namespace {

constexpr int kHandleSize = 5;
constexpr int kIconSize = 28;  // a non-visual component's icon on the form

bool IsContainer(const TControl* control) {
  return dynamic_cast<const TWinControl*>(control) &&
         control->ControlStyle().Contains(TControlStyleItem::csAcceptsControls);
}

TFormObject* FindObject(TFormObject& tree, const std::string& name) {
  if (SameText(tree.Name, name)) return &tree;
  for (TFormObject& child : tree.Children)
    if (TFormObject* found = FindObject(child, name)) return found;
  return nullptr;
}

// The objects of a clipboard text: each begins on a line of its own at the left margin.
std::vector<TFormObject> ParseObjects(const std::string& text) {
  std::vector<TFormObject> objects;
  size_t start = std::string::npos;
  auto flush = [&](size_t end) {
    if (start != std::string::npos) objects.push_back(ParseFormText(text.substr(start, end - start)));
  };
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + at, end - at);
    if (line.starts_with("object ") || line.starts_with("inherited ") || line.starts_with("inline ")) {
      flush(at);
      start = at;
    }
    at = end + 1;
  }
  flush(text.size());
  if (objects.empty()) throw EParserError("The clipboard holds no components");
  return objects;
}

// Gives the object and those inside it names the form does not use yet.
void MakeNamesUnique(TFormObject& object, IFormDesigner& designer, std::vector<std::string>& taken) {
  auto used = [&](const std::string& name) {
    return designer.GetComponent(name) ||
           std::any_of(taken.begin(), taken.end(), [&](const std::string& t) { return SameText(t, name); });
  };
  if (!object.Name.empty() && used(object.Name)) {
    std::string base = object.Name;
    while (!base.empty() && base.back() >= '0' && base.back() <= '9') base.pop_back();
    for (int n = 1;; ++n)
      if (!used(base + std::to_string(n))) {
        object.Name = base + std::to_string(n);
        break;
      }
  }
  taken.push_back(object.Name);
  for (TFormObject& child : object.Children) MakeNamesUnique(child, designer, taken);
}

}  // namespace

int SnapToGrid(int value, int grid) {
  if (grid <= 1) return value;
  const int down = value >= 0 ? value / grid * grid : -((-value + grid - 1) / grid * grid);
  return value - down >= (grid + 1) / 2 ? down + grid : down;
}

TRect GrabHandleRect(const TRect& bounds, GrabHandle handle) {
  const int xs[] = {bounds.Left, (bounds.Left + bounds.Right) / 2, bounds.Right - 1};
  const int ys[] = {bounds.Top, (bounds.Top + bounds.Bottom) / 2, bounds.Bottom - 1};
  static const int column[] = {0, 1, 2, 2, 2, 1, 0, 0};
  static const int row[] = {0, 0, 0, 1, 2, 2, 2, 1};
  const int i = int(handle);
  return Bounds(xs[column[i]] - kHandleSize / 2, ys[row[i]] - kHandleSize / 2, kHandleSize, kHandleSize);
}

TRect ResizeByHandle(const TRect& bounds, GrabHandle handle, int dx, int dy, int grid) {
  const int i = int(handle);
  const bool left = i == 0 || i == 6 || i == 7, right = i >= 2 && i <= 4;
  const bool top = i <= 2, bottom = i >= 4 && i <= 6;
  TRect r = bounds;
  if (left) r.Left = std::min(SnapToGrid(r.Left + dx, grid), r.Right - 1);
  if (right) r.Right = std::max(SnapToGrid(r.Right + dx, grid), r.Left + 1);
  if (top) r.Top = std::min(SnapToGrid(r.Top + dy, grid), r.Bottom - 1);
  if (bottom) r.Bottom = std::max(SnapToGrid(r.Bottom + dy, grid), r.Top + 1);
  return r;
}

DesignSurface::DesignSurface(DesignDocument& document, SurfaceSettings settings)
    : FDocument(document), FDesigner(document.Designer()), FSettings(settings), FHistory(settings.UndoSteps) {
  FDesigner.SetSurface(this);
  FDesigner.AddObserver(this);
  StartOver();
}

DesignSurface::~DesignSurface() {
  ClearOverlay();
  if (GetCaptureControl() && GetCaptureControl() == Form()) SetCaptureControl(nullptr);
  FDesigner.RemoveObserver(this);
  FDesigner.SetSurface(nullptr);
}

void DesignSurface::StartOver() {
  FRoot = FDesigner.GetRoot();
  FHistory.Clear();
  FDrag = DragKind::None;
  FStart.clear();
  FLast = FRoot ? CurrentState() : DesignState{};
  if (TCustomForm* form = Form()) form->Invalidate();  // its grid
  DrawOverlay();
}

TCustomForm* DesignSurface::Form() const { return dynamic_cast<TCustomForm*>(FDesigner.GetRoot()); }

TControl* DesignSurface::DesignedControl(TControl* sender) const {
  TComponent* root = FDesigner.GetRoot();
  TControl* control = sender;
  while (control && control != root && control->Owner() != root) control = control->Parent();
  return control;
}

TComponent* DesignSurface::ComponentAt(TControl* sender, TPoint screen) const {
  TComponent* component = DesignedControl(sender);
  if (component != FDesigner.GetRoot()) return component;
  TComponent* icon = IconAt(Form()->ScreenToClient(screen));
  return icon ? icon : component;
}

bool DesignSurface::IsIcon(const TComponent* component) const {
  return component && component != FDesigner.GetRoot() && !dynamic_cast<const TControl*>(component);
}

std::vector<TControl*> DesignSurface::SelectedControls() const {
  std::vector<TControl*> controls;
  for (TPersistent* selected : FDesigner.GetSelections())
    if (auto* control = dynamic_cast<TControl*>(selected); control && control != FDesigner.GetRoot() && control->Parent())
      controls.push_back(control);
  return controls;
}

std::vector<TComponent*> DesignSurface::SelectedPlaced() const {
  std::vector<TComponent*> placed;
  for (TPersistent* selected : FDesigner.GetSelections())
    if (auto* component = dynamic_cast<TComponent*>(selected); IsIcon(component) ||
        (component != FDesigner.GetRoot() && dynamic_cast<TControl*>(component) && static_cast<TControl*>(component)->Parent()))
      placed.push_back(component);
  return placed;
}

TRect DesignSurface::Place(const TComponent* component) const {
  if (auto* control = dynamic_cast<const TControl*>(component)) return control->BoundsRect();
  const int32_t info = component->DesignInfo();
  return Bounds(int16_t(uint16_t(uint32_t(info))), int16_t(uint16_t(uint32_t(info) >> 16)), kIconSize, kIconSize);
}

void DesignSurface::SetPlace(TComponent* component, const TRect& place) {
  if (auto* control = dynamic_cast<TControl*>(component)) return control->SetBoundsRect(place);
  component->SetDesignInfo(int32_t(uint32_t(uint16_t(place.Left)) | (uint32_t(uint16_t(place.Top)) << 16)));
  if (TCustomForm* form = Form()) form->Invalidate();
}

TRect DesignSurface::ScreenPlace(const TComponent* component) const {
  auto* control = dynamic_cast<const TControl*>(component);
  const TWinControl* parent = control ? control->Parent() : Form();
  const TRect r = Place(component);
  const TPoint topLeft = parent->ClientToScreen(r.TopLeft());
  return Bounds(topLeft.X, topLeft.Y, r.Width(), r.Height());
}

TComponent* DesignSurface::IconAt(TPoint client) const {
  TComponent* root = FDesigner.GetRoot();
  for (int i = root->ComponentCount() - 1; i >= 0; --i)
    if (IsIcon(root->Components(i)) && Place(root->Components(i)).Contains(client)) return root->Components(i);
  return nullptr;
}

TPoint DesignSurface::HandleCentre(TComponent* component, GrabHandle handle) const {
  const TRect r = GrabHandleRect(ScreenPlace(component), handle);
  return {r.Left + kHandleSize / 2, r.Top + kHandleSize / 2};
}

// ---- States and undo

DesignState DesignSurface::CurrentState() {
  DesignState state{WriteFormText(FDocument.Session().Describe(FDesigner.GetRoot())), {}};
  for (TPersistent* selected : FDesigner.GetSelections()) state.Selection.push_back(FDesigner.GetObjectName(selected));
  return state;
}

void DesignSurface::DesignModified() {
  if (FQuiet) return;
  FHistory.Changed(std::move(FLast));
  FLast = CurrentState();
  DrawOverlay();
}

void DesignSurface::SelectionChanged() {
  if (FDesigner.GetRoot() != FRoot) return StartOver();
  if (!FQuiet) {
    FLast.Selection.clear();
    for (TPersistent* selected : FDesigner.GetSelections())
      FLast.Selection.push_back(FDesigner.GetObjectName(selected));
  }
  DrawOverlay();
}

void DesignSurface::Commit(DesignState before) {
  FHistory.Changed(std::move(before));
  FLast = CurrentState();
  FQuiet = true;
  FDesigner.Modified();
  FQuiet = false;
  DrawOverlay();
}

void DesignSurface::Reread(const TFormObject& tree, const std::vector<std::string>& selection) {
  FQuiet = true;
  try {
    FDocument.Session().Reread(tree, FDesigner.GetRoot());
  } catch (...) {
    FDesigner.SetSelections({});
    FQuiet = false;
    throw;
  }
  TDesignerSelections selected;
  for (const std::string& name : selection)
    if (TComponent* component = FDesigner.GetComponent(name)) selected.push_back(component);
  FDesigner.SetSelections(selected);
  FQuiet = false;
}

void DesignSurface::Restore(const DesignState& state) {
  Reread(ParseFormText(state.FormText), state.Selection);
  FLast = state;
  FQuiet = true;
  FDesigner.Modified();
  FQuiet = false;
  DrawOverlay();
}

void DesignSurface::Undo() {
  if (FHistory.CanUndo()) Restore(FHistory.Undo(CurrentState()));
}

void DesignSurface::Redo() {
  if (FHistory.CanRedo()) Restore(FHistory.Redo(CurrentState()));
}

// ---- The clipboard and deletion

void DesignSurface::CopySelection() {
  TFormObject tree = FDocument.Session().Describe(FDesigner.GetRoot());
  std::string text;
  for (TPersistent* selected : FDesigner.GetSelections()) {
    auto* component = dynamic_cast<TComponent*>(selected);
    if (!component || component == FDesigner.GetRoot()) continue;
    if (const TFormObject* object = FindObject(tree, component->Name())) text += WriteFormText(*object);
  }
  if (!text.empty()) Clipboard()->SetAsText(text);
}

void DesignSurface::CutSelection() {
  CopySelection();
  DeleteSelection();
}

void DesignSurface::Paste() {
  std::vector<TFormObject> objects = ParseObjects(Clipboard()->AsText());
  TComponent* root = FDesigner.GetRoot();
  const TDesignerSelections selection = FDesigner.GetSelections();
  auto* container = selection.size() == 1 ? dynamic_cast<TControl*>(selection[0]) : nullptr;
  if (!container || !IsContainer(container) || (container != root && container->Owner() != root)) container = nullptr;
  TFormObject tree = FDocument.Session().Describe(root);
  TFormObject* parent = container && container != root ? FindObject(tree, container->Name()) : &tree;
  std::vector<std::string> taken, pasted;
  for (TFormObject& object : objects) {
    const TMetaClass& cls = FindClass(object.ClassName);
    MakeNamesUnique(object, FDesigner, taken);
    // Pasted controls come last in their container's tab order.
    std::erase_if(object.Properties, [](const TFormProperty& p) { return SameText(p.Name, "TabOrder"); });
    pasted.push_back(object.Name);
    (cls.InheritsFrom(TControl::StaticClass()) ? parent : &tree)->Children.push_back(std::move(object));
  }
  DesignState before = FLast;
  try {
    Reread(tree, pasted);
  } catch (...) {
    Reread(ParseFormText(before.FormText), before.Selection);
    throw;
  }
  Commit(std::move(before));
}

void DesignSurface::DeleteSelection() {
  std::vector<std::string> names;
  for (TPersistent* selected : FDesigner.GetSelections())
    if (auto* component = dynamic_cast<TComponent*>(selected); component && component != FDesigner.GetRoot())
      names.push_back(component->Name());
  if (names.empty()) return;
  DesignState before = FLast;
  FQuiet = true;
  for (const std::string& name : names)
    if (TComponent* component = FDesigner.GetRoot()->FindComponent(name)) FDesigner.DeleteComponent(component);
  FQuiet = false;
  Commit(std::move(before));
}

// ---- Bounds

void DesignSurface::ChangeBounds(const std::function<TRect(const TRect&)>& change) {
  bool moved = false;
  for (TComponent* component : SelectedPlaced()) {
    const TRect before = Place(component);
    SetPlace(component, change(before));
    moved = moved || Place(component) != before;
  }
  if (moved) FDesigner.Modified();
}

void DesignSurface::MoveSelection(int dx, int dy) {
  ChangeBounds([=](TRect r) {
    OffsetRect(r, dx, dy);
    return r;
  });
}

void DesignSurface::ResizeSelection(int dw, int dh) {
  ChangeBounds([=](TRect r) {
    r.Right = std::max(r.Left + 1, r.Right + dw);
    r.Bottom = std::max(r.Top + 1, r.Bottom + dh);
    return r;
  });
}

void DesignSurface::AlignSelectionToGrid() {
  const int grid = FSettings.Grid;
  ChangeBounds([grid](const TRect& r) {
    return Bounds(SnapToGrid(r.Left, grid), SnapToGrid(r.Top, grid), r.Width(), r.Height());
  });
}

void DesignSurface::BringSelectionToFront() {
  std::vector<TControl*> controls = SelectedControls();
  if (controls.empty()) return;
  for (TControl* control : controls) control->BringToFront();
  FDesigner.Modified();
}

void DesignSurface::SendSelectionToBack() {
  std::vector<TControl*> controls = SelectedControls();
  if (controls.empty()) return;
  for (TControl* control : controls) control->SendToBack();
  FDesigner.Modified();
}

// ---- Selection by keys

void DesignSurface::SelectParent() {
  std::vector<TControl*> controls = SelectedControls();
  if (controls.empty()) return;
  TControl* parent = DesignedControl(controls[0]->Parent());
  FDesigner.SelectComponent(parent ? parent : FDesigner.GetRoot());
}

void DesignSurface::SelectNext(bool backwards) {
  TComponent* root = FDesigner.GetRoot();
  const int count = root->ComponentCount();
  if (count == 0) return;
  const TDesignerSelections selection = FDesigner.GetSelections();
  int at = -1;
  for (int i = 0; i < count; ++i)
    if (!selection.empty() && root->Components(i) == selection[0]) at = i;
  const int next = at < 0 ? (backwards ? count - 1 : 0) : (at + (backwards ? count - 1 : 1)) % count;
  FDesigner.SelectComponent(root->Components(next));
}

// ---- Messages

bool DesignSurface::IsDesignMsg(TControl* sender, TMessage& message) {
  if (message.Msg >= WM_MOUSEFIRST && message.Msg <= WM_MOUSELAST) return MouseMessage(sender, message);
  if (message.Msg == WM_KEYDOWN) {
    KeyDown(uint16_t(message.WParam), Application->KeyShift());
    return true;
  }
  return message.Msg == WM_KEYUP || message.Msg == WM_CHAR;
}

void DesignSurface::KeyDown(uint16_t key, TShiftState shift) {
  const bool ctrl = shift.Contains(TShiftStateItem::ssCtrl), shifted = shift.Contains(TShiftStateItem::ssShift);
  const int dx = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0, dy = key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0;
  if ((dx || dy) && ctrl) MoveSelection(dx, dy);
  else if ((dx || dy) && shifted) ResizeSelection(dx, dy);
  else if (key == VK_DELETE) DeleteSelection();
  else if (key == VK_ESCAPE) SelectParent();
  else if (key == VK_TAB) SelectNext(shifted);
  else if (ctrl && key == 'Z') shifted ? Redo() : Undo();
  else if (ctrl && key == 'C') CopySelection();
  else if (ctrl && key == 'X') CutSelection();
  else if (ctrl && key == 'V') Paste();
}

bool DesignSurface::MouseMessage(TControl* sender, TMessage& message) {
  TWMMouse mouse(message);
  const TPoint screen = sender->ClientToScreen({mouse.XPos(), mouse.YPos()});
  switch (message.Msg) {
    case WM_LBUTTONDOWN: MouseDown(sender, screen, mouse.Keys()); return true;
    case WM_MOUSEMOVE: MouseMove(screen); return true;
    case WM_LBUTTONUP: MouseUp(screen); return true;
    case WM_LBUTTONDBLCLK:
      if (TComponent* component = ComponentAt(sender, screen); component && component != FDesigner.GetRoot())
        GetComponentEditor(component, &FDesigner)->Edit();
      return true;
    case WM_RBUTTONUP:
      if (TComponent* component = ComponentAt(sender, screen)) ShowContextMenu(component, screen);
      return true;
    default: return message.Msg != WM_MOUSEWHEEL;
  }
}

void DesignSurface::MouseDown(TControl* sender, TPoint screen, uint32_t keys) {
  FDownAt = screen;
  FStart.clear();
  std::vector<TControl*> selected = SelectedControls();
  if (selected.size() == 1 && FDesigner.GetSelections().size() == 1)
    for (int h = 0; h < 8; ++h)
      if (GrabHandleRect(ScreenPlace(selected[0]), GrabHandle(h)).Contains(screen)) {
        FDrag = DragKind::Resize;
        FHandle = GrabHandle(h);
        FStart.push_back({selected[0]->Name(), selected[0]->BoundsRect()});
        SetCaptureControl(Form());
        return;
      }
  TComponent* target = ComponentAt(sender, screen);
  if (!target) return;
  auto* control = dynamic_cast<TControl*>(target);
  if (target == FDesigner.GetRoot() || ((keys & MK_CONTROL) && IsContainer(control))) {
    FDrag = DragKind::Band;
    FBandParent = static_cast<TWinControl*>(control);
    FBand = {screen.X, screen.Y, screen.X, screen.Y};
    FBandAdds = (keys & MK_SHIFT) != 0;
    SetCaptureControl(Form());
    return;
  }
  TDesignerSelections selection = FDesigner.GetSelections();
  const auto at = std::find(selection.begin(), selection.end(), target);
  if (keys & MK_SHIFT) {
    if (at != selection.end()) selection.erase(at);
    else selection.push_back(target);
    std::erase(selection, static_cast<TPersistent*>(FDesigner.GetRoot()));
    FDesigner.SetSelections(selection);
    return;
  }
  if (at == selection.end()) FDesigner.SelectComponent(target);
  FDrag = DragKind::Move;
  FStart.push_back({target->Name(), Place(target)});
  for (TComponent* other : SelectedPlaced())
    if (other != target) FStart.push_back({other->Name(), Place(other)});
  SetCaptureControl(Form());
}

void DesignSurface::MouseMove(TPoint screen) {
  if (FDrag == DragKind::None) return;
  const int dx = screen.X - FDownAt.X, dy = screen.Y - FDownAt.Y;
  // Back at the press, the controls are where they were: a click does not snap them.
  const bool still = dx == 0 && dy == 0;
  const int grid = still || Application->KeyShift().Contains(TShiftStateItem::ssAlt) ? 1 : FSettings.Grid;
  TComponent* root = FDesigner.GetRoot();
  if (FDrag == DragKind::Band) {
    FBand = {std::min(FDownAt.X, screen.X), std::min(FDownAt.Y, screen.Y), std::max(FDownAt.X, screen.X) + 1,
             std::max(FDownAt.Y, screen.Y) + 1};
  } else if (FDrag == DragKind::Resize) {
    if (auto* control = dynamic_cast<TControl*>(root->FindComponent(FStart[0].Name)))
      control->SetBoundsRect(ResizeByHandle(FStart[0].Bounds, FHandle, dx, dy, grid));
  } else {
    const TRect& lead = FStart[0].Bounds;
    const int mx = SnapToGrid(lead.Left + dx, grid) - lead.Left, my = SnapToGrid(lead.Top + dy, grid) - lead.Top;
    for (const Placed& placed : FStart)
      if (TComponent* component = root->FindComponent(placed.Name)) {
        TRect r = placed.Bounds;
        OffsetRect(r, mx, my);
        SetPlace(component, r);
      }
  }
  DrawOverlay();
}

void DesignSurface::MouseUp(TPoint screen) {
  if (FDrag == DragKind::None) return;
  MouseMove(screen);
  const DragKind drag = std::exchange(FDrag, DragKind::None);
  if (GetCaptureControl() == Form()) SetCaptureControl(nullptr);
  if (drag == DragKind::Band) {
    SelectInBand();
    DrawOverlay();
    return;
  }
  for (const Placed& placed : FStart)
    if (TComponent* component = FDesigner.GetRoot()->FindComponent(placed.Name);
        component && Place(component) != placed.Bounds) {
      FDesigner.Modified();
      break;
    }
  DrawOverlay();
}

// The controls of the band's container that the band touches, on the form its icons too; the
// container when none.
void DesignSurface::SelectInBand() {
  TDesignerSelections selection = FBandAdds ? FDesigner.GetSelections() : TDesignerSelections{};
  TComponent* root = FDesigner.GetRoot();
  if (FBandAdds) std::erase(selection, static_cast<TPersistent*>(root));
  bool found = false;
  auto take = [&](TComponent* component) {
    TRect common;
    if (!IntersectRect(common, ScreenPlace(component), FBand)) return;
    found = true;
    if (std::find(selection.begin(), selection.end(), component) == selection.end()) selection.push_back(component);
  };
  for (int i = 0; i < FBandParent->ControlCount(); ++i)
    if (FBandParent->Controls(i)->Owner() == root) take(FBandParent->Controls(i));
  if (FBandParent == root)
    for (int i = 0; i < root->ComponentCount(); ++i)
      if (IsIcon(root->Components(i))) take(root->Components(i));
  if (!found && !FBandAdds) selection = {FBandParent};
  FDesigner.SetSelections(selection);
}

// The component editor's verbs, then the surface's own commands on the selection.
void DesignSurface::ShowContextMenu(TComponent* control, TPoint screen) {
  const TDesignerSelections selection = FDesigner.GetSelections();
  if (std::find(selection.begin(), selection.end(), control) == selection.end()) FDesigner.SelectComponent(control);
  FMenu = std::make_unique<TPopupMenu>(nullptr);
  auto add = [this](const std::string& caption, std::function<void()> action) {
    auto* item = new TMenuItem(FMenu.get());
    item->SetCaption(caption);
    if (action) item->OnClick = [action](TObject*) { action(); };
    FMenu->Items()->Add(item);
  };
  if (control != FDesigner.GetRoot()) {
    std::shared_ptr<TComponentEditor> editor = GetComponentEditor(control, &FDesigner);
    for (int i = 0; i < editor->GetVerbCount(); ++i) add(editor->GetVerb(i), [editor, i] { editor->ExecuteVerb(i); });
    if (editor->GetVerbCount() > 0) add("-", nullptr);
  }
  add("Bring to &Front", [this] { BringSelectionToFront(); });
  add("Send to &Back", [this] { SendSelectionToBack(); });
  add("&Align to Grid", [this] { AlignSelectionToGrid(); });
  ClearOverlay();  // the handles would show through the menu
  FMenu->Popup(screen.X, screen.Y);
  DrawOverlay();
}

// ---- Painting

void DesignSurface::PaintGrid() {
  TCustomForm* form = Form();
  if (!form) return;
  TCanvas* canvas = form->Canvas();
  const TRect client = form->ClientRect();
  const int grid = FSettings.Grid;
  if (grid >= 2)
    for (int y = 0; y < client.Bottom; y += grid)
      for (int x = 0; x < client.Right; x += grid) canvas->SetPixel(x, y, clBlack);
  TComponent* root = FDesigner.GetRoot();
  for (int i = 0; i < root->ComponentCount(); ++i)
    if (IsIcon(root->Components(i))) PaintIcon(*canvas, root->Components(i));
}

// A raised button face with the class's palette picture in the middle.
void DesignSurface::PaintIcon(TCanvas& canvas, const TComponent* component) {
  std::unique_ptr<TBitmap>& picture = FIcons[&component->ClassType()];
  if (!picture) {
    picture = std::make_unique<TBitmap>();
    LoadPaletteBitmap(component->ClassType(), *picture);
    picture->SetTransparent(true);  // the colour of its bottom-left pixel shows the face
  }
  const TRect r = Place(component);
  canvas.Brush()->SetColor(clBtnFace);
  canvas.FillRect(r);
  for (const auto& [edge, colour] : {std::pair{Rect(r.Left, r.Top, r.Right - 1, r.Top + 1), clBtnHighlight},
                                     std::pair{Rect(r.Left, r.Top, r.Left + 1, r.Bottom - 1), clBtnHighlight},
                                     std::pair{Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom), clBtnShadow},
                                     std::pair{Rect(r.Right - 1, r.Top, r.Right, r.Bottom), clBtnShadow}}) {
    canvas.Brush()->SetColor(colour);
    canvas.FillRect(edge);
  }
  canvas.Draw(r.Left + (r.Width() - picture->Width()) / 2, r.Top + (r.Height() - picture->Height()) / 2, picture.get());
}

void DesignSurface::ClearOverlay() {
  if (FDrawn.IsEmpty()) return;
  ClearScreenOverlay(FDrawn);
  FDrawn = {};
}

void DesignSurface::DrawOverlay() {
  ClearOverlay();
  TCustomForm* form = Form();
  if (!form || !form->Visible()) return;
  std::vector<TComponent*> placed = SelectedPlaced();
  const bool several = FDesigner.GetSelections().size() > 1;
  if (placed.empty() && FDrag != DragKind::Band) return;
  // A pixel of each colour, stretched over what is drawn.
  TBitmap black, grey;
  for (auto [bitmap, colour] : {std::pair{&black, clBlack}, std::pair{&grey, clGray}}) {
    bitmap->SetSize(1, 1);
    bitmap->Canvas()->SetPixel(0, 0, colour);
  }
  HDC dc = GetDC(0);
  auto fill = [&](const TRect& r, TBitmap& pixel) {
    StretchBlt(dc, r.Left, r.Top, r.Width(), r.Height(), pixel.Canvas()->Handle(), 0, 0, 1, 1, SRCCOPY);
    UnionRect(FDrawn, FDrawn, r);
  };
  for (TComponent* component : placed)
    for (int h = 0; h < 8; ++h) fill(GrabHandleRect(ScreenPlace(component), GrabHandle(h)), several ? grey : black);
  if (FDrag == DragKind::Band && !FBand.IsEmpty()) {
    const TRect& b = FBand;
    for (const TRect& side : {Rect(b.Left, b.Top, b.Right, b.Top + 1), Rect(b.Left, b.Bottom - 1, b.Right, b.Bottom),
                              Rect(b.Left, b.Top, b.Left + 1, b.Bottom), Rect(b.Right - 1, b.Top, b.Right, b.Bottom)})
      fill(side, black);
  }
  ReleaseDC(0, dc);
}

}  // namespace vogdesigner
