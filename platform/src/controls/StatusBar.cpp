// Status bars and their panels.
#include <algorithm>

#include "controls/Publishing.h"
#include "controls/StoreValue.h"
#include "vcl/ComCtrls.h"

namespace vcl {

// ---------------------------------------------------------------------------------------
// TStatusPanel

VCL_CLASS_INFO(TStatusPanel) {
  b.Property("Alignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment).Default(TAlignment::taLeftJustify);
  b.Property("Bevel", &TStatusPanel::Bevel, &TStatusPanel::SetBevel).Default(TStatusPanelBevel::pbLowered);
  b.Property("BiDiMode", &TStatusPanel::BiDiMode, &TStatusPanel::SetBiDiMode)
      .Stored([](const TStatusPanel* p) { return !p->ParentBiDiMode(); });
  b.Property("ParentBiDiMode", &TStatusPanel::ParentBiDiMode, &TStatusPanel::SetParentBiDiMode).Default(true);
  b.Property("Style", &TStatusPanel::Style, &TStatusPanel::SetStyle).Default(TStatusPanelStyle::psText);
  b.Property("Text", &TStatusPanel::Text, &TStatusPanel::SetText);
  b.Property("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth).NoDefault();
}

TStatusPanel::TStatusPanel(TCollection* collection) : TCollectionItem(collection) {}
TStatusPanel::~TStatusPanel() = default;

template <class T>
void TStatusPanel::Store(T& field, T value) {
  if (StoreValue(field, std::move(value))) Changed(false);
}

void TStatusPanel::SetAlignment(TAlignment value) { Store(FAlignment, value); }
void TStatusPanel::SetBevel(TStatusPanelBevel value) { Store(FBevel, value); }
void TStatusPanel::SetStyle(TStatusPanelStyle value) { Store(FStyle, value); }
void TStatusPanel::SetText(const std::string& value) { Store(FText, value); }
// The layout of every later panel moves with a width.
void TStatusPanel::SetWidth(int32_t value) {
  if (StoreValue(FWidth, std::max(0, value))) Changed(true);
}

void TStatusPanel::Assign(const TPersistent* source) {
  auto* other = dynamic_cast<const TStatusPanel*>(source);
  if (!other) {
    TCollectionItem::Assign(source);
    return;
  }
  FAlignment = other->FAlignment;
  FBevel = other->FBevel;
  FStyle = other->FStyle;
  FText = other->FText;
  FWidth = other->FWidth;
  FBiDiMode = other->FBiDiMode;
  FParentBiDiMode = other->FParentBiDiMode;
  Changed(true);
}

std::string TStatusPanel::GetDisplayName() const { return FText.empty() ? TCollectionItem::GetDisplayName() : FText; }

// ---------------------------------------------------------------------------------------
// TStatusPanels

VCL_CLASS_INFO(TStatusPanels) {}

TStatusPanels::TStatusPanels(TStatusBar* statusBar) : TCollection(TStatusPanel::StaticClass()), FStatusBar(statusBar) {}

TPersistent* TStatusPanels::GetOwner() const { return FStatusBar; }

void TStatusPanels::Update(TCollectionItem* item) {
  TCollection::Update(item);
  FStatusBar->Invalidate();
}

// ---------------------------------------------------------------------------------------
// TStatusBar

VCL_CLASS_INFO(TStatusBar) {
  b.Publish("Action");
  b.Property("AutoHint", &TStatusBar::AutoHint, &TStatusBar::SetAutoHint).Default(false);
  b.Publish("Align").Default(TAlign::alBottom);
  PublishAll(b, {"Anchors", "BiDiMode"});
  b.Publish("Color").Default(clBtnFace);
  PublishAll(b, {"DragCursor", "DragKind", "DragMode", "Enabled"});
  b.Publish("Font").Stored(&TStatusBar::IsFontStored);
  b.Publish("Constraints");
  b.Property("Panels", &TStatusBar::Panels, &TStatusBar::SetPanels).NoDefault();
  b.Publish("ParentColor").Default(false);
  b.Publish("ParentBiDiMode");
  b.Publish("ParentFont").Default(false);
  PublishAll(b, {"ParentShowHint", "PopupMenu", "ShowHint"});
  b.Property("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel).Default(false);
  b.Property("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText);
  b.Property("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip).Default(true);
  b.Property("UseSystemFont", &TStatusBar::UseSystemFont, &TStatusBar::SetUseSystemFont).Default(true);
  PublishAll(b, {"Visible", "OnClick", "OnContextPopup", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDock",
                 "OnEndDrag"});
  b.Property("OnHint", &TStatusBar::OnHint);
  PublishAll(b, {"OnMouseDown", "OnMouseMove", "OnMouseUp"});
  b.Property("OnDrawPanel", &TStatusBar::OnDrawPanel);
  PublishAll(b, {"OnResize", "OnStartDock", "OnStartDrag"});
}

TStatusBar::TStatusBar(TComponent* owner) : TCustomControl(owner) {
  FControlStyle = {TControlStyleItem::csCaptureMouse, TControlStyleItem::csClickEvents,
                   TControlStyleItem::csDoubleClicks, TControlStyleItem::csOpaque};
  FPanels = std::make_unique<TStatusPanels>(this);
  SetColor(clBtnFace);
  SetParentFont(false);
  SetBounds(Left(), Top(), 240, 19);
  SetAlign(TAlign::alBottom);
}

TStatusBar::~TStatusBar() = default;

void TStatusBar::SetSimplePanel(bool value) {
  if (FSimplePanel == value) return;
  FSimplePanel = value;
  Invalidate();
}

void TStatusBar::SetSimpleText(const std::string& value) {
  if (FSimpleText == value) return;
  FSimpleText = value;
  if (FSimplePanel) Invalidate();
}

void TStatusBar::SetSizeGrip(bool value) {
  if (FSizeGrip == value) return;
  FSizeGrip = value;
  Invalidate();
}

bool TStatusBar::SizeGripShown() const {
  auto* form = dynamic_cast<const TCustomForm*>(Parent());
  if (!FSizeGrip || !form) return false;
  const TFormBorderStyle style = form->BorderStyle();
  return style == TFormBorderStyle::bsSizeable || style == TFormBorderStyle::bsSizeToolWin;
}

// Panels sit below a two-pixel border, two pixels apart.
constexpr int kPanelTop = 2;
constexpr int kPanelGap = 2;

TRect TStatusBar::PanelRect(int index) const {
  int left = 0;
  for (int i = 0; i < index; ++i) left += FPanels->Items(i)->Width();
  const bool last = index == FPanels->Count() - 1;
  int right = last ? std::max(left, ClientWidth()) : left + FPanels->Items(index)->Width() - kPanelGap;
  return Rect(left, kPanelTop, std::max(left, right), ClientHeight());
}

void TStatusBar::PaintPanel(TCanvas& canvas, TRect rect, TStatusPanelBevel bevel, const std::string& text,
                            TAlignment alignment) {
  if (bevel != TStatusPanelBevel::pbNone) {
    bool raised = bevel == TStatusPanelBevel::pbRaised;
    Frame3D(&canvas, rect, raised ? clBtnHighlight : clBtnShadow, raised ? clBtnShadow : clBtnHighlight, 1);
  }
  InflateRect(rect, -2, 0);
  DrawText(canvas.Handle(), text, -1, &rect,
           DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EXPANDTABS | DrawTextAlignment(alignment));
}

// The classic grip: three diagonal ridges, each a highlight line over two shadow lines.
static void PaintSizeGrip(TCanvas& canvas, int width, int height) {
  for (int ridge = 0; ridge < 3; ++ridge)
    for (int line = 0; line < 3; ++line) {
      const int d = 11 - 4 * ridge - line;
      canvas.Pen()->SetColor(line == 0 ? clBtnHighlight : clBtnShadow);
      canvas.MoveTo(width - d, height - 1);
      canvas.LineTo(width, height - 1 - d);
    }
}

void TStatusBar::Paint() {
  TCanvas& canvas = *Canvas();
  canvas.Brush()->SetColor(Color());
  canvas.FillRect(ClientRect());
  canvas.SetFont(Font());
  canvas.Brush()->SetStyle(TBrushStyle::bsClear);
  canvas.Pen()->SetWidth(1);
  if (FSimplePanel) {
    PaintPanel(canvas, Rect(0, kPanelTop, ClientWidth(), ClientHeight()), TStatusPanelBevel::pbLowered, FSimpleText,
               TAlignment::taLeftJustify);
  } else {
    for (int i = 0; i < FPanels->Count(); ++i) {
      TStatusPanel* panel = FPanels->Items(i);
      const TRect rect = PanelRect(i);
      if (panel->Style() == TStatusPanelStyle::psOwnerDraw) {
        PaintPanel(canvas, rect, panel->Bevel(), "", panel->Alignment());
        TRect inside = rect;
        InflateRect(inside, -1, -1);
        OnDrawPanel(this, panel, inside);
        continue;
      }
      PaintPanel(canvas, rect, panel->Bevel(), panel->Text(), panel->Alignment());
    }
  }
  if (SizeGripShown()) PaintSizeGrip(canvas, ClientWidth(), ClientHeight());
}

constexpr int kGripSize = 16;

TRect TStatusBar::GripRect() const {
  return Rect(ClientWidth() - kGripSize, ClientHeight() - kGripSize, ClientWidth(), ClientHeight());
}

void TStatusBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft && !IsDesigning() && SizeGripShown() && GripRect().Contains({x, y})) {
    const TCustomForm* form = GetParentForm(this);
    FSizing = true;
    FSizeStart = ClientToScreen({x, y});
    FSizeStartSize = {form->Width(), form->Height()};
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TStatusBar::MouseMove(TShiftState shift, int x, int y) {
  if (FSizing) {
    TCustomForm* form = GetParentForm(this);
    const TPoint at = ClientToScreen({x, y});
    form->SetBounds(form->Left(), form->Top(), FSizeStartSize.X + at.X - FSizeStart.X,
                    FSizeStartSize.Y + at.Y - FSizeStart.Y);
  }
  TCustomControl::MouseMove(shift, x, y);
}

void TStatusBar::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft) FSizing = false;
  TCustomControl::MouseUp(button, shift, x, y);
}

void TStatusBar::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CM_FONTCHANGED:
    case CM_SYSCOLORCHANGE: Invalidate(); break;
    case WM_CAPTURECHANGED:
    case CM_CANCELMODE: FSizing = false; break;
    default: break;
  }
  TCustomControl::Dispatch(message);
}

}  // namespace vcl
