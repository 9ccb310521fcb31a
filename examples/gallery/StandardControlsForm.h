// The gallery's form of the class library's standard controls, each in its typical use: labelled
// edits, check and radio boxes, lists, combo boxes, an up-down, a scroll bar, a tree and a memo
// split by a splitter, a tool bar, a status bar with the long hints, a page control of print
// settings, a main menu and a popup menu. Its events go to a reporter, as the main
// form's do to its status line.
#pragma once

#include <functional>
#include <string>

#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

namespace gallery {

using TReporter = std::function<void(const std::string&)>;

class TStandardControlsForm : public vcl::TForm {
 public:
  TStandardControlsForm(vcl::TComponent* owner, TReporter reporter);
  ~TStandardControlsForm() override;

  vcl::TEdit* NameEdit() const { return FName; }
  vcl::TStatusBar* StatusBar() const { return FStatusBar; }

 private:
  void Report(const std::string& event);
  void ShowLongHint(vcl::TObject* sender);
  vcl::TLabel* AddLabel(const std::string& caption, int left, int top, vcl::TWinControl* focusControl);
  vcl::TEdit* AddEdit(const std::string& name, int left, int top, int width);
  vcl::TMenuItem* AddItem(vcl::TMenuItem* parent, const std::string& name, const std::string& caption,
                          vcl::TShortCut shortCut = 0);
  void BuildMenus();
  void BuildToolBar();
  void BuildEdits();
  void BuildChoices();
  void BuildLists();
  void BuildPages();
  void BuildButtons();

  TReporter FReporter;
  vcl::TStatusBar* FStatusBar = nullptr;
  vcl::TEdit* FName = nullptr;
};

}  // namespace gallery
