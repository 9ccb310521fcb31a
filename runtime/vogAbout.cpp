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

template <class T>
static T* Field(TComponent* form, const char* name) {
  auto* field = dynamic_cast<T*>(form->FindComponent(name));
  if (!field) throw EResNotFound(std::string("The about box's layout has no ") + name);
  return field;
}

void TfrmvogAbout::Loaded() {
  // The controls the layout made, bound to the form's fields before OnCreate runs.
  Bevel1 = Field<TBevel>(this, "Bevel1");
  lblVersion = Field<TLabel>(this, "lblVersion");
  Panel1 = Field<TPanel>(this, "Panel1");
  Image1 = Field<TImage>(this, "Image1");
  Button1 = Field<TButton>(this, "Button1");
  btnVisitKestov = Field<TButton>(this, "btnVisitKestov");
  TForm::Loaded();
}

void TfrmvogAbout::FormCreate(TObject*) { lblVersion->SetCaption("Version 2.0.0"); }

void TfrmvogAbout::btnVisitKestovClick(TObject*) {
  ShellExecute(Handle(), "Open", kMakerWebPage, "", "", SW_SHOW);
}

}  // namespace vog
