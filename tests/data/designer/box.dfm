object BoxForm: TForm
  Left = 100
  Top = 100
  Width = 300
  Height = 340
  Caption = 'Box form'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  TextHeight = 13
  object vogButtonBox1: TvogButtonBox
    Left = 8
    Top = 8
    Width = 120
    Height = 290
    Buttons = <
      item
        ButtonSettings.Description = 'File'
        ButtonSettings.Caption = 'File'
        Buttons = <
          item
            ButtonSettings.Description = 'Open'
            ButtonSettings.Caption = 'Open'
            Buttons = <>
          end
          item
            ButtonSettings.Description = 'Save'
            ButtonSettings.Caption = 'Save'
            Buttons = <>
          end>
      end
      item
        ButtonSettings.Description = 'Edit'
        ButtonSettings.Caption = 'Edit'
        Buttons = <
          item
            ButtonSettings.Description = 'Copy'
            ButtonSettings.Caption = 'Copy'
            Buttons = <>
          end>
      end
      item
        ButtonSettings.Description = 'Help'
        ButtonSettings.Caption = 'Help'
        Buttons = <
          item
            ButtonSettings.Description = 'About'
            ButtonSettings.Caption = 'About'
            Buttons = <>
          end>
      end>
  end
  object vogButtonBox2: TvogButtonBox
    Left = 160
    Top = 8
    Width = 120
    Height = 100
    Buttons = <
      item
        ButtonSettings.Description = 'Alone'
        ButtonSettings.Caption = 'Alone'
        Buttons = <>
      end>
  end
end
