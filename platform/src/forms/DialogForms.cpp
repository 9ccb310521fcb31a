#include "forms/DialogForms.h"

namespace vcl {

namespace {

constexpr int kButtonWidth = 75, kButtonHeight = 25, kMargin = 8;

}  // namespace

TButton* AddFormButton(TForm& form, const char* name, const char* caption, int left, int top) {
  auto* button = new TButton(&form);
  button->SetName(name);
  button->SetParent(&form);
  button->SetCaption(caption);
  button->SetBounds(left, top, kButtonWidth, kButtonHeight);
  button->SetAnchors({TAnchorKind::akLeft, TAnchorKind::akBottom});
  return button;
}

TDialogButtons MakeDialogForm(TForm& form, const std::string& caption, int clientWidth, int clientHeight) {
  form.SetBorderStyle(TFormBorderStyle::bsDialog);
  form.SetBorderIcons({TBorderIcon::biSystemMenu});
  form.SetPosition(TPosition::poScreenCenter);
  form.SetCaption(caption);
  form.SetClientWidth(clientWidth);
  form.SetClientHeight(clientHeight);
  if (Screen)
    form.SetBounds((Screen->Width() - form.Width()) / 2, (Screen->Height() - form.Height()) / 2, form.Width(),
                   form.Height());
  TDialogButtons buttons;
  buttons.Top = clientHeight - kMargin - kButtonHeight;
  const int cancelLeft = clientWidth - kMargin - kButtonWidth;
  buttons.Ok = AddFormButton(form, "OkButton", "OK", cancelLeft - kMargin / 2 - kButtonWidth, buttons.Top);
  buttons.Ok->SetDefault(true);
  buttons.Ok->SetModalResult(mrOk);
  buttons.Cancel = AddFormButton(form, "CancelButton", "Cancel", cancelLeft, buttons.Top);
  buttons.Cancel->SetCancel(true);
  buttons.Cancel->SetModalResult(mrCancel);
  for (TButton* b : {buttons.Ok, buttons.Cancel}) b->SetAnchors({TAnchorKind::akRight, TAnchorKind::akBottom});
  return buttons;
}

TModalResult RunDialogForm(TCustomForm* form, const std::function<void()>& whenOk) {
  try {
    const TModalResult result = form->ShowModal();
    if (result == mrOk) whenOk();
    form->Free();
    return result;
  } catch (...) {
    form->Free();
    throw;
  }
}

}  // namespace vcl
