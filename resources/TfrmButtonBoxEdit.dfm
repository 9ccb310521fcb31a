object frmButtonBoxEdit: TfrmButtonBoxEdit
  Left = 220
  Top = 103
  Width = 194
  Height = 195
  BorderIcons = [biSystemMenu]
  Caption = 'Editing...'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  ShowHint = True
  OnActivate = FormActivate
  OnClose = FormClose
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  PixelsPerInch = 96
  TextHeight = 13
  object tbMain: TToolBar
    Left = 0
    Top = 0
    Width = 186
    Height = 24
    AutoSize = True
    ButtonWidth = 25
    EdgeBorders = [ebTop, ebBottom]
    Flat = True
    Images = imgMain
    TabOrder = 0
    object btnNew: TToolButton
      Left = 0
      Top = 0
      Hint = 'New Button'
      ImageIndex = 0
      OnClick = btnNewClick
    end
    object btnNewSub: TToolButton
      Left = 25
      Top = 0
      Hint = 'New Sub Button'
      Enabled = False
      ImageIndex = 1
      OnClick = btnNewSubClick
    end
    object btnDelete: TToolButton
      Left = 50
      Top = 0
      Hint = 'Delete Button'
      Enabled = False
      ImageIndex = 2
      OnClick = btnDeleteClick
    end
    object ToolButton1: TToolButton
      Left = 75
      Top = 0
      Width = 8
      Caption = 'ToolButton1'
      ImageIndex = 3
      Style = tbsSeparator
    end
    object btnMoveUp: TToolButton
      Left = 83
      Top = 0
      Hint = 'Move Up'
      Enabled = False
      ImageIndex = 3
      OnClick = btnMoveUpClick
    end
    object btnMoveDown: TToolButton
      Left = 108
      Top = 0
      Hint = 'Move Down'
      Enabled = False
      ImageIndex = 4
      OnClick = btnMoveDownClick
    end
    object btnPromote: TToolButton
      Left = 133
      Top = 0
      Hint = 'Promote'
      Enabled = False
      ImageIndex = 5
      OnClick = btnPromoteClick
    end
    object btnDemote: TToolButton
      Left = 158
      Top = 0
      Hint = 'Demote'
      Enabled = False
      ImageIndex = 6
      OnClick = btnDemoteClick
    end
  end
  object tvButtons: TTreeView
    Left = 0
    Top = 24
    Width = 186
    Height = 144
    Align = alClient
    HideSelection = False
    Indent = 19
    TabOrder = 1
    ToolTips = False
    OnChange = tvButtonsChange
    OnEdited = tvButtonsEdited
    OnEditing = tvButtonsEditing
  end
  object imgMain: TImageList
    Left = 8
    Top = 40
  end
end
