object Form1: TForm
  Left = 100
  Top = 100
  Width = 360
  Height = 240
  Caption = 'Design'
  object vogButton1: TvogButton
    Left = 16
    Top = 16
    Width = 75
    Height = 25
    Caption = 'One'
  end
  object Panel1: TPanel
    Left = 120
    Top = 16
    Width = 185
    Height = 120
    object Label1: TLabel
      Left = 8
      Top = 8
      Width = 40
      Height = 13
      Caption = 'Inside'
    end
    object Button2: TButton
      Left = 8
      Top = 40
      Width = 75
      Height = 25
      Caption = 'Two'
    end
  end
end
