object DialForm: TForm
  Left = 100
  Top = 100
  Width = 240
  Height = 200
  Caption = 'Dial form'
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
    Width = 64
    Height = 64
    Solvane.GraphicStyle = gsDial
    Solvane.Dial.StartAngle = 0
    Solvane.Dial.EndAngle = 360
  end
end
