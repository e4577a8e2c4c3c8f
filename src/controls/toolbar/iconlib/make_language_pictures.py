# Draws the language pictures of the icon library: a flag per language, as a 24 x 24 button
# picture (icon) and a 24 x 16 picture for the language list (bitmap). Run again after a change.
import os
import struct
import zlib

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'languages')

BLUE = (1, 33, 105)
RED = (200, 16, 46)
WHITE = (255, 255, 255)
NL_RED = (174, 28, 40)
NL_BLUE = (33, 70, 139)
FR_BLUE = (0, 35, 149)
FR_RED = (237, 41, 57)
BLACK = (0, 0, 0)
DE_RED = (221, 0, 0)
GOLD = (255, 206, 0)
GREEN = (0, 146, 70)
IT_RED = (206, 43, 55)
ES_RED = (170, 21, 27)
ES_YELLOW = (241, 191, 0)
EDGE = (90, 90, 90)


def png(name, pixels):
    h = len(pixels)
    w = len(pixels[0])
    raw = b''.join(b'\x00' + b''.join(bytes(p) for p in row) for row in pixels)

    def chunk(tag, data):
        return struct.pack('>I', len(data)) + tag + data + struct.pack('>I', zlib.crc32(tag + data) & 0xffffffff)

    data = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))
    with open(os.path.join(out, name), 'wb') as f:
        f.write(data)


def stripes(colours, horizontal):
    total = sum(n for n, _ in colours)

    def colour(x, y, w, h):
        t = (y / h if horizontal else x / w) * total
        at = 0
        for n, c in colours:
            at += n
            if t < at:
                return c
        return colours[-1][1]
    return colour


def union(x, y, w, h):
    # Blue field, white saltire with a thin red one, white cross with a red one.
    cx, cy = (w - 1) / 2, (h - 1) / 2
    if abs(x - cx) <= w * 0.09 or abs(y - cy) <= h * 0.11:
        return RED
    if abs(x - cx) <= w * 0.17 or abs(y - cy) <= h * 0.2:
        return WHITE
    d1 = abs((y - cy) * w - (x - cx) * h) / (w * w + h * h) ** 0.5
    d2 = abs((y - cy) * w + (x - cx) * h) / (w * w + h * h) ** 0.5
    if min(d1, d2) <= 0.6:
        return RED
    if min(d1, d2) <= 1.8:
        return WHITE
    return BLUE


FLAGS = {
    'E': union,
    'D': stripes([(1, NL_RED), (1, WHITE), (1, NL_BLUE)], True),
    'F': stripes([(1, FR_BLUE), (1, WHITE), (1, FR_RED)], False),
    'G': stripes([(1, BLACK), (1, DE_RED), (1, GOLD)], True),
    'I': stripes([(1, GREEN), (1, WHITE), (1, IT_RED)], False),
    'S': stripes([(1, ES_RED), (2, ES_YELLOW), (1, ES_RED)], True),
}


def flag(colour, w, h):
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            if x in (0, w - 1) or y in (0, h - 1):
                row.append(EDGE + (255,))
            else:
                row.append(colour(x - 1, y - 1, w - 2, h - 2) + (255,))
        rows.append(row)
    return rows


def on_canvas(rows, size):
    top = (size - len(rows)) // 2
    left = (size - len(rows[0])) // 2
    canvas = [[(0, 0, 0, 0)] * size for _ in range(size)]
    for y, row in enumerate(rows):
        for x, p in enumerate(row):
            canvas[top + y][left + x] = p
    return canvas


for letter, colour in FLAGS.items():
    png('icon_%s.png' % letter, on_canvas(flag(colour, 22, 15), 24))
    png('bitmap_%s.png' % letter, flag(colour, 24, 16))
