// Tool bars and their buttons.
#include <algorithm>

#include "controls/EmbossedText.h"
#include "controls/MenuTracking.h"
#include "controls/Publishing.h"
#include "controls/StoreValue.h"
#include "controls/TextMeasure.h"
#include "graphics/DeviceContext.h"
#include "raster/Surface.h"
#include "vcl/ComCtrls.h"
#include "vcl/Menus.h"

namespace vcl {

// Buttons stand this far below the top of the bar's client area, and as far above its bottom.
constexpr int kButtonMargin = 2;
// A new separator's width.
constexpr int kSeparatorWidth = 8;
// Room around the image and caption of a button that shows its caption, and between the two
// side by side.
constexpr int kCaptionMargin = 3;
constexpr int kListGap = 4;

// ---------------------------------------------------------------------------------------
// TToolButton

VCL_CLASS_INFO(TToolButton) {
  b.QuietNotification();
  b.Publish("Action");
  b.Property("AllowAllUp", &TToolButton::AllowAllUp, &TToolButton::SetAllowAllUp).Default(false);
  b.Property("AutoSize", &TToolButton::AutoSize, &TToolButton::SetAutoSize).Default(false);
  b.Publish("Caption");
  b.Property("Down", &TToolButton::Down, &TToolButton::SetDown).Default(false);
  PublishAll(b, {"DragCursor", "DragKind", "DragMode"});
  b.Property("DropdownMenu", &TToolButton::DropdownMenu, &TToolButton::SetDropdownMenu);
  b.Publish("Enabled");
  b.Property("Grouped", &TToolButton::Grouped, &TToolButton::SetGrouped).Default(false);
  b.Publish("Height").Stored(false);
  b.Property("ImageIndex", &TToolButton::ImageIndex, &TToolButton::SetImageIndex)
      .Type(IntegerType("TImageIndex"))
      .Default(-1);
  b.Property("Indeterminate", &TToolButton::Indeterminate, &TToolButton::SetIndeterminate).Default(false);
  b.Property("Marked", &TToolButton::Marked, &TToolButton::SetMarked).Default(false);
  b.Property("MenuItem", &TToolButton::MenuItem, &TToolButton::SetMenuItem);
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

void TToolButton::SetDropdownMenu(TPopupMenu* value) {
  if (FDropdownMenu == value) return;
  if (FDropdownMenu) FDropdownMenu->RemoveFreeNotification(this);
  FDropdownMenu = value;
  if (value) value->FreeNotification(this);
}

void TToolButton::SetMenuItem(TMenuItem* value) {
  if (FMenuItem == value) return;
  if (FMenuItem) FMenuItem->RemoveFreeNotification(this);
  FMenuItem = value;
  if (!value) return;
  value->FreeNotification(this);
  SetCaption(value->Caption());
  SetDown(value->Checked());
  SetEnabled(value->Enabled());
  SetHint(value->Hint());
  SetImageIndex(value->ImageIndex());
  SetVisible(value->Visible());
}

void TToolButton::Notification(TComponent* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  if (component == FDropdownMenu) FDropdownMenu = nullptr;
  if (component == FMenuItem) FMenuItem = nullptr;
}

TRect TToolButton::ArrowRect() const {
  if (FStyle != TToolButtonStyle::tbsDropDown) return {};
  return {std::max(0, Width() - kDropDownArrowWidth), 0, Width(), Height()};
}

bool TToolButton::CheckMenuDropdown() {
  const bool menu = FDropdownMenu && FDropdownMenu->AutoPopup();
  if (IsDesigning() || (!menu && !(FMenuItem && FMenuItem->Count() > 0))) return false;
  // The press that pops the menu clicks nothing, and the menu takes the mouse from here.
  FControlState.Exclude(TControlStateItem::csClicked);
  SetMouseCapture(false);
  const TPoint at = ClientToScreen({0, Height()});
  FMenuDropped = true;
  Invalidate();
  if (menu) {
    FDropdownMenu->SetPopupComponent(this);
    FDropdownMenu->Popup(at.X, at.Y);
  } else if (TMenuItem* chosen = menus::TrackItemMenu(*FMenuItem, at)) {
    FMenuItem->GetParentMenu()->PostClick(chosen);
  }
  FMenuDropped = false;
  Invalidate();
  return true;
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
  // A drop-down button pops its menu from the arrow part only; another pops it from anywhere.
  if (button == TMouseButton::mbLeft && !IsSeparator() && Enabled()) {
    const bool onArrow = ArrowRect().Contains({x, y});
    if (FStyle != TToolButtonStyle::tbsDropDown || onArrow) {
      if (CheckMenuDropdown()) return TGraphicControl::MouseDown(button, shift, x, y);
      if (onArrow) FControlState.Exclude(TControlStateItem::csClicked);
    }
  }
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
    case CM_TEXTCHANGED:
      // A caption shown may change the size of every button.
      if (TToolBar* bar = ToolBar(); bar && bar->ShowCaptions()) bar->LayOutButtons();
      break;
    default: break;
  }
  TGraphicControl::Dispatch(message);
}

void TToolButton::Paint() {
  TCanvas& canvas = *Canvas();
  const TRect rect = ClientRect();
  TToolBar* bar = ToolBar();
  if (FStyle == TToolButtonStyle::tbsDivider) {
    TRect line{rect.Width() / 2 - 1, rect.Top, rect.Width() / 2 + 1, rect.Bottom};
    DrawEdge(canvas.Handle(), &line, EDGE_ETCHED, BF_LEFT);
    return;
  }
  if (IsSeparator()) return;
  const bool flat = bar && bar->Flat();
  // The part the open menu belongs to shows down: the arrow of a drop-down button, else all.
  const TRect arrow = ArrowRect();
  const bool arrowDown = FMenuDropped && !arrow.IsEmpty();
  const bool sunk = IsPushed() || FDown || (FMenuDropped && !arrowDown);
  auto frame = [&](TRect part, bool down) {
    if (down) {
      DrawEdge(canvas.Handle(), &part, flat ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT);
    } else if (!flat) {
      DrawEdge(canvas.Handle(), &part, EDGE_RAISED, BF_RECT);
    } else if (FHot || FMenuDropped || FControlState.Contains(TControlStateItem::csClicked)) {
      DrawEdge(canvas.Handle(), &part, BDR_RAISEDINNER, BF_RECT);
    }
  };
  TRect face = rect;
  if (!arrow.IsEmpty()) face.Right = arrow.Left;
  frame(face, sunk);
  if (FDown && !IsPushed()) {
    // A checked button shows a dithered face, as the platform draws it.
    TRect dither = face;
    InflateRect(dither, flat ? -1 : -2, flat ? -1 : -2);
    for (int y = dither.Top; y < dither.Bottom; ++y)
      for (int x = dither.Left + ((y + dither.Left) & 1); x < dither.Right; x += 2) canvas.SetPixel(x, y, clBtnHighlight);
  }
  if (!arrow.IsEmpty()) {
    frame(arrow, arrowDown);
    PaintArrow(canvas, arrow, arrowDown);
  }
  if (bar) PaintFace(canvas, face, sunk);
}

void TToolButton::PaintArrow(TCanvas& canvas, TRect arrow, bool sunk) {
  // A small black triangle pointing down, greyed on a disabled button.
  const int shift = sunk ? 1 : 0;
  const int cx = (arrow.Left + arrow.Right) / 2 + shift, top = (arrow.Top + arrow.Bottom) / 2 - 1 + shift;
  const bool enabled = Enabled();
  for (const auto& [offset, color] : {std::pair{1, clBtnHighlight}, std::pair{0, enabled ? clBtnText : clBtnShadow}}) {
    if (enabled && offset) continue;
    for (int row = 0; row < 3; ++row)
      for (int x = cx - 2 + row; x <= cx + 2 - row; ++x) canvas.SetPixel(x + offset, top + row + offset, color);
  }
}

void TToolButton::PaintFace(TCanvas& canvas, TRect face, bool sunk) {
  const TToolBar* bar = ToolBar();
  const TCustomImageList* images = bar->Images();
  const int imageWidth = images && FImageIndex >= 0 ? images->Width() : 0;
  const int imageHeight = imageWidth ? images->Height() : 0;
  const int shift = sunk ? 1 : 0;
  OffsetRect(face, shift, shift);
  const bool caption = bar->ShowCaptions() && !Caption().empty();
  if (!caption) {
    if (imageWidth)
      bar->DrawButtonImage(canvas, this, face.Left + (face.Width() - imageWidth) / 2,
                           face.Top + (face.Height() - imageHeight) / 2);
    return;
  }
  canvas.SetFont(Font());
  canvas.Brush()->SetStyle(TBrushStyle::bsClear);
  TRect text;
  DrawEmbossable(canvas, Caption(), text, DT_SINGLELINE | DT_CALCRECT, true);
  const int textHeight = text.Height();
  if (bar->List()) {
    const int left = face.Left + kCaptionMargin;
    if (imageWidth) bar->DrawButtonImage(canvas, this, left, face.Top + (face.Height() - imageHeight) / 2);
    text = {left + (imageWidth ? imageWidth + kListGap : 0), face.Top, face.Right - kCaptionMargin, face.Bottom};
    DrawEmbossable(canvas, Caption(), text, DT_SINGLELINE | DT_VCENTER | DT_LEFT, Enabled());
    return;
  }
  const int top = face.Top + (face.Height() - imageHeight - (imageHeight ? 1 : 0) - textHeight) / 2;
  if (imageWidth) bar->DrawButtonImage(canvas, this, face.Left + (face.Width() - imageWidth) / 2, top);
  text = {face.Left, top + imageHeight + (imageHeight ? 1 : 0), face.Right, face.Bottom};
  DrawEmbossable(canvas, Caption(), text, DT_SINGLELINE | DT_CENTER, Enabled());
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
  b.Property("List", &TToolBar::List, &TToolBar::SetList).Default(false);
  b.Publish("ParentColor").Default(false);
  PublishAll(b, {"ParentFont", "ParentShowHint", "PopupMenu"});
  b.Property("ShowCaptions", &TToolBar::ShowCaptions, &TToolBar::SetShowCaptions).Default(false);
  PublishAll(b, {"ShowHint", "TabOrder", "TabStop"});
  // Flat bars are transparent unless told otherwise; only a value given is kept.
  b.Property("Transparent", &TToolBar::Transparent, &TToolBar::SetTransparent).Stored(&TToolBar::IsTransparentStored);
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

TSize TToolBar::ButtonSize() const {
  TSize size{FButtonWidth, FButtonHeight};
  if (!FShowCaptions) return size;
  const int imageWidth = FImages ? FImages->Width() : 0, imageHeight = FImages ? FImages->Height() : 0;
  TCanvas& canvas = MeasureCanvas(Font());
  TSize text{0, canvas.TextHeight("Wg")};
  for (const TToolButton* button : FButtons) {
    if (button->IsSeparator() || button->Caption().empty()) continue;
    TRect r;
    DrawText(canvas.Handle(), button->Caption(), -1, &r, DT_SINGLELINE | DT_CALCRECT);
    text.cx = std::max(text.cx, r.Width());
  }
  if (FList) {
    size.cx = std::max(size.cx, imageWidth + (imageWidth ? kListGap : 0) + text.cx + 2 * kCaptionMargin);
    size.cy = std::max(size.cy, std::max(imageHeight, text.cy) + 2 * kCaptionMargin);
  } else {
    size.cx = std::max(size.cx, std::max(imageWidth, text.cx) + 2 * kCaptionMargin);
    size.cy = std::max(size.cy, imageHeight + (imageHeight ? 1 : 0) + text.cy + 2 * kCaptionMargin);
  }
  return size;
}

void TToolBar::LayOutButtons() {
  if (FLayingOut || IsLoading() || IsDestroying()) return;
  FLayingOut = true;
  int x = FIndent, y = kButtonMargin;
  const int right = ClientWidth();
  const TSize size = ButtonSize();
  for (TToolButton* button : FButtons) {
    if (!button->Visible() && !IsDesigning()) continue;
    const int width = button->IsSeparator() ? button->Width()
                      : size.cx + (button->Style() == TToolButtonStyle::tbsDropDown ? kDropDownArrowWidth : 0);
    if (FWrapable && x > FIndent && x + width > right && !button->IsSeparator()) {
      x = FIndent;
      y += size.cy;
    }
    button->SetBounds(x, y, width, size.cy);
    x += width;
    if (button->Wrap()) {
      x = FIndent;
      y += size.cy;
    }
  }
  FLayingOut = false;
  AdjustSize();
  Invalidate();
}

int TToolBar::RowsHeight() const {
  int bottom = kButtonMargin + ButtonSize().cy;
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

void TToolBar::SetShowCaptions(bool value) {
  if (StoreValue(FShowCaptions, value)) LayOutButtons();
}

void TToolBar::SetList(bool value) {
  if (StoreValue(FList, value)) LayOutButtons();
}

void TToolBar::SetFlat(bool value) {
  if (!StoreValue(FFlat, value)) return;
  TransparencyChanged();
}

void TToolBar::SetTransparent(bool value) {
  FTransparentSet = true;
  FTransparent = value;
  TransparencyChanged();
}

void TToolBar::TransparencyChanged() {
  if (Transparent()) FControlStyle.Exclude(TControlStyleItem::csOpaque);
  else FControlStyle.Include(TControlStyleItem::csOpaque);
  Invalidate();
}

void TToolBar::EraseBackground(TCanvas& canvas) {
  if (!Transparent()) TWinControl::EraseBackground(canvas);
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
  LayOutButtons();  // the images' size counts when captions show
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
  TCustomImageList* list = FFlat && button->FHot && FHotImages ? FHotImages : FImages;
  list->Draw(&canvas, x, y, index);
}

}  // namespace vcl
