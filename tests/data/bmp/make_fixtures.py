#!/usr/bin/env python3
"""Writes the BMP fixtures of the codec tests byte by hand, without any image library.

Every file holds the same 5x3 picture of palette indices (GRID, top row first). Indexed
files show COLOURS[index % palette size]; direct-colour files store COLOURS[index] itself.
The two 32-bit files also carry an alpha of alpha_at(x, y). Run from anywhere; the files land
next to this script.
"""
import os
import struct

WIDTH, HEIGHT = 5, 3
GRID = [
    [0, 0, 1, 1, 2],
    [3, 3, 4, 4, 5],
    [7, 7, 6, 0, 0],
]
# 0xRRGGBB; every channel 0 or 255 so that 5- and 6-bit channels hold them exactly.
COLOURS = [0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0xFFFF00, 0x00FFFF, 0xFF00FF]
GREYS = [0x111111 * i for i in range(8)]


def alpha_at(x, y):
    return 0x10 + 0x11 * (x + WIDTH * y)


def channels(rgb):
    return (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255


def rgbquads(colours):
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in map(channels, colours))


def rgbtriples(colours):
    return b"".join(struct.pack("<BBB", b, g, r) for r, g, b in map(channels, colours))


def pad_row(row):
    return row + b"\0" * (-len(row) % 4)


def bottom_up(rows):
    return b"".join(pad_row(r) for r in reversed(rows))


def top_down(rows):
    return b"".join(pad_row(r) for r in rows)


def pack_indices(indices, bits):
    """Packs palette indices into bytes, leftmost pixel in the high bits."""
    per_byte = 8 // bits
    out = bytearray()
    for start in range(0, len(indices), per_byte):
        byte = 0
        chunk = indices[start:start + per_byte]
        for i, v in enumerate(chunk):
            byte |= v << (8 - bits * (i + 1))
        out.append(byte)
    return bytes(out)


def indexed_rows(bits, palette_size):
    return [pack_indices([v % palette_size for v in row], bits) for row in GRID]


def direct_rows(encode):
    return [b"".join(encode(COLOURS[v], x, y) for x, v in enumerate(row)) for y, row in enumerate(GRID)]


def info_header(width, height, bpp, compression=0, image_size=0, colours_used=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bpp, compression, image_size, 0, 0,
                       colours_used, 0)


def v4_header(width, height, bpp, compression=0, masks=(0, 0, 0, 0)):
    base = struct.pack("<IiiHHIIiiII", 108, width, height, 1, bpp, compression, 0, 0, 0, 0, 0)
    srgb = 0x73524742
    return base + struct.pack("<IIII", *masks) + struct.pack("<I", srgb) + b"\0" * 36 + b"\0" * 12


def v5_header(width, height, bpp, compression=0, masks=(0, 0, 0, 0)):
    v4 = v4_header(width, height, bpp, compression, masks)
    intent = 4  # LCS_GM_IMAGES
    return struct.pack("<I", 124) + v4[4:] + struct.pack("<IIII", intent, 0, 0, 0)


def core_header(width, height, bpp):
    return struct.pack("<IHHHH", 12, width, height, 1, bpp)


def bmp_file(header, palette, bits):
    offset = 14 + len(header) + len(palette)
    file_header = b"BM" + struct.pack("<IHHI", offset + len(bits), 0, 0, offset)
    return file_header + header + palette + bits


def rle8_bits():
    # Bottom row first: 7 7 6 then end of line (the rest stays index 0);
    # 3 3 4 4 5 as an absolute run padded to a word; 0 0 1 1 2 as a delta, runs, end of bitmap.
    return bytes([2, 7, 1, 6, 0, 0,
                  0, 5, 3, 3, 4, 4, 5, 0, 0, 0,
                  0, 2, 2, 0, 2, 1, 1, 2, 0, 1])


def rle4_bits():
    return bytes([2, 0x77, 1, 0x60, 0, 0,
                  0, 5, 0x33, 0x44, 0x50, 0, 0, 0,
                  0, 2, 2, 0, 2, 0x11, 1, 0x20, 0, 1])


def encode555(rgb, x, y):
    r, g, b = channels(rgb)
    return struct.pack("<H", ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3))


def encode565(rgb, x, y):
    r, g, b = channels(rgb)
    return struct.pack("<H", ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3))


def encode24(rgb, x, y):
    r, g, b = channels(rgb)
    return struct.pack("<BBB", b, g, r)


def encode_argb(rgb, x, y):
    r, g, b = channels(rgb)
    return struct.pack("<BBBB", b, g, r, alpha_at(x, y))


def encode_rgba_big(rgb, x, y):
    # Masks R=0xFF000000 G=0x00FF0000 B=0x0000FF00 A=0x000000FF, stored little-endian.
    r, g, b = channels(rgb)
    return struct.pack("<I", (r << 24) | (g << 16) | (b << 8) | alpha_at(x, y))


def fixtures():
    rle8 = rle8_bits()
    rle4 = rle4_bits()
    masks565 = struct.pack("<III", 0xF800, 0x07E0, 0x001F)
    rgba_masks = (0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF)
    return {
        "bpp1.bmp": bmp_file(info_header(WIDTH, HEIGHT, 1), rgbquads(COLOURS[:2]),
                             bottom_up(indexed_rows(1, 2))),
        "bpp4.bmp": bmp_file(info_header(WIDTH, HEIGHT, 4), rgbquads(COLOURS + GREYS),
                             bottom_up(indexed_rows(4, 16))),
        "bpp8.bmp": bmp_file(info_header(WIDTH, HEIGHT, 8, colours_used=8), rgbquads(COLOURS),
                             bottom_up(indexed_rows(8, 8))),
        "rle8.bmp": bmp_file(info_header(WIDTH, HEIGHT, 8, 1, len(rle8), 8), rgbquads(COLOURS), rle8),
        "rle4.bmp": bmp_file(info_header(WIDTH, HEIGHT, 4, 2, len(rle4), 8), rgbquads(COLOURS), rle4),
        "rgb555.bmp": bmp_file(info_header(WIDTH, HEIGHT, 16), b"", bottom_up(direct_rows(encode555))),
        "rgb565.bmp": bmp_file(info_header(WIDTH, HEIGHT, 16, 3) + masks565, b"",
                               bottom_up(direct_rows(encode565))),
        "rgb24.bmp": bmp_file(info_header(WIDTH, HEIGHT, 24), b"", bottom_up(direct_rows(encode24))),
        "topdown24_v4.bmp": bmp_file(v4_header(WIDTH, -HEIGHT, 24), b"", top_down(direct_rows(encode24))),
        "argb32.bmp": bmp_file(info_header(WIDTH, HEIGHT, 32), b"", bottom_up(direct_rows(encode_argb))),
        "rgba32_v5.bmp": bmp_file(v5_header(WIDTH, HEIGHT, 32, 3, rgba_masks), b"",
                                  bottom_up(direct_rows(encode_rgba_big))),
        "core4.bmp": bmp_file(core_header(WIDTH, HEIGHT, 4), rgbtriples(COLOURS + GREYS),
                              bottom_up(indexed_rows(4, 16))),
        # An 8-bit file whose colour table holds only two colours.
        "bpp8_two_colours.bmp": bmp_file(info_header(WIDTH, HEIGHT, 8, colours_used=2), rgbquads(COLOURS[:2]),
                                         bottom_up(indexed_rows(8, 2))),
        # 60 bytes that claim 16384 x 16384 pixels: the RLE data ends the bitmap at once.
        "rle8_huge.bmp": bmp_file(info_header(16384, 16384, 8, 1, 2, 1), rgbquads(COLOURS[:1]), bytes([0, 1])),
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, data in fixtures().items():
        with open(os.path.join(here, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
