// The about box of the pack: its logo, name and version, a button that opens the maker's
// web page and a Close button. Its layout is the package's form resource "TFRMVOGABOUT".
#pragma once

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace vog {

/// The maker's web page the about box opens.
extern const char* const kMakerWebPage;

/// The about box of the pack, with the maker's web page; the component editors' "&About" verb
/// shows it.
class TfrmvogAbout : public vcl::TForm {
  VCL_CLASS(TfrmvogAbout, vcl::TForm)
 public:
  explicit TfrmvogAbout(vcl::TComponent* owner);
  /// The form without its layout, for a tool or a designer that reads one from a file.
  TfrmvogAbout(vcl::TComponent* owner, vcl::TCreateNew tag) : TForm(owner, tag) {}

  void FormCreate(vcl::TObject* sender);
  void btnVisitKestovClick(vcl::TObject* sender);

  vcl::TBevel* Bevel1 = nullptr;
  vcl::TLabel* lblVersion = nullptr;
  vcl::TPanel* Panel1 = nullptr;
  vcl::TImage* Image1 = nullptr;
  vcl::TButton* Button1 = nullptr;
  vcl::TButton* btnVisitKestov = nullptr;

 protected:
  void Loaded() override;
};

}  // namespace vog
