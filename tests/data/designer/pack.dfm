object PackForm: TForm
  Left = 100
  Top = 100
  Width = 360
  Height = 240
  Caption = 'Pack form'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  TextHeight = 13
  object vogImage1: TvogImage
    Left = 8
    Top = 8
    Width = 32
    Height = 32
  end
  object vogButton1: TvogButton
    Left = 8
    Top = 48
    Width = 75
    Height = 25
    Caption = 'Play'
  end
  object vogButton2: TvogButton
    Left = 8
    Top = 80
    Width = 75
    Height = 25
    Caption = 'Stop'
  end
  object vogScrollText1: TvogScrollText
    Left = 120
    Top = 8
    Width = 150
    Height = 16
    Caption = 'News'
  end
  object vogLayeredWindow1: TvogLayeredWindow
  end
  object vogMonitorRes1: TvogMonitorRes
  end
  object vogButtonBox1: TvogButtonBox
    Left = 120
    Top = 40
    Width = 100
    Height = 120
    Buttons = <
      item
        ButtonSettings.Description = 'vogButton3'
        ButtonSettings.Caption = 'File'
        Buttons = <>
      end>
  end
end
