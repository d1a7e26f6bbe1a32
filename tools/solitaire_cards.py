#!/usr/bin/env python3
"""Draws the solitaire's card pictures into assets/Solitaire/Cards (PNG, no libraries needed).

Faces are 100 x 140 pixels: rank and suit in two corners, a large suit in the middle; spades and
clubs in black, hearts and diamonds in red. Value v is rank v // 4 and suit v % 4 (S C H D)."""
import os
import struct
import sys
import zlib

W, H = 100, 140
GLYPHS = {  # 5 x 7
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "2": ["01110", "10001", "00001", "00110", "01000", "10000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "J": ["00111", "00010", "00010", "00010", "00010", "10010", "01100"],
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
}
RANKS = ["A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]
BLACK, RED = (25, 25, 30, 255), (200, 30, 40, 255)


def suit_mask(suit, x, y):
    """Whether the point (x, y) in [-1, 1]^2 (y up) lies inside the suit symbol."""
    def heart(px, py):
        return ((px + 0.5) ** 2 + (py - 0.3) ** 2 < 0.28 or (px - 0.5) ** 2 + (py - 0.3) ** 2 < 0.28 or
                (py <= 0.3 and abs(px) < (py + 1.0) * 0.95))
    if suit == 0:  # spade
        return heart(x, -y + 0.1) or (abs(x) < 0.12 and -1 < y < -0.2) or (y < -0.75 and abs(x) < 0.4)
    if suit == 1:  # club
        return ((x ** 2 + (y - 0.45) ** 2 < 0.17) or ((x + 0.45) ** 2 + (y + 0.1) ** 2 < 0.17) or
                ((x - 0.45) ** 2 + (y + 0.1) ** 2 < 0.17) or (abs(x) < 0.12 and -1 < y < 0.3) or
                (y < -0.75 and abs(x) < 0.4))
    if suit == 2:
        return heart(x, y)
    return abs(x) / 0.75 + abs(y) < 1.0  # diamond


class Canvas:
    def __init__(self, w, h, color):
        self.w, self.h = w, h
        self.px = [[color for _ in range(w)] for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.set(x, y, c)

    def text(self, s, x, y, scale, c, flip=False):
        for ch in s:
            g = GLYPHS[ch]
            for gy, row in enumerate(g):
                for gx, bit in enumerate(row):
                    if bit == "1":
                        for sy in range(scale):
                            for sx in range(scale):
                                px, py = x + gx * scale + sx, y + gy * scale + sy
                                if flip:
                                    px, py = self.w - 1 - px, self.h - 1 - py
                                self.set(px, py, c)
            x += 6 * scale

    def suit(self, suit, cx, cy, r, c, flip=False):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                fx, fy = (x - cx) / r, -(y - cy) / r
                if flip:
                    fy = -fy
                if suit_mask(suit, fx, fy):
                    self.set(x, y, c)

    def rounded(self, fill, border, radius=8, width=2):
        for y in range(self.h):
            for x in range(self.w):
                dx = max(radius - x, 0, x - (self.w - 1 - radius))
                dy = max(radius - y, 0, y - (self.h - 1 - radius))
                d = (dx * dx + dy * dy) ** 0.5
                if d > radius:
                    self.px[y][x] = (0, 0, 0, 0)
                elif d > radius - width or x < width or y < width or x >= self.w - width or y >= self.h - width:
                    self.px[y][x] = border
                else:
                    self.px[y][x] = fill

    def png(self, path):
        raw = b"".join(b"\x00" + b"".join(struct.pack("BBBB", *p) for p in row) for row in self.px)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)) +
                    chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def face(v):
    rank, suit = RANKS[v // 4], v % 4
    color = BLACK if suit < 2 else RED
    c = Canvas(W, H, (255, 255, 255, 255))
    c.rounded((252, 252, 248, 255), (120, 120, 120, 255))
    for flip in (False, True):
        c.text(rank, 7, 7, 3, color, flip)
        c.suit(suit, 15, 41, 8, color, flip)
    c.suit(suit, W // 2, H // 2, 24, color)
    return c


def back(i):
    colors = [((30, 70, 160, 255), (70, 120, 210, 255)), ((160, 30, 40, 255), (210, 80, 80, 255)),
              ((30, 120, 60, 255), (80, 170, 100, 255)), ((90, 40, 130, 255), (150, 100, 190, 255))][i]
    c = Canvas(W, H, colors[0])
    c.rounded(colors[0], (240, 240, 240, 255), 8, 4)
    for y in range(8, H - 8):
        for x in range(8, W - 8):
            if ((x + y) // 6 + (x - y) // 6) % 2 == 0 and c.px[y][x] == colors[0]:
                c.px[y][x] = colors[1]
    return c


def background(i):
    base = [(20, 95, 55, 255), (25, 60, 110, 255), (95, 35, 45, 255)][i]
    c = Canvas(100, 100, base)
    for y in range(100):
        for x in range(100):
            if (x * 7 + y * 3) % 23 == 0:
                c.px[y][x] = tuple(min(255, ch + 12) for ch in base[:3]) + (255,)
    return c


def outline(w, h, color, fill=(0, 0, 0, 0)):
    c = Canvas(w, h, fill)
    c.rounded(fill, color, 8, 3)
    return c


def main(out):
    os.makedirs(out, exist_ok=True)
    for v in range(52):
        face(v).png(os.path.join(out, f"Face{v}.png"))
    for i in range(4):
        back(i).png(os.path.join(out, f"Back{i}.png"))
    for i in range(3):
        background(i).png(os.path.join(out, f"Background{i}.png"))
    outline(W, H, (230, 230, 230, 160), (255, 255, 255, 30)).png(os.path.join(out, "Slot.png"))
    empty = outline(W, H, (230, 230, 230, 200), (255, 255, 255, 40))
    for y in range(H):
        for x in range(W):
            d = ((x - W / 2) ** 2 + (y - H / 2) ** 2) ** 0.5
            if 22 < d < 28:
                empty.px[y][x] = (240, 240, 240, 220)
    empty.png(os.path.join(out, "EmptyStock.png"))
    outline(W + 12, H + 12, (255, 215, 30, 255)).png(os.path.join(out, "Frame.png"))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "Solitaire", "Cards"))
