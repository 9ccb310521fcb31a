object MainForm: TMainForm
  Left = 240
  Top = 160
  BorderStyle = bsSingle
  Caption = 'Solvane example'
  ClientHeight = 180
  ClientWidth = 320
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Title: TLabel
    Left = 16
    Top = 12
    Width = 170
    Height = 16
    Caption = 'Buttons, a panel and a timer'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clNavy
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Toolbar: TPanel
    Left = 16
    Top = 40
    Width = 288
    Height = 36
    BevelOuter = bvLowered
    TabOrder = 0
    object Bold: TvogButton
      Left = 4
      Top = 4
      Width = 28
      Height = 28
      Caption = '&B'
      GroupIndex = 1
      Down = True
      AllowAllUp = True
      FlatState = fsFlat
      FlatBorderStyle = fbsDefault
      OnClick = BoldClick
    end
    object Repeat: TvogButton
      Left = 36
      Top = 4
      Width = 80
      Height = 28
      Caption = 'Hold me'
      AutoRepeat = True
      ClickSound = bsDefault
      FlatBorderStyle = fbsDefault
      OnClick = RepeatClick
    end
  end
  object Close: TButton
    Left = 229
    Top = 144
    Width = 75
    Height = 25
    Cancel = True
    Caption = '&Close'
    ModalResult = 2
    PopupMenu = Menu
    TabOrder = 1
  end
  object Ticker: TTimer
    Interval = 250
    OnTimer = TickerTimer
    Left = 16
    Top = 144
  end
  object Menu: TPopupMenu
    Left = 48
    Top = 144
    object MenuAbout: TMenuItem
      Caption = '&About...'
    end
    object MenuQuit: TMenuItem
      Caption = '&Quit'
    end
  end
end
