#!/usr/bin/env python3
"""Writes BUTTONBOXEDIT.bmp, the tool bar pictures of the button box editor: seven 16 x 16
cells side by side (new button, new sub-button, delete, move up, move down, promote, demote)
on a fuchsia background that the image list takes as transparent. Run from this folder."""
from make_resources import (Picture, BLACK, GRAY, NAVY, RED, MAROON, SILVER, WHITE, YELLOW, OLIVE, FUCHSIA)

CELL = 16


def sparkle(p, x, y):
    # A small yellow star: the mark of something new.
    for dx, dy in [(0, -2), (0, -1), (0, 1), (0, 2), (-2, 0), (-1, 0), (1, 0), (2, 0), (-1, -1), (1, 1), (1, -1),
                   (-1, 1)]:
        p.set(x + dx, y + dy, OLIVE if abs(dx) + abs(dy) == 2 and dx and dy else YELLOW)
    p.set(x, y, WHITE)


def new_button(p, x):
    p.button(x + 1, 6, x + 13, 14)
    sparkle(p, x + 12, 3)


def new_sub_button(p, x):
    # The parent's stem and the branch to a smaller, indented button.
    p.line(x + 2, 1, x + 2, 10, GRAY)
    p.line(x + 2, 10, x + 5, 10, GRAY)
    p.button(x + 5, 7, x + 15, 14)
    sparkle(p, x + 12, 3)


def delete(p, x):
    for i in range(9):
        for w in (0, 1):
            p.set(x + 3 + i + w, 3 + i, RED)
            p.set(x + 11 - i + w, 3 + i, RED)
    for i in range(9):
        p.set(x + 3 + i, 4 + i, MAROON)
        p.set(x + 12 - i, 4 + i, MAROON)


def arrow_up(p, x, top=2):
    for i in range(6):
        p.line(x + 7 - i, top + i, x + 8 + i, top + i, NAVY)
    p.fill(x + 6, top + 6, x + 10, top + 12, NAVY)


def move_up(p, x):
    arrow_up(p, x)


def move_down(p, x):
    for i in range(6):
        p.line(x + 7 - i, 13 - i, x + 8 + i, 13 - i, NAVY)
    p.fill(x + 6, 2, x + 10, 8, NAVY)


def text_lines(p, x, indent):
    # The rows of a tree: the item being moved stands out in black.
    for row, (left, colour) in enumerate([(0, GRAY), (indent, BLACK), (0, GRAY)]):
        y = 4 + row * 4
        p.line(x + 9 + left // 2, y, x + 15, y, colour)


def promote(p, x):
    text_lines(p, x, 0)
    for i in range(4):
        p.line(x + 1 + i, 8 - i, x + 1 + i, 8 + i, NAVY)
    p.fill(x + 5, 7, x + 8, 10, NAVY)


def demote(p, x):
    text_lines(p, x, 4)
    p.fill(x + 1, 7, x + 4, 10, NAVY)
    for i in range(4):
        p.line(x + 7 - i, 8 - i, x + 7 - i, 8 + i, NAVY)


def main():
    cells = [new_button, new_sub_button, delete, move_up, move_down, promote, demote]
    strip = Picture(CELL, background=FUCHSIA, width=CELL * len(cells))
    for i, draw in enumerate(cells):
        draw(strip, i * CELL)
    with open("BUTTONBOXEDIT.bmp", "wb") as f:
        f.write(strip.bmp())


if __name__ == "__main__":
    main()
