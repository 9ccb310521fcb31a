// The dial's editor: the Object Inspector shows an image's Solvane.Dial as "(TvogDial)" and opens
// "Dial Properties" for it, where the picture is loaded, saved or cleared, the start and end
// angles are set by clicks on the picture or by up-down buttons, and the rotate style and drag
// speed are chosen. Nothing reaches the dial before OK.
#pragma once

#include <memory>

#include "vcl/ComCtrls.h"
#include "vcl/DesignEditors.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace vog {

/// The property editor of an image's dial: "(TvogDial)" in the Object Inspector, and the
/// "Dial Properties" dialog behind its ellipsis button.
class TvogDialEditor : public vcl::TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  void Edit() override;
  /// A dialog and a read-only value; neither sub-properties nor several components at once.
  vcl::TPropertyAttributes GetAttributes() override;
  /// "(TvogDial)".
  std::string GetValue() override;
};

/// "Dial Properties", made from the design package's form resource "TFRMLOADDIALBITMAP". The
/// up-down positions are the angles; the edits beside them only show them.
class TfrmLoadDialBitmap : public vcl::TForm {
  VCL_CLASS(TfrmLoadDialBitmap, vcl::TForm)
 public:
  explicit TfrmLoadDialBitmap(vcl::TComponent* owner);
  /// The form without its layout, for a tool that reads one from a file.
  TfrmLoadDialBitmap(vcl::TComponent* owner, vcl::TCreateNew tag) : TForm(owner, tag) {}

  void FormCreate(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void btnLoadClick(vcl::TObject* sender);
  void btnSaveClick(vcl::TObject* sender);
  void btnClearClick(vcl::TObject* sender);
  /// Left button: the start angle; right button: the end angle; measured from the paint box's centre.
  void imgMainMouseDown(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
  /// Stepping runs through 0..360: below 0 comes 359, above 360 comes 1.
  void udDegreesStartClick(vcl::TObject* sender, vcl::TUDBtnType button);
  void pbMainPaint(vcl::TObject* sender);
  /// A line from the centre in the dial's direction of the angle (0 down, 90 left, 180 up,
  /// 270 right), `radius` long, with the canvas's pen.
  static void DrawOffsetLine(vcl::TCanvas& canvas, const vcl::TPoint& centre, double angle, int radius);

  /// The working copy of the dial's picture.
  vcl::TBitmap* Bitmap() const { return FBitmap.get(); }

  vcl::TStatusBar* StatusBar1 = nullptr;
  vcl::TPanel* Panel1 = nullptr;
  vcl::TPanel* Panel2 = nullptr;
  vcl::TPanel* Panel3 = nullptr;
  vcl::TPanel* Panel4 = nullptr;
  vcl::TPanel* Panel5 = nullptr;
  vcl::TPanel* Panel6 = nullptr;
  vcl::TLabel* Label1 = nullptr;
  vcl::TLabel* Label2 = nullptr;
  vcl::TLabel* Label3 = nullptr;
  vcl::TLabel* Label4 = nullptr;
  vcl::TLabel* Label5 = nullptr;
  vcl::TLabel* Label6 = nullptr;
  vcl::TPaintBox* pbMain = nullptr;
  vcl::TEdit* edtDegreesStart = nullptr;
  vcl::TUpDown* udDegreesStart = nullptr;
  vcl::TEdit* edtDegreesEnd = nullptr;
  vcl::TUpDown* udDegreesEnd = nullptr;
  vcl::TButton* btnLoad = nullptr;
  vcl::TButton* btnSave = nullptr;
  vcl::TButton* btnClear = nullptr;
  vcl::TButton* btnOK = nullptr;
  vcl::TButton* btnCancel = nullptr;
  vcl::TComboBox* cmbDialDragStyle = nullptr;
  vcl::TComboBox* cmbRotateSpeed = nullptr;
  vcl::TOpenPictureDialog* OpenPictureDialog = nullptr;
  vcl::TSavePictureDialog* SaveDialog = nullptr;

 protected:
  void Loaded() override;

 private:
  /// The angle line of one edit's number, in that colour; none when the edit shows no number.
  void DrawAngleLine(vcl::TEdit& edit, vcl::TColor color);

  std::unique_ptr<vcl::TBitmap> FBitmap;
};

}  // namespace vog
