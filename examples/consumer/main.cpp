// A program built against the installed pack: a form whose layout is a resource of the program,
// holding a pack button and a button box. Given a file name it shows the form, writes what the
// form's client area shows to that file as a PNG picture and ends (on the headless desktop,
// VOG_BACKEND=headless, this needs no display); without one it runs the form.
#include <exception>
#include <iostream>
#include <string>

#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/Windows.h"
#include "vogButton.h"
#include "vogButtonBox.h"

using namespace vcl;

class TConsumerForm : public TForm {
  VCL_CLASS(TConsumerForm, TForm)
 public:
  // The layout is the resource TCONSUMERFORM, named after the class.
  explicit TConsumerForm(TComponent* owner) : TForm(owner) { InitializeForm(); }
};

VCL_CLASS_INFO(TConsumerForm) {}

namespace {

void SaveClientArea(TForm* form, const std::string& fileName) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(TPixelFormat::pf32bit);
  bitmap.SetSize(form->ClientWidth(), form->ClientHeight());
  HDC window = GetDC(form->Handle());
  BitBlt(bitmap.Canvas()->Handle(), 0, 0, bitmap.Width(), bitmap.Height(), window, 0, 0, SRCCOPY);
  ReleaseDC(form->Handle(), window);
  TPngImage picture;
  picture.Assign(&bitmap);
  picture.SaveToFile(fileName);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // The classes the layout names, for the form reader.
    RegisterClasses({&vog::TvogButton::StaticClass(), &vog::TvogButtonBox::StaticClass()});
    auto* form = Application->CreateForm<TConsumerForm>();
    if (argc > 1) {
      form->Show();
      Application->ProcessMessages();
      SaveClientArea(form, argv[1]);
      return 0;
    }
    Application->Run();
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "consumer: " << e.what() << "\n";
    return 1;
  }
}
