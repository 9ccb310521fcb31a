object Form1: TForm
  Left = 100
  Top = 100
  Width = 320
  Height = 200
  Caption = 'Icons'
  object Button1: TButton
    Left = 16
    Top = 16
    Width = 75
    Height = 25
    Caption = 'One'
  end
  object Timer1: TTimer
    Left = 160
    Top = 16
  end
  object vogMonitorRes1: TvogMonitorRes
    Left = 200
    Top = 16
  end
end
