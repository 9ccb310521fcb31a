#!/usr/bin/env python3
"""Writes the resources of the runtime package: the six 16-colour palette bitmaps, the
click sound VOGCLICK and the version information. Run from this folder; the outputs are
committed next to it."""
import math
import struct

# The standard 16-colour palette, as (r, g, b).
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
           (128, 128, 128), (192, 192, 192), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255),
           (0, 255, 255), (255, 255, 255)]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, GRAY, SILVER, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(16)


class Picture:
    def __init__(self, size, background=OLIVE, width=None):
        self.w, self.h = width or size, size
        self.px = [[background] * self.w for _ in range(size)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def fill(self, l, t, r, b, c):
        for y in range(t, b):
            for x in range(l, r):
                self.set(x, y, c)

    def frame(self, l, t, r, b, light, dark):
        for x in range(l, r):
            self.set(x, t, light)
            self.set(x, b - 1, dark)
        for y in range(t, b):
            self.set(l, y, light)
            self.set(r - 1, y, dark)

    def button(self, l, t, r, b, face=SILVER):
        self.fill(l, t, r, b, face)
        self.frame(l, t, r, b, WHITE, BLACK)
        self.frame(l + 1, t + 1, r - 1, b - 1, SILVER, GRAY)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.set(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def bmp(self):
        row_bytes = ((self.w * 4 + 31) // 32) * 4
        rows = b""
        for y in reversed(range(self.h)):
            row = bytearray(row_bytes)
            for x in range(self.w):
                row[x // 2] |= self.px[y][x] << (0 if x % 2 else 4)
            rows += bytes(row)
        palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
        header = struct.pack("<IiiHHIIiiII", 40, self.w, self.h, 1, 4, 0, len(rows), 0, 0, 16, 16)
        offset = 14 + len(header) + len(palette)
        return b"BM" + struct.pack("<IHHI", offset + len(rows), 0, 0, offset) + header + palette + rows


def speed_button():
    p = Picture(24)
    p.button(2, 4, 22, 20)
    # A glyph: a green arrow pointing right.
    p.fill(6, 10, 13, 14, GREEN)
    for i in range(5):
        p.line(13 + i, 7 + i, 13 + i, 16 - i, GREEN)
    return p


def button_box():
    p = Picture(22)
    p.fill(1, 1, 21, 21, WHITE)
    p.frame(1, 1, 21, 21, GRAY, WHITE)
    p.frame(2, 2, 20, 20, BLACK, SILVER)
    p.button(4, 4, 17, 8)
    p.button(7, 9, 18, 13, face=AQUA)
    p.button(4, 14, 17, 18)
    return p


def image():
    p = Picture(24)
    p.fill(2, 3, 22, 21, AQUA)
    p.frame(2, 3, 22, 21, BLACK, BLACK)
    for x in range(3, 21):
        top = 20 - int(5 + 4 * math.sin(x / 3.0))
        for y in range(top, 20):
            p.set(x, y, GREEN)
    p.fill(15, 6, 19, 10, YELLOW)
    return p


def layered_window():
    p = Picture(22)
    p.fill(2, 2, 14, 13, NAVY)
    p.fill(3, 5, 13, 12, WHITE)
    # The window in front lets the one behind show through every other pixel.
    for y in range(8, 20):
        for x in range(7, 20):
            inside = 8 <= x < 19 and 11 <= y < 19
            if y < 11 or not inside:
                p.set(x, y, BLUE)
            elif (x + y) % 2 == 0:
                p.set(x, y, AQUA)
    return p


def monitor_res():
    p = Picture(24)
    p.fill(2, 3, 22, 17, SILVER)
    p.frame(2, 3, 22, 17, WHITE, BLACK)
    p.fill(4, 5, 20, 15, TEAL)
    p.fill(4, 13, 20, 15, GRAY)  # the taskbar
    p.fill(5, 13, 8, 15, SILVER)
    p.fill(10, 17, 14, 19, GRAY)
    p.fill(6, 19, 18, 21, SILVER)
    p.frame(6, 19, 18, 21, WHITE, BLACK)
    return p


def scroll_text():
    p = Picture(24)
    p.fill(1, 7, 23, 17, BLACK)
    # Letters "ab" moving left, with an arrow below.
    for x, y in [(5, 9), (6, 9), (7, 10), (7, 11), (7, 12), (7, 13), (6, 13), (5, 13), (4, 12), (5, 11), (6, 11)]:
        p.set(x, y, LIME)
    for y in range(9, 14):
        p.set(10, y, LIME)
    for x, y in [(11, 11), (12, 11), (13, 12), (13, 13), (12, 13), (11, 13)]:
        p.set(x, y, LIME)
    for x, y in [(17, 11), (18, 11), (16, 12), (16, 13), (17, 13), (18, 13)]:
        p.set(x, y, LIME)
    p.line(3, 20, 20, 20, RED)
    p.line(3, 20, 6, 18, RED)
    p.line(3, 20, 6, 22, RED)
    return p


def click_wave():
    samples = []
    for i in range(74):
        decay = math.exp(-i / 12.0)
        samples.append(int(24000 * decay * math.sin(2 * math.pi * 3000 * i / 22050)))
    data = b"".join(struct.pack("<h", s) for s in samples)
    fmt = struct.pack("<HHIIHH", 1, 1, 22050, 44100, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", 16) + fmt + b"fact" + struct.pack("<II", 4, 74) + \
        b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def version_info():
    # The fixed part of a version resource: signature, structure version, file and product
    # version 1.0.0.0, no flags, no strings.
    return struct.pack("<IIIIIIIIIIIII", 0xFEEF04BD, 0x00010000, 0x00010000, 0, 0x00010000, 0, 0x3F, 0, 0x40004,
                       2, 0, 0, 0)


def main():
    pictures = {"TVOGBUTTON": speed_button, "TVOGBUTTONBOX": button_box, "TVOGIMAGE": image,
                "TVOGLAYEREDWINDOW": layered_window, "TVOGMONITORRES": monitor_res, "TVOGSCROLLTEXT": scroll_text}
    for name, draw in pictures.items():
        with open(name + ".bmp", "wb") as f:
            f.write(draw().bmp())
    with open("VOGCLICK.wav", "wb") as f:
        f.write(click_wave())
    with open("VERSION.bin", "wb") as f:
        f.write(version_info())


if __name__ == "__main__":
    main()
