#!/usr/bin/env python3
"""Draws the programs' icons and writes them as .ico files, byte for byte the
same on every run.

    tools/make-icons.py            writes every icon below into the repository
    tools/make-icons.py --check    exits 1 when a committed icon differs

Each icon holds pictures in 16 colours (the standard VGA palette, 4 bits a
pixel) with a transparency mask, the format of Windows 3.1 icons:
  saver/resources/tsly.ico        a dark screen with a small raised window on it
  setup/resources/setup.ico       a floppy disk with an arrow pointing into it
  tests/fixtures/two-pictures.ico a 16 x 16 and a 32 x 32 picture, for the tests
                                  of how an icon's picture is chosen
"""
import struct
import sys
from pathlib import Path

# The 16 colours of the VGA palette, in Windows' order.
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, DARK_RED, DARK_GREEN, DARK_YELLOW, DARK_BLUE, DARK_MAGENTA, DARK_CYAN, LIGHT_GRAY = range(8)
DARK_GRAY, RED, GREEN, YELLOW, BLUE, MAGENTA, CYAN, WHITE = range(8, 16)


class Picture:
    """A square of palette indexes; None is transparent."""

    def __init__(self, size):
        self.size = size
        self.pixels = [[None] * size for _ in range(size)]

    def fill(self, x0, y0, x1, y1, colour):
        """Fills the rectangle from (x0, y0) to (x1, y1), both included."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.pixels[y][x] = colour

    def frame(self, x0, y0, x1, y1, colour):
        self.fill(x0, y0, x1, y0, colour)
        self.fill(x0, y1, x1, y1, colour)
        self.fill(x0, y0, x0, y1, colour)
        self.fill(x1, y0, x1, y1, colour)

    def raised(self, x0, y0, x1, y1, face):
        """A raised panel: light top and left edges, dark bottom and right."""
        self.fill(x0, y0, x1, y1, face)
        self.fill(x0, y0, x1, y0, WHITE)
        self.fill(x0, y0, x0, y1, WHITE)
        self.fill(x0, y1, x1, y1, DARK_GRAY)
        self.fill(x1, y0, x1, y1, DARK_GRAY)

    def encode(self):
        """The picture as an icon resource: BITMAPINFOHEADER, palette, colour
        bits and mask, both bottom-up, rows padded to 4 bytes."""
        n = self.size
        colour_row = (n * 4 + 31) // 32 * 4
        mask_row = (n + 31) // 32 * 4
        colours = bytearray()
        mask = bytearray()
        for y in reversed(range(n)):
            row = bytearray(colour_row)
            bits = bytearray(mask_row)
            for x in range(n):
                p = self.pixels[y][x]
                if p is None:
                    bits[x // 8] |= 0x80 >> (x % 8)
                    p = 0
                row[x // 2] |= p << 4 if x % 2 == 0 else p
            colours += row
            mask += bits
        header = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 4, 0, len(colours) + len(mask),
                             0, 0, 0, 0)
        palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
        return header + palette + bytes(colours) + bytes(mask)


def icon_file(pictures):
    """An .ico file: ICONDIR, one ICONDIRENTRY a picture, then the pictures."""
    images = [p.encode() for p in pictures]
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for p, image in zip(pictures, images):
        out += struct.pack("<BBBBHHII", p.size % 256, p.size % 256, 16, 0, 1, 4, len(image),
                           offset)
        offset += len(image)
    for image in images:
        out += image
    return bytes(out)


def saver_picture():
    """A monitor with a dark screen, and on it a small raised window."""
    p = Picture(32)
    p.fill(2, 2, 29, 23, LIGHT_GRAY)  # the casing
    p.frame(2, 2, 29, 23, BLACK)
    p.fill(3, 22, 28, 22, DARK_GRAY)
    p.fill(28, 3, 28, 22, DARK_GRAY)
    p.fill(5, 5, 26, 20, BLACK)  # the dark screen
    p.fill(5, 5, 26, 5, DARK_GRAY)
    p.fill(5, 5, 5, 20, DARK_GRAY)
    p.raised(10, 9, 21, 17, LIGHT_GRAY)  # the window on it
    p.fill(11, 10, 20, 11, DARK_BLUE)  # its caption
    p.fill(19, 10, 20, 11, LIGHT_GRAY)
    p.fill(12, 13, 17, 13, DARK_GRAY)  # a line of text
    p.fill(12, 15, 15, 15, DARK_GRAY)
    p.fill(13, 24, 18, 25, DARK_GRAY)  # the neck
    p.fill(8, 26, 23, 28, LIGHT_GRAY)  # the foot
    p.frame(8, 26, 23, 28, BLACK)
    return p


def setup_picture():
    """A floppy disk with a green arrow on its label, pointing down."""
    p = Picture(32)
    p.fill(3, 1, 28, 30, DARK_BLUE)  # the disk, its top right corner cut
    p.frame(3, 1, 28, 30, BLACK)
    p.fill(26, 1, 28, 3, None)
    p.pixels[1][25] = p.pixels[2][26] = p.pixels[3][27] = p.pixels[4][28] = BLACK
    p.fill(9, 1, 22, 10, LIGHT_GRAY)  # the shutter, with its window
    p.frame(9, 1, 22, 10, BLACK)
    p.fill(17, 3, 20, 8, DARK_GRAY)
    p.fill(7, 14, 24, 30, WHITE)  # the label
    p.frame(7, 14, 24, 30, BLACK)
    p.fill(14, 16, 17, 22, DARK_GREEN)  # the arrow: shaft, then head
    for row in range(6):
        p.fill(10 + row, 23 + row, 21 - row, 23 + row, DARK_GREEN)
    return p


def fixture_pictures():
    """A red 16 x 16 square first, then a 32 x 32 picture: blue with a white
    frame and a transparent corner."""
    small = Picture(16)
    small.fill(0, 0, 15, 15, RED)
    large = Picture(32)
    large.fill(0, 0, 31, 31, BLUE)
    large.frame(0, 0, 31, 31, WHITE)
    large.fill(0, 0, 3, 3, None)
    return [small, large]


ICONS = {
    "saver/resources/tsly.ico": lambda: [saver_picture()],
    "setup/resources/setup.ico": lambda: [setup_picture()],
    "tests/fixtures/two-pictures.ico": fixture_pictures,
}


def main():
    root = Path(__file__).resolve().parent.parent
    check = sys.argv[1:] == ["--check"]
    if sys.argv[1:] and not check:
        sys.exit("usage: make-icons.py [--check]")
    differ = []
    for name, draw in ICONS.items():
        data = icon_file(draw())
        path = root / name
        if check:
            if not path.exists() or path.read_bytes() != data:
                differ.append(name)
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
            print("wrote", name, len(data), "bytes")
    if differ:
        sys.exit("not as the script draws them: " + ", ".join(differ))


if __name__ == "__main__":
    main()
