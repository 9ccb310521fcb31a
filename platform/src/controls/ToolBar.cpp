// Tool bars and their buttons.
#include <algorithm>

#include "controls/Publishing.h"
#include "controls/StoreValue.h"
#include "graphics/DeviceContext.h"
#include "raster/Surface.h"
#include "vcl/ComCtrls.h"

namespace vcl {

// Buttons stand this far below the top of the bar's client area, and as far above its bottom.
constexpr int kButtonMargin = 2;
// A new separator's width.
constexpr int kSeparatorWidth = 8;

// ---------------------------------------------------------------------------------------
// TToolButton

VCL_CLASS_INFO(TToolButton) {
  b.QuietNotification();
  b.Publish("Action");
  b.Property("AllowAllUp", &TToolButton::AllowAllUp, &TToolButton::SetAllowAllUp).Default(false);
  b.Property("AutoSize", &TToolButton::AutoSize, &TToolButton::SetAutoSize).Default(false);
  b.Publish("Caption");
  b.Property("Down", &TToolButton::Down, &TToolButton::SetDown).Default(false);
  PublishAll(b, {"DragCursor", "DragKind", "DragMode", "Enabled"});
  b.Property("Grouped", &TToolButton::Grouped, &TToolButton::SetGrouped).Default(false);
  b.Publish("Height").Stored(false);
  b.Property("ImageIndex", &TToolButton::ImageIndex, &TToolButton::SetImageIndex)
      .Type(IntegerType("TImageIndex"))
      .Default(-1);
  b.Property("Indeterminate", &TToolButton::Indeterminate, &TToolButton::SetIndeterminate).Default(false);
  b.Property("Marked", &TToolButton::Marked, &TToolButton::SetMarked).Default(false);
  PublishAll(b, {"ParentShowHint", "PopupMenu"});
  b.Property("Wrap", &TToolButton::Wrap, &TToolButton::SetWrap).Default(false);
  b.Publish("ShowHint");
  b.Property("Style", &TToolButton::Style, &TToolButton::SetStyle).Default(TToolButtonStyle::tbsButton);
  b.Publish("Visible");
  // A button takes the bar's button width; only a separator keeps a width of its own.
  b.Publish("Width").Stored(&TToolButton::IsSeparator);
  PublishAll(b, {"OnClick", "OnContextPopup", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag", "OnMouseDown",
                 "OnMouseMove", "OnMouseUp", "OnStartDock", "OnStartDrag"});
}

TToolButton::TToolButton(TComponent* owner) : TGraphicControl(owner) {
  FControlStyle = {TControlStyleItem::csCaptureMouse, TControlStyleItem::csClickEvents,
                   TControlStyleItem::csSetCaption};
  SetBounds(Left(), Top(), 23, 22);
}

TToolButton::~TToolButton() = default;

TToolBar* TToolButton::ToolBar() const { return dynamic_cast<TToolBar*>(Parent()); }

void TToolButton::Changed() { Invalidate(); }

void TToolButton::SetDown(bool value) {
  if (FDown == value) return;
  FDown = value;
  if (value && FGrouped)
    if (TToolBar* bar = ToolBar()) bar->GroupDown(this);
  Changed();
}

void TToolButton::SetImageIndex(int32_t value) {
  if (FImageIndex == value) return;
  FImageIndex = value;
  Changed();
}

void TToolButton::SetIndeterminate(bool value) {
  if (FIndeterminate == value) return;
  FIndeterminate = value;
  Changed();
}

void TToolButton::SetMarked(bool value) {
  if (FMarked == value) return;
  FMarked = value;
  Changed();
}

void TToolButton::SetWrap(bool value) {
  if (FWrap == value) return;
  FWrap = value;
  if (TToolBar* bar = ToolBar()) bar->LayOutButtons();
}

void TToolButton::SetStyle(TToolButtonStyle value) {
  if (FStyle == value) return;
  const bool wasSeparator = IsSeparator();
  FStyle = value;
  // A button that becomes a separator starts at the separators' width; one read from a form
  // file gets its width from there.
  if (IsSeparator() && !wasSeparator && !IsLoading()) SetWidth(kSeparatorWidth);
  if (TToolBar* bar = ToolBar()) bar->LayOutButtons();
  Changed();
}

int TToolButton::Index() const {
  TToolBar* bar = ToolBar();
  return bar ? bar->IndexOfButton(this) : -1;
}

void TToolButton::SetIndex(int value) {
  if (TToolBar* bar = ToolBar()) bar->MoveButton(this, value);
}

void TToolButton::SetParent(TWinControl* value) {
  TGraphicControl::SetParent(value);
  // A bar that is not laying out puts the button back where its order says.
  if (TToolBar* bar = ToolBar()) bar->LayOutButtons();
}

void TToolButton::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  TToolBar* bar = ToolBar();
  TGraphicControl::SetBounds(left, top, width, height);
  if (bar && !bar->FLayingOut) bar->LayOutButtons();
}

void TToolButton::Click() {
  if (IsSeparator()) return;
  if (FStyle == TToolButtonStyle::tbsCheck) {
    // The one down button of a group stays down unless the group may be all up.
    const bool keep = FDown && FGrouped && !FAllowAllUp;
    if (!keep) SetDown(!FDown);
  }
  TGraphicControl::Click();
}

bool TToolButton::IsPushed() const { return FControlState.Contains(TControlStateItem::csClicked) && FMouseInside; }

void TToolButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft && !IsSeparator()) {
    FMouseInside = true;
    Invalidate();
  }
  TGraphicControl::MouseDown(button, shift, x, y);
}

void TToolButton::MouseMove(TShiftState shift, int x, int y) {
  const bool inside = ClientRect().Contains({x, y});
  if (inside != FMouseInside) {
    FMouseInside = inside;
    if (FControlState.Contains(TControlStateItem::csClicked)) Invalidate();
  }
  TGraphicControl::MouseMove(shift, x, y);
}

void TToolButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft) Invalidate();
  TGraphicControl::MouseUp(button, shift, x, y);
}

void TToolButton::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
      const bool hot = message.Msg == CM_MOUSEENTER && Enabled();
      if (hot != FHot) {
        FHot = hot;
        Invalidate();
      }
      break;
    }
    case CM_ENABLEDCHANGED:
      if (!Enabled()) FHot = false;
      Invalidate();
      break;
    case CM_VISIBLECHANGED:
      TGraphicControl::Dispatch(message);
      if (TToolBar* bar = ToolBar()) bar->LayOutButtons();
      return;
    case CM_TEXTCHANGED: return;  // the caption is not shown
    default: break;
  }
  TGraphicControl::Dispatch(message);
}

void TToolButton::Paint() {
  TCanvas& canvas = *Canvas();
  TRect rect = ClientRect();
  TToolBar* bar = ToolBar();
  if (FStyle == TToolButtonStyle::tbsDivider) {
    TRect line{rect.Width() / 2 - 1, rect.Top, rect.Width() / 2 + 1, rect.Bottom};
    DrawEdge(canvas.Handle(), &line, EDGE_ETCHED, BF_LEFT);
    return;
  }
  if (IsSeparator()) return;
  const bool flat = bar && bar->Flat();
  const bool sunk = IsPushed() || FDown;
  if (sunk) {
    DrawEdge(canvas.Handle(), &rect, flat ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT);
    if (FDown && !IsPushed()) {
      // A checked button shows a dithered face, as the platform draws it.
      TRect face = rect;
      InflateRect(face, flat ? -1 : -2, flat ? -1 : -2);
      for (int y = face.Top; y < face.Bottom; ++y)
        for (int x = face.Left + ((y + face.Left) & 1); x < face.Right; x += 2) canvas.SetPixel(x, y, clBtnHighlight);
    }
  } else if (!flat) {
    DrawEdge(canvas.Handle(), &rect, EDGE_RAISED, BF_RECT);
  } else if (FHot || FControlState.Contains(TControlStateItem::csClicked)) {
    DrawEdge(canvas.Handle(), &rect, BDR_RAISEDINNER, BF_RECT);
  }
  if (!bar || !bar->Images()) return;
  const TCustomImageList* images = bar->Images();
  int x = (Width() - images->Width()) / 2, y = (Height() - images->Height()) / 2;
  if (sunk) {
    ++x;
    ++y;
  }
  bar->DrawButtonImage(canvas, this, x, y);
}

// ---------------------------------------------------------------------------------------
// TToolBar

VCL_CLASS_INFO(TToolBar) {
  b.QuietNotification();
  b.Publish("Align").Default(TAlign::alTop);
  PublishAll(b, {"Anchors", "AutoSize"});
  b.Property("ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight).Default(22);
  b.Property("ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth).Default(23);
  b.Publish("Caption");
  b.Publish("Color").Default(clBtnFace);
  b.Publish("Constraints");
  b.Property("DisabledImages", &TToolBar::DisabledImages, &TToolBar::SetDisabledImages);
  PublishAll(b, {"DockSite", "DragCursor", "DragKind", "DragMode"});
  b.Property("EdgeBorders", &TToolBar::EdgeBorders, &TToolBar::SetEdgeBorders).Default(TEdgeBorders{TEdgeBorder::ebTop});
  b.Property("EdgeInner", &TToolBar::EdgeInner, &TToolBar::SetEdgeInner).Default(TEdgeStyle::esRaised);
  b.Property("EdgeOuter", &TToolBar::EdgeOuter, &TToolBar::SetEdgeOuter).Default(TEdgeStyle::esLowered);
  b.Publish("Enabled");
  b.Property("Flat", &TToolBar::Flat, &TToolBar::SetFlat).Default(false);
  b.Publish("Font");
  b.Property("HotImages", &TToolBar::HotImages, &TToolBar::SetHotImages);
  b.Property("Images", &TToolBar::Images, &TToolBar::SetImages);
  b.Property("Indent", &TToolBar::Indent, &TToolBar::SetIndent).Default(0);
  b.Publish("ParentColor").Default(false);
  PublishAll(b, {"ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop"});
  b.Property("Transparent", &TToolBar::Transparent, &TToolBar::SetTransparent).Default(false);
  b.Publish("Visible");
  b.Property("Wrapable", &TToolBar::Wrapable, &TToolBar::SetWrapable).Default(true);
  PublishAll(b, {"OnClick", "OnContextPopup", "OnDblClick", "OnDockDrop", "OnDockOver", "OnDragDrop", "OnDragOver",
                 "OnEndDock", "OnEndDrag", "OnEnter", "OnExit", "OnGetSiteInfo", "OnMouseDown", "OnMouseMove",
                 "OnMouseUp", "OnResize", "OnStartDock", "OnStartDrag", "OnUnDock"});
}

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner) {
  FControlStyle = {TControlStyleItem::csAcceptsControls, TControlStyleItem::csCaptureMouse,
                   TControlStyleItem::csClickEvents, TControlStyleItem::csDoubleClicks,
                   TControlStyleItem::csSetCaption, TControlStyleItem::csOpaque};
  SetColor(clBtnFace);
  SetBounds(Left(), Top(), 150, 29);
  SetAlign(TAlign::alTop);
}

TToolBar::~TToolBar() = default;

int TToolBar::IndexOfButton(const TToolButton* button) const {
  auto it = std::find(FButtons.begin(), FButtons.end(), button);
  return it == FButtons.end() ? -1 : int(it - FButtons.begin());
}

void TToolBar::MoveButton(TToolButton* button, int index) {
  const int from = IndexOfButton(button);
  if (from < 0) return;
  index = std::clamp(index, 0, ButtonCount() - 1);
  if (index == from) return;
  FButtons.erase(FButtons.begin() + from);
  FButtons.insert(FButtons.begin() + index, button);
  LayOutButtons();
}

void TToolBar::ControlChange(TControl* control, bool inserting) {
  // Compared as controls: a button being destroyed is no TToolButton any more.
  auto found = std::find_if(FButtons.begin(), FButtons.end(),
                            [control](const TToolButton* b) { return static_cast<const TControl*>(b) == control; });
  auto* button = inserting ? dynamic_cast<TToolButton*>(control) : nullptr;
  if (inserting && button && found == FButtons.end()) FButtons.push_back(button);
  else if (!inserting && found != FButtons.end()) FButtons.erase(found);
  else return;
  LayOutButtons();
}

void TToolBar::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CM_CONTROLCHANGE:
      TWinControl::Dispatch(message);
      if (!IsDestroying()) ControlChange(reinterpret_cast<TControl*>(message.WParam), message.LParam != 0);
      return;
    case CM_TEXTCHANGED: return;  // the caption is not shown
    default: TWinControl::Dispatch(message);
  }
}

void TToolBar::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const {
  for (TToolButton* button : FButtons)
    if (button->Owner() == root) proc(button);
  TWinControl::GetChildren(
      [&](TComponent* child) {
        if (IndexOfButton(dynamic_cast<TToolButton*>(child)) < 0) proc(child);
      },
      root);
}

void TToolBar::Loaded() {
  TWinControl::Loaded();
  LayOutButtons();
}

void TToolBar::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  const int32_t oldWidth = Width();
  TWinControl::SetBounds(left, top, width, height);
  if (Width() != oldWidth && FWrapable) LayOutButtons();
}

void TToolBar::LayOutButtons() {
  if (FLayingOut || IsLoading() || IsDestroying()) return;
  FLayingOut = true;
  int x = FIndent, y = kButtonMargin;
  const int right = ClientWidth();
  for (TToolButton* button : FButtons) {
    if (!button->Visible() && !IsDesigning()) continue;
    const int width = button->IsSeparator() ? button->Width() : FButtonWidth;
    if (FWrapable && x > FIndent && x + width > right && !button->IsSeparator()) {
      x = FIndent;
      y += FButtonHeight;
    }
    button->SetBounds(x, y, width, FButtonHeight);
    x += width;
    if (button->Wrap()) {
      x = FIndent;
      y += FButtonHeight;
    }
  }
  FLayingOut = false;
  AdjustSize();
  Invalidate();
}

int TToolBar::RowsHeight() const {
  int bottom = kButtonMargin + FButtonHeight;
  for (const TToolButton* button : FButtons)
    if (button->Visible() || IsDesigning()) bottom = std::max(bottom, button->Top() + button->Height());
  return bottom + kButtonMargin;
}

void TToolBar::AdjustSize() {
  if (!AutoSize() || IsLoading() || IsDestroying() || FLayingOut) return;
  const int height = Height() - ClientHeight() + RowsHeight();
  if (height != Height()) SetBounds(Left(), Top(), Width(), height);
}

void TToolBar::SetButtonHeight(int32_t value) {
  if (StoreValue(FButtonHeight, std::max(0, value))) LayOutButtons();
}

void TToolBar::SetButtonWidth(int32_t value) {
  if (StoreValue(FButtonWidth, std::max(0, value))) LayOutButtons();
}

void TToolBar::SetIndent(int32_t value) {
  if (StoreValue(FIndent, std::max(0, value))) LayOutButtons();
}

void TToolBar::SetWrapable(bool value) {
  if (StoreValue(FWrapable, value)) LayOutButtons();
}

void TToolBar::SetFlat(bool value) {
  if (!StoreValue(FFlat, value)) return;
  for (TToolButton* button : FButtons) button->Invalidate();
}

// The edges lie around the client area, which they reduce.
void TToolBar::SetEdgeBorders(TEdgeBorders value) {
  if (!StoreValue(FEdgeBorders, value)) return;
  SetBounds(Left(), Top(), Width(), Height());
  Realign();
  AdjustSize();
  InvalidateWindowRect(FrameRectInWindow());
}

void TToolBar::SetEdgeInner(TEdgeStyle value) {
  if (!StoreValue(FEdgeInner, value)) return;
  Realign();
  AdjustSize();
  InvalidateWindowRect(FrameRectInWindow());
}

void TToolBar::SetEdgeOuter(TEdgeStyle value) {
  if (!StoreValue(FEdgeOuter, value)) return;
  Realign();
  AdjustSize();
  InvalidateWindowRect(FrameRectInWindow());
}

int TToolBar::EdgeWidth() const {
  return (FEdgeInner != TEdgeStyle::esNone ? 1 : 0) + (FEdgeOuter != TEdgeStyle::esNone ? 1 : 0);
}

TRect TToolBar::NonClientInsets() const {
  const int w = EdgeWidth();
  auto side = [&](TEdgeBorder e) { return FEdgeBorders.Contains(e) ? w : 0; };
  return {side(TEdgeBorder::ebLeft), side(TEdgeBorder::ebTop), side(TEdgeBorder::ebRight), side(TEdgeBorder::ebBottom)};
}

void TToolBar::PaintNonClient(TDeviceContext& dc, const raster::Region& clip) {
  TWinControl::PaintNonClient(dc, clip);
  if (FEdgeBorders.Empty() || EdgeWidth() == 0) return;
  dc.Origin = {};
  dc.Clip = clip;
  TRect frame = FrameRectInWindow();
  uint32_t edge = 0;
  if (FEdgeOuter == TEdgeStyle::esRaised) edge |= BDR_RAISEDOUTER;
  if (FEdgeOuter == TEdgeStyle::esLowered) edge |= BDR_SUNKENOUTER;
  if (FEdgeInner == TEdgeStyle::esRaised) edge |= BDR_RAISEDINNER;
  if (FEdgeInner == TEdgeStyle::esLowered) edge |= BDR_SUNKENINNER;
  uint32_t sides = 0;
  if (FEdgeBorders.Contains(TEdgeBorder::ebLeft)) sides |= BF_LEFT;
  if (FEdgeBorders.Contains(TEdgeBorder::ebTop)) sides |= BF_TOP;
  if (FEdgeBorders.Contains(TEdgeBorder::ebRight)) sides |= BF_RIGHT;
  if (FEdgeBorders.Contains(TEdgeBorder::ebBottom)) sides |= BF_BOTTOM;
  DrawEdge(&dc, &frame, edge, sides);
}

void TToolBar::SetImageList(TCustomImageList*& field, TCustomImageList* value) {
  if (field == value) return;
  TCustomImageList* old = field;
  field = value;
  // The bar keeps hearing of a list that still serves it in another role.
  if (old && old != FImages && old != FDisabledImages && old != FHotImages) old->RemoveFreeNotification(this);
  if (value) value->FreeNotification(this);
  for (TToolButton* button : FButtons) button->Invalidate();
}

void TToolBar::SetImages(TCustomImageList* value) { SetImageList(FImages, value); }
void TToolBar::SetDisabledImages(TCustomImageList* value) { SetImageList(FDisabledImages, value); }
void TToolBar::SetHotImages(TCustomImageList* value) { SetImageList(FHotImages, value); }

void TToolBar::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  for (TCustomImageList** field : {&FImages, &FDisabledImages, &FHotImages})
    if (*field == component) *field = nullptr;
}

void TToolBar::GroupDown(TToolButton* button) {
  const int index = IndexOfButton(button);
  if (index < 0) return;
  // A group is the run of grouped check buttons around the button, up to a separator.
  auto member = [](const TToolButton* b) { return b->Grouped() && b->Style() == TToolButtonStyle::tbsCheck; };
  for (int step : {-1, 1})
    for (int i = index + step; i >= 0 && i < ButtonCount() && member(FButtons[size_t(i)]); i += step)
      FButtons[size_t(i)]->SetDown(false);
}

// A greyed copy of an image: its dark pixels in the shadow colour over a highlight copy one
// pixel down and to the right, as the platform shows disabled tool buttons.
static void DrawGreyed(TCanvas& canvas, const TCustomImageList& images, int index, int x, int y) {
  if (index < 0 || index >= images.Count()) return;
  const raster::Surface& pixels = images.Image(index);
  auto dark = [&](int px, int py) {
    if (images.IsMasked(index, px, py)) return false;
    const uint32_t rgb = raster::PixelToRgb(raster::GetPixel(pixels, px, py));
    const int luma = (int(rgb & 255) * 30 + int((rgb >> 8) & 255) * 59 + int((rgb >> 16) & 255) * 11) / 100;
    return luma < 192;
  };
  for (const auto& [dx, color] : {std::pair{1, clBtnHighlight}, std::pair{0, clBtnShadow}})
    for (int py = 0; py < images.Height(); ++py)
      for (int px = 0; px < images.Width(); ++px)
        if (dark(px, py)) canvas.SetPixel(x + px + dx, y + py + dx, color);
}

void TToolBar::DrawButtonImage(TCanvas& canvas, const TToolButton* button, int x, int y) const {
  const int index = button->ImageIndex();
  if (index < 0 || !FImages) return;
  if (!button->Enabled()) {
    if (FDisabledImages) FDisabledImages->Draw(&canvas, x, y, index);
    else DrawGreyed(canvas, *FImages, index, x, y);
    return;
  }
  TCustomImageList* list = button->FHot && FHotImages ? FHotImages : FImages;
  list->Draw(&canvas, x, y, index);
}

}  // namespace vcl
