object JingleForm: TForm
  Left = 100
  Top = 100
  Width = 240
  Height = 160
  Caption = 'Jingles'
  object Jingle1: TJingle
    SoundFile = 'old.wav'
  end
  object Jingle2: TJingle
  end
  object vogButton1: TvogButton
    Left = 8
    Top = 8
    Width = 75
    Height = 25
  end
end
