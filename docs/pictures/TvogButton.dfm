object Buttons: TForm
  BorderStyle = bsNone
  ClientWidth = 300
  ClientHeight = 40
  object Raised: TvogButton
    Left = 8
    Top = 6
    Width = 88
    Height = 28
    Caption = '&Raised'
  end
  object Down: TvogButton
    Left = 104
    Top = 6
    Width = 88
    Height = 28
    Caption = 'Down'
    GroupIndex = 1
    Down = True
  end
  object Flat: TvogButton
    Left = 200
    Top = 6
    Width = 88
    Height = 28
    Caption = 'Flat'
    FlatState = fsFlat
  end
end
