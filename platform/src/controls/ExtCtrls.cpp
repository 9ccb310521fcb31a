// Panels, bevels, paint boxes and images.
#include "vcl/ExtCtrls.h"

#include <algorithm>

#include "controls/DesignFrame.h"
#include "controls/Publishing.h"
#include "graphics/DeviceContext.h"

namespace vcl {

void Frame3D(TCanvas* canvas, TRect& rect, TColor topColor, TColor bottomColor, int width) {
  canvas->Pen()->SetWidth(1);
  --rect.Bottom;
  --rect.Right;
  for (; width > 0; --width) {
    // Each line leaves out its last point: the corners bottom-left and top-right belong to
    // the bottom and right lines.
    canvas->Pen()->SetColor(topColor);
    canvas->Polyline({{rect.Left, rect.Bottom}, {rect.Left, rect.Top}, {rect.Right, rect.Top}});
    canvas->Pen()->SetColor(bottomColor);
    canvas->Polyline({{rect.Right, rect.Top}, {rect.Right, rect.Bottom}, {rect.Left - 1, rect.Bottom}});
    InflateRect(rect, -1, -1);
  }
  ++rect.Bottom;
  ++rect.Right;
}

// ---------------------------------------------------------------------------------------
// TPanel

VCL_CLASS_INFO(TPanel) {
  b.Publish("Align");
  b.Property("Alignment", &TPanel::Alignment, &TPanel::SetAlignment).Default(TAlignment::taCenter);
  PublishAll(b, {"Anchors", "AutoSize"});
  b.Property("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner).Default(TPanelBevel::bvNone);
  b.Property("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter).Default(TPanelBevel::bvRaised);
  b.Property("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth).Type(IntegerType("TBevelWidth")).Default(1);
  b.Publish("BiDiMode");
  b.Property("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth).Type(IntegerType("TBorderWidth")).Default(0);
  b.Property("BorderStyle", &TPanel::BorderStyle, &TPanel::SetBorderStyle).Default(TBorderStyle::bsNone);
  b.Publish("Caption");
  b.Publish("Color").Default(clBtnFace);
  PublishAll(b, {"Constraints", "Ctl3D"});
  b.Publish("UseDockManager").Default(true);
  PublishAll(b, {"DockSite", "DragCursor", "DragKind", "DragMode", "Enabled"});
  b.Property("FullRepaint", &TPanel::FullRepaint, &TPanel::SetFullRepaint).Default(true);
  b.Publish("Font");
  b.Property("Locked", &TPanel::Locked, &TPanel::SetLocked).Default(false);
  b.Publish("ParentBiDiMode");
  b.Property("ParentBackground", &TPanel::ParentBackground, &TPanel::SetParentBackground).Default(true);
  b.Publish("ParentColor").Default(false);
  PublishAll(b, {"ParentCtl3D", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop",
                 "Visible", "OnCanResize", "OnClick", "OnConstrainedResize", "OnContextPopup", "OnDockDrop",
                 "OnDockOver", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag", "OnEnter", "OnExit",
                 "OnGetSiteInfo", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize", "OnStartDock", "OnStartDrag",
                 "OnUnDock"});
}

TPanel::TPanel(TComponent* owner) : TCustomControl(owner) {
  FControlStyle = {TControlStyleItem::csAcceptsControls, TControlStyleItem::csCaptureMouse,
                   TControlStyleItem::csClickEvents,     TControlStyleItem::csSetCaption,
                   TControlStyleItem::csOpaque,          TControlStyleItem::csDoubleClicks,
                   TControlStyleItem::csReplicatable};
  SetBounds(Left(), Top(), 185, 41);
  SetColor(clBtnFace);
  SetUseDockManager(true);
}

TPanel::~TPanel() = default;

void TPanel::LayoutChanged() {
  if (!IsLoading()) Realign();
  Invalidate();
}

void TPanel::SetAlignment(TAlignment value) {
  if (FAlignment == value) return;
  FAlignment = value;
  Invalidate();
}

void TPanel::SetBevelInner(TPanelBevel value) {
  if (FBevelInner == value) return;
  FBevelInner = value;
  LayoutChanged();
}

void TPanel::SetBevelOuter(TPanelBevel value) {
  if (FBevelOuter == value) return;
  FBevelOuter = value;
  LayoutChanged();
}

void TPanel::SetBevelWidth(int32_t value) {
  value = std::max(1, value);
  if (FBevelWidth == value) return;
  FBevelWidth = value;
  LayoutChanged();
}

void TPanel::SetBorderWidth(int32_t value) {
  value = std::max(0, value);
  if (FBorderWidth == value) return;
  FBorderWidth = value;
  LayoutChanged();
}

void TPanel::SetBorderStyle(TBorderStyle value) {
  if (FBorderStyle == value) return;
  FBorderStyle = value;
  LayoutChanged();
}

TRect TPanel::NonClientInsets() const {
  TRect insets = TCustomControl::NonClientInsets();
  // A sunken edge, or a plain line without Ctl3D.
  const int border = FBorderStyle != TBorderStyle::bsSingle ? 0 : Ctl3D() ? 2 : 1;
  insets = {insets.Left + border, insets.Top + border, insets.Right + border, insets.Bottom + border};
  return insets;
}

void TPanel::AlignControls(TControl* control, TRect& rect) {
  int inset = FBorderWidth;
  if (FBevelOuter != TPanelBevel::bvNone) inset += FBevelWidth;
  if (FBevelInner != TPanelBevel::bvNone) inset += FBevelWidth;
  InflateRect(rect, -inset, -inset);
  TCustomControl::AlignControls(control, rect);
}

// bvSpace looks raised, as the platform draws it.
static void PaintBevel(TCanvas& canvas, TRect& rect, TPanelBevel bevel, int width) {
  if (bevel == TPanelBevel::bvNone) return;
  bool lowered = bevel == TPanelBevel::bvLowered;
  Frame3D(&canvas, rect, lowered ? clBtnShadow : clBtnHighlight, lowered ? clBtnHighlight : clBtnShadow, width);
}

void TPanel::Paint() {
  TCanvas& canvas = *Canvas();
  TRect rect = ClientRect();
  PaintBevel(canvas, rect, FBevelOuter, FBevelWidth);
  Frame3D(&canvas, rect, Color(), Color(), FBorderWidth);
  PaintBevel(canvas, rect, FBevelInner, FBevelWidth);
  canvas.Brush()->SetColor(Color());
  canvas.FillRect(rect);
  canvas.Brush()->SetStyle(TBrushStyle::bsClear);
  canvas.SetFont(Font());
  int lineHeight = canvas.TextHeight("W");
  rect.Top = (rect.Top + rect.Bottom - lineHeight) / 2;
  rect.Bottom = rect.Top + lineHeight;
  DrawText(canvas.Handle(), Caption(), -1, &rect, DT_EXPANDTABS | DT_VCENTER | DrawTextAlignment(FAlignment));
}

void TPanel::PaintNonClient(TDeviceContext& dc, const raster::Region& clip) {
  TCustomControl::PaintNonClient(dc, clip);
  if (FBorderStyle != TBorderStyle::bsSingle) return;
  dc.Origin = {};
  dc.Clip = clip;
  TRect frame = FrameRectInWindow();
  if (Ctl3D()) {
    DrawEdge(&dc, &frame, EDGE_SUNKEN, BF_RECT);
    return;
  }
  const uint32_t line = raster::RgbToPixel(uint32_t(ColorToRGB(clWindowFrame)));
  for (raster::Rect edge : {raster::Rect{frame.Left, frame.Top, frame.Right, frame.Top + 1},
                            raster::Rect{frame.Left, frame.Bottom - 1, frame.Right, frame.Bottom},
                            raster::Rect{frame.Left, frame.Top, frame.Left + 1, frame.Bottom},
                            raster::Rect{frame.Right - 1, frame.Top, frame.Right, frame.Bottom}})
    raster::FillRect(*dc.Target, edge, line, &clip);
}

// ---------------------------------------------------------------------------------------
// TBevel

VCL_CLASS_INFO(TBevel) {
  PublishAll(b, {"Align", "Anchors", "Constraints", "ParentShowHint"});
  b.Property("Shape", &TBevel::Shape, &TBevel::SetShape).Default(TBevelShape::bsBox);
  b.Publish("ShowHint");
  b.Property("Style", &TBevel::Style, &TBevel::SetStyle).Default(TBevelStyle::bsLowered);
  b.Publish("Visible");
}

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner) {
  FControlStyle.Include(TControlStyleItem::csReplicatable);
  SetBounds(Left(), Top(), 50, 50);
}

TBevel::~TBevel() = default;

void TBevel::SetShape(TBevelShape value) {
  if (FShape == value) return;
  FShape = value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle value) {
  if (FStyle == value) return;
  FStyle = value;
  Invalidate();
}

void TBevel::Paint() {
  TCanvas& canvas = *Canvas();
  TPen& pen = *canvas.Pen();
  pen.SetWidth(1);
  if (FShape == TBevelShape::bsSpacer) {
    // A spacer shows only in the designer, as a dotted frame that stays visible on any colour.
    if (!IsDesigning()) return;
    pen.SetStyle(TPenStyle::psDot);
    pen.SetMode(TPenMode::pmXor);
    pen.SetColor(TColor(0x00FFD8CE));
    canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    canvas.Rectangle(0, 0, ClientWidth(), ClientHeight());
    return;
  }
  pen.SetStyle(TPenStyle::psSolid);
  pen.SetMode(TPenMode::pmCopy);
  bool lowered = FStyle == TBevelStyle::bsLowered;
  TColor first = lowered ? clBtnShadow : clBtnHighlight;
  TColor second = lowered ? clBtnHighlight : clBtnShadow;
  auto box = [&](TColor topLeft, TColor bottomRight, const TRect& r) {
    pen.SetColor(topLeft);
    canvas.Polyline({{r.Left, r.Bottom}, {r.Left, r.Top}, {r.Right, r.Top}});
    pen.SetColor(bottomRight);
    canvas.Polyline({{r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}});
  };
  auto line = [&](TColor color, int x1, int y1, int x2, int y2) {
    pen.SetColor(color);
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
  };
  int w = Width(), h = Height();
  switch (FShape) {
    case TBevelShape::bsBox: box(first, second, Rect(0, 0, w - 1, h - 1)); break;
    case TBevelShape::bsFrame:
      // Two boxes of opposite colours, one pixel apart: an etched frame.
      box(second, second, Rect(1, 1, w - 1, h - 1));
      box(first, first, Rect(0, 0, w - 2, h - 2));
      break;
    case TBevelShape::bsTopLine:
      line(first, 0, 0, w, 0);
      line(second, 0, 1, w, 1);
      break;
    case TBevelShape::bsBottomLine:
      line(first, 0, h - 2, w, h - 2);
      line(second, 0, h - 1, w, h - 1);
      break;
    case TBevelShape::bsLeftLine:
      line(first, 0, 0, 0, h);
      line(second, 1, 0, 1, h);
      break;
    case TBevelShape::bsRightLine:
      line(first, w - 2, 0, w - 2, h);
      line(second, w - 1, 0, w - 1, h);
      break;
    case TBevelShape::bsSpacer: break;
  }
}

// ---------------------------------------------------------------------------------------
// TPaintBox

VCL_CLASS_INFO(TPaintBox) {
  PublishAll(b, {"Align", "Anchors", "Color", "Constraints", "DragCursor", "DragKind", "DragMode", "Enabled", "Font",
                 "ParentColor", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "Visible", "OnClick",
                 "OnContextPopup", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag", "OnMouseDown",
                 "OnMouseMove", "OnMouseUp"});
  b.Property("OnPaint", &TPaintBox::OnPaint);
  PublishAll(b, {"OnStartDock", "OnStartDrag"});
}

TPaintBox::TPaintBox(TComponent* owner) : TGraphicControl(owner) {
  FControlStyle.Include(TControlStyleItem::csReplicatable);
  SetBounds(Left(), Top(), 105, 105);
}

TPaintBox::~TPaintBox() = default;

void DrawDesignFrame(TCanvas& canvas, const TControl& control) {
  canvas.Pen()->SetStyle(TPenStyle::psDash);
  canvas.Brush()->SetStyle(TBrushStyle::bsClear);
  canvas.Rectangle(0, 0, control.Width(), control.Height());
}

void TPaintBox::Paint() {
  TCanvas& canvas = *Canvas();
  canvas.SetFont(Font());
  canvas.Brush()->SetColor(Color());
  if (IsDesigning()) DrawDesignFrame(canvas, *this);
  OnPaint(this);
}

// ---------------------------------------------------------------------------------------
// TImage

VCL_CLASS_INFO(TImage) {
  PublishAll(b, {"Align", "Anchors"});
  b.Property("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize).Default(false);
  b.Property("Center", &TImage::Center, &TImage::SetCenter).Default(false);
  PublishAll(b, {"Constraints", "DragCursor", "DragKind", "DragMode", "Enabled"});
  b.Property("IncrementalDisplay", &TImage::IncrementalDisplay, &TImage::SetIncrementalDisplay).Default(false);
  b.Publish("ParentShowHint");
  b.Property("Picture", &TImage::Picture, &TImage::SetPicture);
  b.Publish("PopupMenu");
  b.Property("Proportional", &TImage::Proportional, &TImage::SetProportional).Default(false);
  b.Publish("ShowHint");
  b.Property("Stretch", &TImage::Stretch, &TImage::SetStretch).Default(false);
  b.Property("Transparent", &TImage::Transparent, &TImage::SetTransparent).Default(false);
  b.Publish("Visible");
  PublishAll(b, {"OnClick", "OnContextPopup", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag",
                 "OnMouseDown", "OnMouseMove", "OnMouseUp"});
  b.Property("OnProgress", &TImage::OnProgress);
  PublishAll(b, {"OnStartDock", "OnStartDrag"});
}

TImage::TImage(TComponent* owner) : TGraphicControl(owner), FPicture(std::make_unique<TPicture>()) {
  FControlStyle.Include(TControlStyleItem::csReplicatable);
  FPicture->OnChange = TNotifyEvent(this, &TImage::PictureChanged);
  FPicture->OnProgress = TProgressEvent(this, &TImage::Progress);
  SetBounds(Left(), Top(), 105, 105);
}

TImage::~TImage() = default;

void TImage::SetAutoSize(bool value) {
  if (FAutoSize == value) return;
  FAutoSize = value;
  PictureChanged(this);
}

void TImage::SetCenter(bool value) {
  if (FCenter == value) return;
  FCenter = value;
  Invalidate();
}

void TImage::SetProportional(bool value) {
  if (FProportional == value) return;
  FProportional = value;
  Invalidate();
}

void TImage::SetStretch(bool value) {
  if (FStretch == value) return;
  FStretch = value;
  Invalidate();
}

void TImage::SetTransparent(bool value) {
  if (FTransparent == value) return;
  FTransparent = value;
  PictureChanged(this);
}

void TImage::PictureChanged(TObject*) {
  if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0) {
    // The sides an alignment governs keep their size.
    TAlign align = Align();
    int width = Width(), height = Height();
    if (align == TAlign::alNone || align == TAlign::alLeft || align == TAlign::alRight) width = FPicture->Width();
    if (align == TAlign::alNone || align == TAlign::alTop || align == TAlign::alBottom) height = FPicture->Height();
    SetBounds(Left(), Top(), width, height);
  }
  if (TGraphic* graphic = FPicture->Graphic()) graphic->SetTransparent(FTransparent);
  Invalidate();
}

void TImage::Progress(TObject* sender, TProgressStage stage, uint8_t percentDone, bool redrawNow, TRect r,
                      std::string message) {
  if (FIncrementalDisplay && redrawNow) Repaint();
  OnProgress(sender, stage, percentDone, redrawNow, r, message);
}

TCanvas* TImage::Canvas() {
  TGraphic* graphic = FPicture->Graphic();
  if (!graphic || graphic->Empty()) {
    TBitmap* bitmap = FPicture->Bitmap();
    bitmap->SetSize(Width(), Height());
    return bitmap->Canvas();
  }
  auto* bitmap = dynamic_cast<TBitmap*>(graphic);
  if (!bitmap) throw EInvalidOperation("Can only modify an image if it contains a bitmap");
  return bitmap->Canvas();
}

TRect TImage::DestRect() const {
  int w = FPicture->Width(), h = FPicture->Height();
  int cw = ClientWidth(), ch = ClientHeight();
  if (FStretch || (FProportional && (w > cw || h > ch))) {
    if (FProportional && w > 0 && h > 0) {
      // Fit the longer side, then the other if it still overflows; sizes truncate.
      double aspect = double(w) / h;
      if (w > h) {
        w = cw;
        h = int(cw / aspect);
        if (h > ch) {
          h = ch;
          w = int(ch * aspect);
        }
      } else {
        h = ch;
        w = int(ch * aspect);
        if (w > cw) {
          w = cw;
          h = int(cw / aspect);
        }
      }
    } else {
      w = cw;
      h = ch;
    }
  }
  TRect rect = Rect(0, 0, w, h);
  if (FCenter) OffsetRect(rect, (cw - w) / 2, (ch - h) / 2);
  return rect;
}

void TImage::Paint() {
  TCanvas& canvas = *TGraphicControl::Canvas();
  TGraphic* graphic = FPicture->Graphic();
  if (IsDesigning() && (!graphic || graphic->Empty())) DrawDesignFrame(canvas, *this);
  if (graphic) canvas.StretchDraw(DestRect(), graphic);
}

}  // namespace vcl
