object Probe: TProbeForm
  Left = 100
  Top = 50
  Width = 240
  Height = 160
  Caption = 'Probe'
  Color = clRed
  KeyPreview = True
  object Button1: TButton
    Left = 10
    Top = 10
    Width = 80
    Height = 24
    Caption = 'OK'
  end
  object Hidden: TPanel
    Left = 120
    Top = 60
    Width = 50
    Height = 40
    Color = clLime
    Visible = False
  end
  object Ticker: TTimer
    Enabled = False
    Interval = 100
  end
end
