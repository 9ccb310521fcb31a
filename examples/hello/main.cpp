// A form with two of the pack's components and their events: the example of the README.
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vogButton.h"
#include "vogButtonBox.h"

using namespace vcl;
using namespace vog;

class TMainForm : public TForm {
 public:
  explicit TMainForm(TComponent* owner) : TForm(owner) {
    SetCaption("Hello");
    SetClientWidth(300);
    SetClientHeight(160);
    SetPosition(TPosition::poScreenCenter);

    auto* say = new TvogButton(this);
    say->SetParent(this);
    say->SetBounds(16, 16, 100, 28);
    say->SetCaption("&Say hello");
    say->SetFlatState(TFlatState::fsFlat);
    say->OnClick = Bind(this, &TMainForm::SayClick);
    say->OnMouseEnter = [this](TObject*) { FStatus->SetCaption("over the button"); };

    auto* menu = new TvogButtonBox(this);
    menu->SetParent(this);
    menu->SetBounds(150, 16, 134, 130);
    menu->ButtonTemplate()->SetTransparent(false);  // buttons without glyphs take presses everywhere
    TvogButtonItem* file = menu->Buttons()->Add();
    file->ButtonSettings()->SetCaption("File");
    file->Buttons()->Add()->ButtonSettings()->SetCaption("Open");
    menu->OnButtonClick = [this](TObject* sender) {
      FStatus->SetCaption(static_cast<TvogButton*>(sender)->Caption() + " clicked");
    };

    FStatus = new TLabel(this);
    FStatus->SetParent(this);
    FStatus->SetBounds(16, 130, 120, 16);
  }

  void SayClick(TObject*) { FStatus->SetCaption("Hello!"); }

 private:
  TLabel* FStatus = nullptr;
};

int main() {
  Application->CreateForm<TMainForm>();
  Application->Run();  // a real window on SDL; without a display the headless desktop ends at once
  return 0;
}
