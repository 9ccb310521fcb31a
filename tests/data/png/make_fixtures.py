#!/usr/bin/env python3
"""Writes the PNG fixtures of the picture tests by hand with zlib, and the form files that
hold them (in ../forms).

Pictures kept as read: a 16-bit RGB picture with gamma and text chunks, a palette picture,
an interlaced one. Hostile pictures: a truncated file that claims 16384 x 16384 pixels, and
valid one-bit pictures that expand far (4096 x 4096 from about 2 KB, 1024 x 1024).
Run from anywhere.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
FORMS = os.path.join(HERE, "..", "forms")
BMP = os.path.join(HERE, "..", "bmp")


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def ihdr(width, height, depth, colour, interlace=0):
    return chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace))


def png(header, raw, *extra):
    return (b"\x89PNG\r\n\x1a\n" + header + b"".join(extra) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def scanlines(rows):
    return b"".join(b"\0" + row for row in rows)


def adam7(pixels, width, height, bytes_per_pixel):
    """The raw data of an interlaced picture: the seven passes, each a run of filtered rows."""
    passes = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
    out = b""
    for x0, y0, dx, dy in passes:
        for y in range(y0, height, dy):
            row = b"".join(pixels[y][x] for x in range(x0, width, dx))
            if row:
                out += b"\0" + row
    return out


def rgb16(r, g, b):
    return struct.pack(">HHH", r, g, b)


def fixtures():
    deep = [[rgb16(0x1234, 0xFEDC, 0x0101), rgb16(0xFFFF, 0, 0x8001)],
            [rgb16(0, 0x7FFF, 0xFFFE), rgb16(0x4242, 0x4343, 0x4444)]]
    palette = chunk(b"PLTE", bytes([255, 0, 0, 0, 255, 0, 0, 0, 255]))
    interlaced = [[bytes([x * 40, y * 40, 200]) for x in range(5)] for y in range(5)]
    wide = 4096
    return {
        "rgb16_gamma_text.png": png(ihdr(2, 2, 16, 2), scanlines([b"".join(r) for r in deep]),
                                    chunk(b"gAMA", struct.pack(">I", 45455)),
                                    chunk(b"tEXt", b"Comment\0kept as read")),
        "palette.png": png(ihdr(3, 2, 8, 3), scanlines([bytes([0, 1, 2]), bytes([2, 1, 0])]), palette),
        "interlaced.png": png(ihdr(5, 5, 8, 2, 1), adam7(interlaced, 5, 5, 3)),
        # The signature, the header and the start of a chunk of compressed data: 69 bytes.
        "truncated_huge.png": (b"\x89PNG\r\n\x1a\n" + ihdr(16384, 16384, 8, 6) +
                               struct.pack(">I", 65536) + b"IDAT" + zlib.compress(b"\0" * 64)[:24]),
        # A 2 x 2 picture whose text chunk claims 1.6 GB and is cut off after a few bytes.
        "chunk_huge.png": (b"\x89PNG\r\n\x1a\n" + ihdr(2, 2, 8, 2) +
                           struct.pack(">I", 0x61707469) + b"tEXtComment\0cut"),
        "expands_4096.png": png(ihdr(wide, wide, 1, 0), scanlines([b"\0" * (wide // 8)] * wide)),
        "expands_1024.png": png(ihdr(1024, 1024, 1, 0), scanlines([b"\0" * 128] * 1024)),
    }


def hex_lines(data, indent):
    digits = data.hex().upper()
    return [indent + digits[i:i + 64] for i in range(0, len(digits), 64)]


def short_string(text):
    return bytes([len(text)]) + text.encode()


def size_prefixed(data):
    return struct.pack("<I", len(data)) + data


def image(name, top, picture_data, transparent=False):
    lines = ["  object %s: TImage" % name, "    Left = 0", "    Top = %d" % top]
    if transparent:
        lines.append("    Transparent = True")
    lines.append("    Picture.Data = {")
    lines += hex_lines(picture_data, "      ")
    lines[-1] += "}"
    lines.append("  end")
    return lines


def form(images):
    lines = ["object Form1: TForm", "  Caption = 'Pictures'"]
    for i, data in enumerate(images):
        lines += image("Image%d" % (i + 1), 40 * i, *data)
    return "\n".join(lines + ["end", ""])


def read(folder, name):
    with open(os.path.join(folder, name), "rb") as f:
        return f.read()


def forms(pngs):
    bmp = lambda name: short_string("TBitmap") + size_prefixed(read(BMP, name))
    return {
        # Every picture as another tool wrote it, to be written back as it was.
        "pictures_as_read.dfm": form([
            (short_string("TPngImage") + pngs["rgb16_gamma_text.png"],),
            (short_string("TPNGObject") + pngs["palette.png"], True),
            (short_string("TPortableNetworkGraphic") + size_prefixed(pngs["interlaced.png"]),),
            (bmp("rgba32_v5.bmp"), True),
        ]),
        "picture_rle8_huge.dfm": form([(bmp("rle8_huge.bmp"),)]),
        "picture_png_truncated.dfm": form([(short_string("TPngImage") + pngs["truncated_huge.png"],)]),
        "pictures_expanding.dfm": form([(short_string("TPngImage") + pngs["expands_4096.png"],)] * 3),
        # Three pictures of 1 M pixels each.
        "pictures_three_megapixels.dfm": form([(short_string("TPngImage") + pngs["expands_1024.png"],)] * 3),
    }


def main():
    pngs = fixtures()
    for name, data in pngs.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(data)
    for name, text in forms(pngs).items():
        with open(os.path.join(FORMS, name), "w", newline="\n") as f:
            f.write(text)


if __name__ == "__main__":
    main()
