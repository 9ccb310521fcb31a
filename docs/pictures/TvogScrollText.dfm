object Marquee: TForm
  BorderStyle = bsNone
  ClientWidth = 260
  ClientHeight = 32
  object vogScrollText1: TvogScrollText
    Left = 8
    Top = 8
    Width = 244
    Height = 16
    Caption = 'Solvane: a marquee that scrolls its caption'
  end
end
