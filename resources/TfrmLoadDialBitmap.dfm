object frmLoadDialBitmap: TfrmLoadDialBitmap
  Left = 256
  Top = 132
  Width = 301
  Height = 446
  ActiveControl = btnOK
  BorderIcons = [biSystemMenu, biMaximize]
  Caption = 'Dial Properties'
  Color = clBtnFace
  Constraints.MinHeight = 446
  Constraints.MinWidth = 301
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  PixelsPerInch = 96
  TextHeight = 13
  object StatusBar1: TStatusBar
    Left = 0
    Top = 400
    Width = 293
    Height = 19
    Panels = <>
    SimplePanel = False
  end
  object Panel4: TPanel
    Left = 0
    Top = 369
    Width = 293
    Height = 31
    Align = alBottom
    BevelOuter = bvNone
    TabOrder = 1
    object btnOK: TButton
      Left = 123
      Top = 4
      Width = 75
      Height = 25
      Anchors = [akTop, akRight]
      Caption = 'OK'
      Default = True
      ModalResult = 1
      TabOrder = 0
    end
    object btnCancel: TButton
      Left = 203
      Top = 4
      Width = 75
      Height = 25
      Anchors = [akTop, akRight]
      Cancel = True
      Caption = 'Cancel'
      ModalResult = 2
      TabOrder = 1
    end
  end
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 293
    Height = 369
    Align = alClient
    BevelOuter = bvNone
    TabOrder = 0
    object Panel2: TPanel
      Left = 12
      Top = 8
      Width = 266
      Height = 280
      Anchors = [akLeft, akTop, akRight, akBottom]
      BevelInner = bvRaised
      BevelOuter = bvLowered
      TabOrder = 0
      object Label1: TLabel
        Left = 3
        Top = 8
        Width = 260
        Height = 13
        Alignment = taCenter
        AutoSize = False
        Caption = 'Left click sets start rotation position'
        Font.Charset = DEFAULT_CHARSET
        Font.Color = clBlack
        Font.Height = -11
        Font.Name = 'MS Sans Serif'
        Font.Style = []
        ParentFont = False
      end
      object Label4: TLabel
        Left = 3
        Top = 24
        Width = 260
        Height = 13
        Alignment = taCenter
        AutoSize = False
        Caption = 'Right click sets end rotation position'
        Font.Charset = DEFAULT_CHARSET
        Font.Color = clRed
        Font.Height = -11
        Font.Name = 'MS Sans Serif'
        Font.Style = []
        ParentFont = False
      end
      object Panel3: TPanel
        Left = 12
        Top = 41
        Width = 242
        Height = 166
        Anchors = [akLeft, akTop, akRight, akBottom]
        BevelOuter = bvLowered
        Color = clWhite
        TabOrder = 0
        object pbMain: TPaintBox
          Left = 8
          Top = 8
          Width = 228
          Height = 150
          Cursor = crCross
          Anchors = [akLeft, akTop, akRight, akBottom]
          OnMouseDown = imgMainMouseDown
          OnPaint = pbMainPaint
        end
      end
      object Panel5: TPanel
        Left = 2
        Top = 215
        Width = 262
        Height = 63
        Align = alBottom
        BevelOuter = bvNone
        TabOrder = 1
        object Label2: TLabel
          Left = 21
          Top = 8
          Width = 52
          Height = 13
          Caption = 'Start Angle'
        end
        object Label3: TLabel
          Left = 137
          Top = 8
          Width = 49
          Height = 13
          Caption = 'End Angle'
        end
        object edtDegreesStart: TEdit
          Left = 78
          Top = 4
          Width = 35
          Height = 21
          Color = clBlack
          Font.Charset = DEFAULT_CHARSET
          Font.Color = clWhite
          Font.Height = -11
          Font.Name = 'MS Sans Serif'
          Font.Style = [fsBold]
          ParentFont = False
          ReadOnly = True
          TabOrder = 0
          Text = '0'
        end
        object udDegreesStart: TUpDown
          Left = 113
          Top = 4
          Width = 15
          Height = 21
          Associate = edtDegreesStart
          Min = -1
          Max = 361
          Position = 0
          TabOrder = 1
          Wrap = False
          OnClick = udDegreesStartClick
        end
        object edtDegreesEnd: TEdit
          Left = 190
          Top = 4
          Width = 35
          Height = 21
          Color = clBlack
          Font.Charset = DEFAULT_CHARSET
          Font.Color = clWhite
          Font.Height = -11
          Font.Name = 'MS Sans Serif'
          Font.Style = [fsBold]
          ParentFont = False
          ReadOnly = True
          TabOrder = 2
          Text = '0'
        end
        object udDegreesEnd: TUpDown
          Left = 225
          Top = 4
          Width = 15
          Height = 21
          Associate = edtDegreesEnd
          Min = -1
          Max = 361
          Position = 0
          TabOrder = 3
          Wrap = False
          OnClick = udDegreesStartClick
        end
        object btnLoad: TButton
          Left = 16
          Top = 32
          Width = 75
          Height = 25
          Caption = '&Load...'
          TabOrder = 4
          OnClick = btnLoadClick
        end
        object btnSave: TButton
          Left = 96
          Top = 32
          Width = 75
          Height = 25
          Caption = '&Save...'
          TabOrder = 5
          OnClick = btnSaveClick
        end
        object btnClear: TButton
          Left = 176
          Top = 32
          Width = 75
          Height = 25
          Caption = '&Clear'
          TabOrder = 6
          OnClick = btnClearClick
        end
      end
    end
    object Panel6: TPanel
      Left = 12
      Top = 296
      Width = 265
      Height = 73
      Anchors = [akLeft, akRight, akBottom]
      BevelInner = bvRaised
      BevelOuter = bvLowered
      TabOrder = 1
      object Label5: TLabel
        Left = 12
        Top = 20
        Width = 60
        Height = 13
        Caption = 'Rotate style:'
      end
      object Label6: TLabel
        Left = 12
        Top = 48
        Width = 58
        Height = 13
        Caption = 'Drag speed:'
      end
      object cmbDialDragStyle: TComboBox
        Left = 76
        Top = 16
        Width = 113
        Height = 21
        Style = csDropDownList
        ItemHeight = 13
        Items.Strings = (
          'drsHorizontal'
          'drsVertical'
          'drsCircular')
        TabOrder = 0
      end
      object cmbRotateSpeed: TComboBox
        Left = 76
        Top = 44
        Width = 113
        Height = 21
        Style = csDropDownList
        ItemHeight = 13
        Items.Strings = (
          'ddsSlow'
          'ddsMedium'
          'ddsFast')
        TabOrder = 1
      end
    end
  end
  object OpenPictureDialog: TOpenPictureDialog
    Filter = 'Bitmaps (*.bmp)|*.bmp|All files (*.*)|*.*'
    Left = 24
    Top = 328
  end
  object SaveDialog: TSavePictureDialog
    Filter = 
      'All (*.bmp;*.ico;*.emf;*.wmf)|*.bmp;*.ico;*.emf;*.wmf|Bitmaps (*.bm' +
      'p)|*.bmp|Icons (*.ico)|*.ico|Enhanced Metafiles (*.emf)|*.emf|Met' +
      'afiles (*.wmf)|*.wmf'
    Options = [ofOverwritePrompt, ofEnableSizing]
    Left = 56
    Top = 328
  end
end
