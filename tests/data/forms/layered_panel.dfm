object LayeredPanelForm: TForm
  Left = 100
  Top = 100
  Width = 300
  Height = 200
  Color = clWhite
  object Panel1: TPanel
    Left = 100
    Top = 50
    Width = 80
    Height = 80
    Color = clRed
  end
  object Layer: TvogLayeredWindow
    LayeredWindow = Panel1
    Active = True
  end
end
