// The classes of the platform that form files can name.
#include "vcl/Classes.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ImgList.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

namespace vcl {

void RegisterPlatformClasses() {
  RegisterClasses({&TComponent::StaticClass(), &TForm::StaticClass(), &TDataModule::StaticClass(),
                   &TMainMenu::StaticClass(), &TPopupMenu::StaticClass(), &TMenuItem::StaticClass(), &TImageList::StaticClass(),
                   &TLabel::StaticClass(), &TButton::StaticClass(), &TEdit::StaticClass(), &TMemo::StaticClass(),
                   &TCheckBox::StaticClass(), &TRadioButton::StaticClass(), &TGroupBox::StaticClass(), &TListBox::StaticClass(),
                   &TComboBox::StaticClass(), &TScrollBar::StaticClass(), &TPanel::StaticClass(), &TSplitter::StaticClass(),
                   &TBevel::StaticClass(), &TImage::StaticClass(), &TPaintBox::StaticClass(),
                   &TTimer::StaticClass(), &TStatusBar::StaticClass(), &TToolBar::StaticClass(), &TTabControl::StaticClass(),
                   &TPageControl::StaticClass(), &TTabSheet::StaticClass(),
                   &TToolButton::StaticClass(), &TUpDown::StaticClass(), &TTreeView::StaticClass(),
                   &TOpenDialog::StaticClass(), &TSaveDialog::StaticClass(), &TOpenPictureDialog::StaticClass(),
                   &TSavePictureDialog::StaticClass(), &TColorDialog::StaticClass(),
                   &TFontDialog::StaticClass()});
}

}  // namespace vcl
