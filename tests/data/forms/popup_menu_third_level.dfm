object Form1: TForm
  object Menu1: TPopupMenu
  end
  object Box1: TvogButtonBox
    Buttons = <
      item
        Buttons = <
          item
            Buttons = <
              item
                ButtonSettings.PopupMenu = Menu1
              end>
          end>
      end>
  end
end
