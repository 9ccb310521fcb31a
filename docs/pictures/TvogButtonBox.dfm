object Box: TForm
  BorderStyle = bsNone
  ClientWidth = 150
  ClientHeight = 176
  object vogButtonBox1: TvogButtonBox
    Left = 8
    Top = 8
    Width = 134
    Height = 160
    ButtonTemplate.Transparent = False
    Buttons = <
      item
        ButtonSettings.Caption = 'File'
        Buttons = <
          item
            ButtonSettings.Caption = 'Open'
          end
          item
            ButtonSettings.Caption = 'Save'
          end>
      end
      item
        ButtonSettings.Caption = 'Edit'
      end
      item
        ButtonSettings.Caption = 'Help'
      end>
  end
end
