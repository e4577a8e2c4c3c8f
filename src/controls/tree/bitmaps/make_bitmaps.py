# Draws the tree's sixteen 16 x 16 node and check-box pictures (bitmaps 101 to 116) pixel by
# pixel; run again after changing a picture.
import math, os, struct, zlib

out = os.path.dirname(os.path.abspath(__file__))
N = 16

def png(name, px):
    raw = b''.join(b'\x00' + b''.join(bytes(px[y][x]) for x in range(N)) for y in range(N))
    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    data = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', N, N, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))
    open(os.path.join(out, name), 'wb').write(data)

CLEAR = (0, 0, 0, 0)
INK = (40, 40, 40, 255)
WHITE = (255, 255, 255, 255)
PAPER = (250, 250, 250, 255)
LINE = (150, 150, 150, 255)
GREY = (128, 128, 128, 255)
LIGHT = (200, 200, 200, 255)
YELLOW = (240, 200, 80, 255)
DARKYELLOW = (190, 140, 30, 255)
BLUE = (40, 90, 180, 255)
SKY = (120, 170, 230, 255)
GREEN = (40, 140, 70, 255)
LIGHTGREEN = (190, 230, 200, 255)
GOLD = (200, 160, 40, 255)

def canvas():
    return [[CLEAR] * N for _ in range(N)]

def rect(px, x0, y0, x1, y1, c):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            px[y][x] = c

def frame(px, x0, y0, x1, y1, c):
    for x in range(x0, x1 + 1):
        px[y0][x] = c; px[y1][x] = c
    for y in range(y0, y1 + 1):
        px[y][x0] = c; px[y][x1] = c

def hline(px, x0, x1, y, c):
    for x in range(x0, x1 + 1):
        px[y][x] = c

def document(px, paper=PAPER, edge=INK, lines=LINE):
    rect(px, 3, 1, 12, 14, paper)
    frame(px, 3, 1, 12, 14, edge)
    # folded corner
    for i in range(3):
        px[1 + i][12 - 2 + i] = edge
        for x in range(12 - 2 + i + 1, 13):
            px[1 + i][x] = CLEAR
    if lines:
        for y in (5, 7, 9, 11):
            hline(px, 5, 10, y, lines)

def gear(px, cx, cy, c):
    for y in range(N):
        for x in range(N):
            r = math.hypot(x - cx, y - cy)
            a = math.atan2(y - cy, x - cx)
            outer = 4.6 if math.cos(8 * a) > 0.4 else 3.3
            if 1.5 <= r <= outer:
                px[y][x] = c

def folder(opened):
    px = canvas()
    rect(px, 1, 2, 6, 3, DARKYELLOW)
    rect(px, 1, 3, 14, 13, YELLOW if not opened else DARKYELLOW)
    frame(px, 1, 3, 14, 13, DARKYELLOW)
    if opened:
        rect(px, 2, 4, 13, 12, (215, 165, 50, 255))
        # the front flap leans back: its top edge lies to the right of its bottom edge
        for y in range(7, 14):
            left = 4 - (y - 7) // 2
            right = 15 - (y - 7) // 2
            hline(px, left, right, y, (250, 220, 120, 255))
            px[y][left] = DARKYELLOW
            px[y][right] = DARKYELLOW
        hline(px, 4, 15, 7, DARKYELLOW)
        hline(px, 1, 12, 13, DARKYELLOW)
    return px

def checkbox(kind):
    px = canvas()
    edge = GREY if kind == 'grey' else INK
    rect(px, 2, 2, 13, 13, LIGHT if kind == 'grey' else WHITE)
    frame(px, 2, 2, 13, 13, edge)
    if kind in ('checked', 'grey'):
        mark = GREY if kind == 'grey' else INK
        for (x, y) in [(4, 7), (5, 8), (6, 9), (7, 8), (8, 7), (9, 6), (10, 5), (11, 4)]:
            px[y][x] = mark
            px[y + 1][x] = mark
    return px

pictures = {}
pictures[101] = folder(False)
pictures[102] = folder(True)
p = canvas(); document(p); pictures[103] = p
p = canvas(); rect(p, 1, 2, 14, 13, WHITE); frame(p, 1, 2, 14, 13, INK); rect(p, 1, 2, 14, 4, BLUE)
rect(p, 12, 3, 13, 3, WHITE); pictures[104] = p
p = canvas(); rect(p, 2, 1, 13, 10, LIGHT); frame(p, 2, 1, 13, 10, INK); rect(p, 4, 3, 11, 8, SKY)
rect(p, 6, 11, 9, 12, GREY); rect(p, 3, 13, 12, 14, LIGHT); frame(p, 3, 13, 12, 14, INK); pictures[105] = p
def word():
    p = canvas(); document(p, lines=None)
    for y in (5, 7, 9, 11):
        hline(p, 5, 10 if y != 11 else 8, y, BLUE)
    rect(p, 1, 8, 5, 13, BLUE)
    for (x, y) in [(2, 9), (2, 10), (3, 11), (4, 10), (4, 9)]:
        p[y][x] = WHITE
    return p
pictures[106] = word()
p = canvas(); document(p, lines=None)
for y in (5, 8, 11):
    hline(p, 4, 11, y, GREEN)
for x in (6, 9):
    for y in range(5, 12):
        p[y][x] = GREEN
pictures[107] = p
pictures[108] = checkbox('empty')
pictures[109] = checkbox('checked')
pictures[110] = checkbox('grey')
p = canvas(); document(p)
rect(p, 7, 10, 13, 14, GOLD); frame(p, 7, 10, 13, 14, INK)
frame(p, 8, 7, 12, 10, INK); rect(p, 9, 8, 11, 9, CLEAR); p[12][10] = INK
pictures[111] = p
p = canvas(); document(p); gear(p, 10.5, 10.5, (90, 90, 90, 255)); pictures[112] = p
p = canvas(); document(p, paper=LIGHTGREEN, edge=GREEN, lines=GREEN); pictures[113] = p
p = canvas(); document(p, paper=LIGHTGREEN, edge=GREEN, lines=GREEN); gear(p, 10.5, 10.5, (30, 80, 40, 255)); pictures[114] = p
p = word()
rect(p, 1, 8, 5, 13, (70, 70, 160, 255))
for (x, y) in [(2, 9), (2, 10), (3, 11), (4, 10), (4, 9)]:
    p[y][x] = WHITE
pictures[115] = p
p = canvas()
for y in range(N):
    for x in range(N):
        r = math.hypot(x - 7.5, y - 7.5)
        if r <= 7.2:
            p[y][x] = INK if r > 6.0 else WHITE
for y in range(3, 8):
    p[y][7] = INK; p[y][8] = INK
hline(p, 8, 11, 7, INK); hline(p, 8, 11, 8, INK)
pictures[116] = p

for number, px in pictures.items():
    png('%d.png' % number, px)
