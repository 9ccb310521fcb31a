object PackForm: TForm
  Left = 100
  Top = 100
  Width = 320
  Height = 240
  Caption = 'Pack form'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 200
    Top = 120
    Width = 80
    Height = 60
    Color = clRed
    TabOrder = 0
  end
  object Box: TvogButtonBox
    Left = 8
    Top = 8
    Width = 100
    Height = 120
    Buttons = <
      item
        ButtonSettings.Description = 'vogButton1'
        ButtonSettings.Caption = 'File'
        Buttons = <>
      end>
  end
  object Marquee: TvogScrollText
    Left = 120
    Top = 8
    Width = 150
    Height = 16
    Caption = 'News'
    Spacer = ''
  end
  object Picture1: TImage
    Left = 120
    Top = 40
    Width = 8
    Height = 8
    Picture.Data = {
      07544269746D61705E000000424D5E000000000000003E000000280000000800
      0000080000000100010000000000200000000000000000000000000000000000
      0000000000000000FF000F0000000F0000000F0000000F0000000F0000000F00
      00000F0000000F000000}
  end
  object Layer: TvogLayeredWindow
    LayeredWindow = Panel1
    Active = True
  end
end
