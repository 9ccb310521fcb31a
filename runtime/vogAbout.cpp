#include "vogAbout.h"

#include "vcl/Resources.h"
#include "vcl/ShellAPI.h"

namespace vog {

using namespace vcl;

const char* const kMakerWebPage = "https://kestov.example/solvane/";

VCL_CLASS_INFO(TfrmvogAbout) {
  b.Method("FormCreate", &TfrmvogAbout::FormCreate);
  b.Method("btnVisitKestovClick", &TfrmvogAbout::btnVisitKestovClick);
}

TfrmvogAbout::TfrmvogAbout(TComponent* owner) : TForm(owner) { InitializeForm(); }

void TfrmvogAbout::Loaded() {
  // The controls the layout made, bound to the form's fields before OnCreate runs.
  Bevel1 = LayoutComponent<TBevel>("Bevel1");
  lblVersion = LayoutComponent<TLabel>("lblVersion");
  Panel1 = LayoutComponent<TPanel>("Panel1");
  Image1 = LayoutComponent<TImage>("Image1");
  Button1 = LayoutComponent<TButton>("Button1");
  btnVisitKestov = LayoutComponent<TButton>("btnVisitKestov");
  TForm::Loaded();
}

void TfrmvogAbout::FormCreate(TObject*) { lblVersion->SetCaption("Version 2.0.0"); }

void TfrmvogAbout::btnVisitKestovClick(TObject*) {
  ShellExecute(Handle(), "Open", kMakerWebPage, "", "", SW_SHOW);
}

}  // namespace vog
