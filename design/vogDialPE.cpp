#include "vogDialPE.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <numbers>

#include "vcl/Windows.h"
#include "vogCompBase.h"
#include "vogImage.h"

namespace vog {

using namespace vcl;

// ---------------------------------------------------------------------------------------
// The property editor

void TvogDialEditor::Edit() {
  auto* dial = dynamic_cast<TvogDial*>(GetObjValue());
  if (!dial) return;
  UseAndFree(new TfrmLoadDialBitmap(nullptr), [this, dial](TfrmLoadDialBitmap& form) {
    form.Bitmap()->Assign(dial->GetOriginal());
    // The up-downs keep what they are given within -1..361.
    form.udDegreesStart->SetPosition(int16_t(std::min<int>(dial->GetStartAngle(), INT16_MAX)));
    form.udDegreesEnd->SetPosition(int16_t(std::min<int>(dial->GetEndAngle(), INT16_MAX)));
    form.cmbDialDragStyle->SetItemIndex(int(dial->RotateStyle));
    form.cmbRotateSpeed->SetItemIndex(int(dial->DragSpeed));
    if (form.ShowModal() != mrOk) return;
    dial->GetOriginal()->Assign(form.Bitmap());
    dial->SetStartAngle(TDialAngle(form.udDegreesStart->Position()));
    dial->SetEndAngle(TDialAngle(form.udDegreesEnd->Position()));
    dial->RotateStyle = TDialRotateStyle(form.cmbDialDragStyle->ItemIndex());
    dial->DragSpeed = TDialDragSpeed(form.cmbRotateSpeed->ItemIndex());
    Modified();
  });
}

TPropertyAttributes TvogDialEditor::GetAttributes() {
  return {TPropertyAttribute::paDialog, TPropertyAttribute::paReadOnly};
}

std::string TvogDialEditor::GetValue() {
  TObject* dial = GetObjValue();
  return ObjectValueText(dial ? dial->ClassName() : TypeNameOf(GetPropType()));
}

// ---------------------------------------------------------------------------------------
// The form

VCL_CLASS_INFO(TfrmLoadDialBitmap) {
  b.Method("FormCreate", &TfrmLoadDialBitmap::FormCreate);
  b.Method("FormDestroy", &TfrmLoadDialBitmap::FormDestroy);
  b.Method("btnLoadClick", &TfrmLoadDialBitmap::btnLoadClick);
  b.Method("btnSaveClick", &TfrmLoadDialBitmap::btnSaveClick);
  b.Method("btnClearClick", &TfrmLoadDialBitmap::btnClearClick);
  b.Method("imgMainMouseDown", &TfrmLoadDialBitmap::imgMainMouseDown);
  b.Method("udDegreesStartClick", &TfrmLoadDialBitmap::udDegreesStartClick);
  b.Method("pbMainPaint", &TfrmLoadDialBitmap::pbMainPaint);
}

TfrmLoadDialBitmap::TfrmLoadDialBitmap(TComponent* owner) : TForm(owner) { InitializeForm(); }

void TfrmLoadDialBitmap::Loaded() {
  // The controls the layout made, bound to the form's fields before OnCreate runs.
  StatusBar1 = LayoutComponent<TStatusBar>("StatusBar1");
  Panel1 = LayoutComponent<TPanel>("Panel1");
  Panel2 = LayoutComponent<TPanel>("Panel2");
  Panel3 = LayoutComponent<TPanel>("Panel3");
  Panel4 = LayoutComponent<TPanel>("Panel4");
  Panel5 = LayoutComponent<TPanel>("Panel5");
  Panel6 = LayoutComponent<TPanel>("Panel6");
  Label1 = LayoutComponent<TLabel>("Label1");
  Label2 = LayoutComponent<TLabel>("Label2");
  Label3 = LayoutComponent<TLabel>("Label3");
  Label4 = LayoutComponent<TLabel>("Label4");
  Label5 = LayoutComponent<TLabel>("Label5");
  Label6 = LayoutComponent<TLabel>("Label6");
  pbMain = LayoutComponent<TPaintBox>("pbMain");
  edtDegreesStart = LayoutComponent<TEdit>("edtDegreesStart");
  udDegreesStart = LayoutComponent<TUpDown>("udDegreesStart");
  edtDegreesEnd = LayoutComponent<TEdit>("edtDegreesEnd");
  udDegreesEnd = LayoutComponent<TUpDown>("udDegreesEnd");
  btnLoad = LayoutComponent<TButton>("btnLoad");
  btnSave = LayoutComponent<TButton>("btnSave");
  btnClear = LayoutComponent<TButton>("btnClear");
  btnOK = LayoutComponent<TButton>("btnOK");
  btnCancel = LayoutComponent<TButton>("btnCancel");
  cmbDialDragStyle = LayoutComponent<TComboBox>("cmbDialDragStyle");
  cmbRotateSpeed = LayoutComponent<TComboBox>("cmbRotateSpeed");
  OpenPictureDialog = LayoutComponent<TOpenPictureDialog>("OpenPictureDialog");
  SaveDialog = LayoutComponent<TSavePictureDialog>("SaveDialog");
  TForm::Loaded();
}

void TfrmLoadDialBitmap::FormCreate(TObject*) { FBitmap = std::make_unique<TBitmap>(); }

void TfrmLoadDialBitmap::FormDestroy(TObject*) { FBitmap.reset(); }

void TfrmLoadDialBitmap::btnLoadClick(TObject*) {
  OpenPictureDialog->SetTitle("Load Bitmap");
  if (!OpenPictureDialog->Execute()) return;
  FBitmap->LoadFromFile(OpenPictureDialog->FileName());
  pbMain->Invalidate();
}

void TfrmLoadDialBitmap::btnSaveClick(TObject*) {
  if (FBitmap->Empty()) return;
  SaveDialog->SetTitle("Save picture");
  SaveDialog->SetDefaultExt(TBitmap::GraphicExtension());
  SaveDialog->SetFilter(TBitmap::GraphicFilter());
  if (SaveDialog->Execute()) FBitmap->SaveToFile(SaveDialog->FileName());
}

void TfrmLoadDialBitmap::btnClearClick(TObject*) {
  FBitmap->Assign(nullptr);
  pbMain->Invalidate();
}

void TfrmLoadDialBitmap::imgMainMouseDown(TObject*, TMouseButton button, TShiftState, int x, int y) {
  const int angle = DialMouseAngle(x - pbMain->Width() / 2, y - pbMain->Height() / 2);
  if (button == TMouseButton::mbLeft) udDegreesStart->SetPosition(int16_t(angle));
  else if (button == TMouseButton::mbRight) udDegreesEnd->SetPosition(int16_t(angle));
  pbMain->Invalidate();
}

void TfrmLoadDialBitmap::udDegreesStartClick(TObject* sender, TUDBtnType) {
  if (auto* upDown = dynamic_cast<TUpDown*>(sender)) {
    if (upDown->Position() == -1) upDown->SetPosition(359);
    else if (upDown->Position() == 361) upDown->SetPosition(1);
  }
  pbMain->Invalidate();
}

void TfrmLoadDialBitmap::pbMainPaint(TObject*) {
  TCanvas& canvas = *pbMain->Canvas();
  canvas.Brush()->SetColor(pbMain->Color());
  TRect r = pbMain->ClientRect();
  if (FBitmap->Width() < 1) {
    const std::string none = "(None)";
    canvas.TextOut(r.Left + (r.Width() - canvas.TextWidth(none)) / 2,
                   r.Top + (r.Height() - canvas.TextHeight(none)) / 2, none);
    return;
  }
  const int width = FBitmap->Width();
  const int height = FBitmap->Height();
  if (width <= r.Width() && height <= r.Height()) {
    canvas.Draw(r.Left + (r.Width() - width) / 2, r.Top + (r.Height() - height) / 2, FBitmap.get());
  } else {
    // Shrunk from the top-left by the picture's own proportions.
    if (width > height) r.Bottom = r.Top + MulDiv(height, r.Width(), width);
    else r.Right = r.Left + MulDiv(width, r.Height(), height);
    canvas.StretchDraw(r, FBitmap.get());
  }
  DrawAngleLine(*edtDegreesStart, clBlack);
  DrawAngleLine(*edtDegreesEnd, clRed);
}

void TfrmLoadDialBitmap::DrawAngleLine(TEdit& edit, TColor color) {
  const std::string text = edit.Text();
  int angle = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), angle);
  if (error != std::errc() || end != text.data() + text.size()) return;
  TCanvas& canvas = *pbMain->Canvas();
  canvas.Pen()->SetColor(color);
  DrawOffsetLine(canvas, {pbMain->Width() / 2, pbMain->Height() / 2}, angle,
                 std::max(pbMain->Height(), pbMain->Width()));
}

void TfrmLoadDialBitmap::DrawOffsetLine(TCanvas& canvas, const TPoint& centre, double angle, int radius) {
  // A quarter turn on from the screen's angle: 0 points down and the angle grows clockwise.
  const long double phi = (angle + 180 + 270) * std::numbers::pi_v<long double> / 180;
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  const TPoint end{centre.X + int(std::nearbyint(std::cos(phi) * radius)),
                   centre.Y + int(std::nearbyint(std::sin(phi) * radius))};
  canvas.Polyline({centre, end});
}

}  // namespace vog
