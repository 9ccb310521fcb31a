object ConsumerForm: TConsumerForm
  Left = 0
  Top = 0
  BorderStyle = bsDialog
  Caption = 'Consumer'
  ClientHeight = 140
  ClientWidth = 240
  Color = clWhite
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  TextHeight = 13
  object Say: TvogButton
    Left = 8
    Top = 8
    Width = 100
    Height = 28
    Caption = 'Hello'
    Transparent = False
  end
  object Menu: TvogButtonBox
    Left = 120
    Top = 8
    Width = 110
    Height = 120
    Buttons = <
      item
        ButtonSettings.Caption = 'File'
        Buttons = <>
      end>
  end
end
