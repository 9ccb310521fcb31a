// Small modal dialog forms that the platform's dialogs and editors build of its own controls:
// their OK and Cancel buttons, and running one.
#pragma once

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace vcl {

struct TDialogButtons {
  TButton* Ok = nullptr;
  TButton* Cancel = nullptr;
  int Top = 0;  // the client y of the buttons' row: content goes above it
};

// Makes the form a centred dialog of that client size with "OkButton" (the default button,
// mrOk) and "CancelButton" (the cancel button, mrCancel) at its bottom right, anchored there.
TDialogButtons MakeDialogForm(TForm& form, const std::string& caption, int clientWidth, int clientHeight);

// A push button on the form, named and placed, anchored to the bottom left.
TButton* AddFormButton(TForm& form, const char* name, const char* caption, int left, int top);

// Shows the form modally, runs `whenOk` if it closed with mrOk, and frees the form whatever
// happens; returns the modal result.
TModalResult RunDialogForm(TCustomForm* form, const std::function<void()>& whenOk);

}  // namespace vcl
