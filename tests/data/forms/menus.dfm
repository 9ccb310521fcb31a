object Menus: TForm
  Left = 100
  Top = 50
  Width = 300
  Height = 200
  Caption = 'Menus'
  object Button1: TButton
    Left = 10
    Top = 10
    Width = 80
    Height = 24
    Caption = 'Button1'
    PopupMenu = PopupMenu1
  end
  object Hidden: TPanel
    Left = 120
    Top = 60
    Width = 50
    Height = 40
    Visible = False
  end
  object PopupMenu1: TPopupMenu
    object Recent1: TMenuItem
      Caption = '&Recent'
      object First1: TMenuItem
        Caption = '&First'
      end
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object Off1: TMenuItem
      Caption = 'O&ff'
      Enabled = False
      object Under1: TMenuItem
        Caption = 'Under'
      end
    end
  end
end
