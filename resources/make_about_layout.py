#!/usr/bin/env python3
"""Writes TfrmvogAbout.dfm, the layout of the about box, with its 120 x 120 logo (a
256-colour bitmap drawn here) stored in the picture's data. Run from this folder."""
import math
import struct


def logo_bmp(size=120):
    # Palette: 0 the transparent background, 1..200 a blue-to-teal ramp, 201..255 white-ish.
    palette = [(192, 192, 192)]
    for i in range(1, 201):
        t = i / 200.0
        palette.append((int(20 + 40 * t), int(40 + 150 * t), int(120 + 120 * t)))
    for i in range(201, 256):
        v = 200 + (i - 201)
        palette.append((v, v, v))
    c = (size - 1) / 2.0
    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = x - c, y - c
            r = math.hypot(dx, dy)
            if r > 56:
                row.append(0)
                continue
            shade = 1 + int(199 * (1 - r / 56.0) * 0.6 + 199 * 0.4 * (0.5 + 0.5 * math.sin((x + y) / 18.0)))
            # An "S" of two half rings.
            upper = math.hypot(dx, dy + 16)
            lower = math.hypot(dx, dy - 16)
            in_s = (12 <= upper <= 22 and (dx < 8 or dy < -16)) or (12 <= lower <= 22 and (dx > -8 or dy > 16))
            row.append(250 if in_s else min(200, shade))
        pixels.append(row)
    row_bytes = ((size + 3) // 4) * 4
    data = b"".join(bytes(pixels[y]) + bytes(row_bytes - size) for y in reversed(range(size)))
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    header = struct.pack("<IiiHHIIiiII", 40, size, size, 1, 8, 0, len(data), 0, 0, 256, 256)
    offset = 14 + len(header) + len(pal)
    return b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + header + pal + data


def hex_block(data, indent):
    h = data.hex().upper()
    lines = [h[i:i + 64] for i in range(0, len(h), 64)]
    return "{\n" + "\n".join(" " * indent + line for line in lines) + "}"


def main():
    bmp = logo_bmp()
    picture = bytes([7]) + b"TBitmap" + struct.pack("<I", len(bmp)) + bmp
    text = f"""object frmvogAbout: TfrmvogAbout
  Left = 216
  Top = 103
  BorderStyle = bsDialog
  Caption = 'Solvane Control Pack'
  ClientHeight = 271
  ClientWidth = 245
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  Scaled = False
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Bevel1: TBevel
    Left = 4
    Top = 132
    Width = 233
    Height = 9
    Shape = bsTopLine
  end
  object lblVersion: TLabel
    Left = 4
    Top = 160
    Width = 237
    Height = 16
    Alignment = taCenter
    AutoSize = False
    Caption = 'Version'
  end
  object Panel1: TPanel
    Left = 60
    Top = 4
    Width = 124
    Height = 122
    BevelInner = bvLowered
    BevelOuter = bvLowered
    TabOrder = 0
    object Image1: TImage
      Left = 2
      Top = 2
      Width = 120
      Height = 118
      Align = alClient
      AutoSize = True
      Picture.Data = {hex_block(picture, 8)}
      Transparent = True
    end
  end
  object Button1: TButton
    Left = 164
    Top = 240
    Width = 75
    Height = 25
    Cancel = True
    Caption = '&Close'
    ModalResult = 2
    TabOrder = 1
  end
  object btnVisitKestov: TButton
    Left = 8
    Top = 240
    Width = 117
    Height = 25
    Caption = 'Visit Kestov Web Site'
    TabOrder = 2
    OnClick = btnVisitKestovClick
  end
end
"""
    with open("TfrmvogAbout.dfm", "w", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
