# Draws the cost panel's bitmaps pixel by pixel; run again after changing a picture.
import zlib, struct, os
out = os.path.dirname(os.path.abspath(__file__))

def png(name, pixels):
    h = len(pixels); w = len(pixels[0])
    raw = b''.join(b'\x00' + b''.join(bytes(p) for p in row) for row in pixels)
    def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) \
        + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    open(os.path.join(out, name), 'wb').write(data)

CLEAR = (0, 0, 0, 0)
def canvas(size): return [[CLEAR] * size for _ in range(size)]
def dot(c, x, y, colour):
    if 0 <= y < len(c) and 0 <= x < len(c[0]): c[y][x] = colour
def rect(c, x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1): dot(c, x, y, colour)
def line(c, x0, y0, x1, y1, colour, width=1):
    n = max(abs(x1 - x0), abs(y1 - y0)) or 1
    for i in range(n + 1):
        x = round(x0 + (x1 - x0) * i / n); y = round(y0 + (y1 - y0) * i / n)
        rect(c, x - width // 2, y - width // 2, x + (width - 1) // 2, y + (width - 1) // 2, colour)

INK = (40, 40, 40, 255); PAPER = (250, 250, 250, 255); FOLD = (200, 200, 200, 255)
GREEN = (33, 140, 60, 255); RED = (200, 40, 40, 255); BLUE = (30, 90, 170, 255); GREY = (110, 110, 110, 255)
YELLOW = (240, 200, 60, 255)

# 103: a linked file, a sheet with a folded corner and a few lines of text.
c = canvas(16)
rect(c, 3, 1, 12, 14, PAPER)
for y in range(1, 15): dot(c, 3, y, INK); dot(c, 12, y, INK)
for x in range(3, 13): dot(c, x, 14, INK)
for x in range(3, 10): dot(c, x, 1, INK)
for i in range(4): dot(c, 9 + i, 1 + i, INK)
rect(c, 10, 2, 11, 3, FOLD)
for y in (6, 8, 10, 12): line(c, 5, y, 10, y, BLUE)
png('103.png', c)

S = 32
c = canvas(S); rect(c, 14, 6, 17, 25, GREEN); rect(c, 6, 14, 25, 17, GREEN); png('ADD.png', c)
c = canvas(S)
line(c, 8, 24, 23, 9, YELLOW, 5); line(c, 8, 24, 23, 9, INK, 1); line(c, 6, 26, 8, 24, INK, 3)
line(c, 4, 28, 28, 28, GREY, 2); png('UPD.png', c)
c = canvas(S); line(c, 8, 8, 23, 23, RED, 4); line(c, 23, 8, 8, 23, RED, 4); png('DEL.png', c)
c = canvas(S); line(c, 6, 17, 13, 24, GREEN, 4); line(c, 13, 24, 26, 8, GREEN, 4); png('VALID.png', c)
c = canvas(S)
rect(c, 15, 5, 25, 26, GREY); rect(c, 17, 7, 23, 24, (230, 230, 230, 255))
line(c, 4, 16, 14, 16, BLUE, 3); line(c, 4, 16, 9, 11, BLUE, 3); line(c, 4, 16, 9, 21, BLUE, 3)
png('QUIT.png', c)
c = canvas(20)
rect(c, 4, 5, 15, 18, GREY); rect(c, 3, 3, 16, 4, INK); rect(c, 8, 1, 11, 2, INK)
for x in (7, 10, 13): line(c, x, 7, x, 16, (220, 220, 220, 255))
png('BIN.png', c)
