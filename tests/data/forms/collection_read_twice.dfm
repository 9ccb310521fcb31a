object Form1: TForm
  object Menu1: TPopupMenu
  end
  object Box1: TvogButtonBox
    Buttons = <
      item
        ButtonSettings.PopupMenu = Menu1
      end>
    Buttons = <
      item
      end>
  end
end
