// The stage render and play show a form on: a scripted headless desktop installed as the
// process's desktop, the form shown and settled, and snapshots of its window as PNG files.
#pragma once

#include <string>

#include "ScriptDesktop.h"
#include "vcl/Forms.h"

namespace vogform {

class FormStage {
 public:
  // Installs a fresh desktop for the rest of the process.
  FormStage();

  ScriptDesktop& Desktop() { return *FDesktop; }
  // Shows the form and lets pending paints and a zero-length timer pass.
  void Show(vcl::TCustomForm* form);
  // Writes the form's window as the desktop shows it, frame included. Raises EFCreateError
  // when the file cannot be written.
  void WriteSnapshot(vcl::TCustomForm* form, const std::string& fileName);

 private:
  ScriptDesktop* FDesktop;
};

}  // namespace vogform
