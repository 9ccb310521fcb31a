object Form1: TForm1
  Left = 200
  Top = -8
  Caption = 'It''s'
  Hint = 'Relat'#243'rio'#13#10#1050#55357#56832
  Opacity = 0.5
  Scale = 16.0
  Big = 1e+20
  Money = 15000c
  Ratio = 1.1s
  Stamp = 45000.5d
  Align = alClient
  Images = DMRepository.cxImageList
  Visible = False
  Enabled = True
  PopupMenu = nil
  Value = Null
  Anchors = [akLeft, akTop]
  Font.Style = []
  Filter = 
    'Arquivo texto (*.txt)|*.txt|Arquivo CSV (*.csv)|*.csv|Todos os a' +
    'rquivos|*.*'
  Lines.Strings = (
    'DisplayMemo'
    
      '0123456789012345678901234567890123456789012345678901234567890123' +
      '4'
    'last')
  Empty = ()
  Components = <
    item
      Component = lvNotes
      Title = 
        '0123456789012345678901234567890123456789012345678901234567890123' +
        '4'
    end
    item
    end>
  Panels = <>
  Coordinates = {0000484200004842}
  Glyph.Data = {
    000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F
    20}
  Blank = {}
  object Button1: TButton [1]
    Caption = 'OK'
  end
  inherited Panel1: TPanel
  end
  inline Frame11: TFrame1
  end
  object TTimer
  end
end
