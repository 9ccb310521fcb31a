#include "StandardPalette.h"

#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ImgList.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

namespace vogdesigner {

using namespace vcl;

namespace {

struct StandardPage {
  const char* Name;
  std::vector<const TMetaClass*> Classes;
};

const std::vector<StandardPage>& StandardPages() {
  static const std::vector<StandardPage> pages{
      {"Standard",
       {&TMainMenu::StaticClass(), &TPopupMenu::StaticClass(), &TLabel::StaticClass(), &TEdit::StaticClass(),
        &TMemo::StaticClass(), &TButton::StaticClass(), &TCheckBox::StaticClass(), &TRadioButton::StaticClass(),
        &TListBox::StaticClass(), &TComboBox::StaticClass(), &TScrollBar::StaticClass(), &TGroupBox::StaticClass(),
        &TPanel::StaticClass()}},
      {"Additional", {&TImage::StaticClass(), &TBevel::StaticClass(), &TSplitter::StaticClass()}},
      {"Win32",
       {&TTabControl::StaticClass(), &TPageControl::StaticClass(), &TImageList::StaticClass(),
        &TUpDown::StaticClass(), &TTreeView::StaticClass(), &TStatusBar::StaticClass(), &TToolBar::StaticClass()}},
      {"System", {&TTimer::StaticClass(), &TPaintBox::StaticClass()}},
      {"Dialogs",
       {&TOpenDialog::StaticClass(), &TSaveDialog::StaticClass(), &TOpenPictureDialog::StaticClass(),
        &TSavePictureDialog::StaticClass(), &TFontDialog::StaticClass(), &TColorDialog::StaticClass()}},
  };
  return pages;
}

}  // namespace

void RegisterStandardControls() {
  for (const StandardPage& page : StandardPages()) RegisterComponents(page.Name, page.Classes);
}

std::vector<const TMetaClass*> StandardControls() {
  std::vector<const TMetaClass*> classes;
  for (const StandardPage& page : StandardPages()) classes.insert(classes.end(), page.Classes.begin(), page.Classes.end());
  return classes;
}

}  // namespace vogdesigner
