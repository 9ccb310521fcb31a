object Form1: TForm1
  Left = 200
  Tag = -$10
  Opacity = 0.5
  Money = 15000c
  Ratio = 1.5s
  Stamp = 45000.5d
  Align = alClient
  Images = DMRepository.cxImageList
  Visible = false
  Enabled = True
  PopupMenu = nil
  Anchors = [akLeft,
    akTop]
  Font.Style = []
  Caption = 'Salvar Relat'#243'rio '#$41' It''s'
  Hint = 
    'Arquivo texto (*.txt)|*.txt|Arquivo CSV (*.csv)|*.csv|Todos os a' +
    'rquivos|*.*'
  Lines.Strings = (
    'zdjęć'
    #55357#56832
  )
  Size.Values = (1.5 2.5)
  Columns = <
    item
      Width = 64
    end
    item [1]
      Title.Caption = 'Name'
    end>
  Panels = <>
  Glyph.Data = {
    00010203 0405
    0A0B
  }
  object Button1: TButton [1]
    Caption = 'OK'
  end
  inherited Panel1: TPanel[2]
  end
  inline Frame11: TFrame1
  end
  OBJECT TTimer
  End
end
