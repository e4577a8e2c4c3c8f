# Draws the grid's small bitmaps pixel by pixel; run again after changing a picture.
import zlib, struct, os
out = os.path.dirname(os.path.abspath(__file__))
def png(name, rows):
    h = len(rows); w = len(rows[0])
    pal = {'.':(0,0,0,0),'k':(40,40,40,255),'g':(33,115,70,255),'w':(255,255,255,255),
           'l':(200,230,210,255),'b':(30,90,170,255),'s':(150,150,150,255),'d':(90,90,90,255),'y':(250,250,250,255)}
    raw = b''.join(b'\x00' + b''.join(bytes(pal[c]) for c in r) for r in rows)
    def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) \
        + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    open(os.path.join(out, name), 'wb').write(data)
def tri(up, size=9):
    rows = []
    for y in range(size):
        k = y if up else size - 1 - y
        half = k * (size // 2) // (size - 1)
        c = size // 2
        rows.append(''.join('k' if abs(x - c) <= half else '.' for x in range(size)))
    return rows
png('ASC.png', ['.........'] + tri(True)[1:-1] + ['.........'])
png('DESC.png', ['.........'] + tri(False)[1:-1] + ['.........'])
excel = [
"................",
".gggggggggggggg.",
".gwwwwgwwwwgwwg.",
".gwwwwgwwwwgwwg.",
".gggggggggggggg.",
".gwwwwgwwwwgwwg.",
".gwwwwgwwwwgwwg.",
".gggggggggggggg.",
".gwwwwgwwwwgwwg.",
".gwwwwgwwwwgwwg.",
".gggggggggggggg.",
".gwwwwgwwwwgwwg.",
".gwwwwgwwwwgwwg.",
".gggggggggggggg.",
"................",
"................"]
printer = [
"................",
"....kkkkkkkk....",
"....kwwwwwwk....",
"....kwwwwwwk....",
"....kwwwwwwk....",
".kkkkkkkkkkkkkk.",
".kssssssssssssk.",
".ksssssssssgssk.",
".kssssssssssssk.",
".kddddddddddddk.",
".kddkkkkkkkkddk.",
"...kwwwwwwwwk...",
"...kwkkkkkkwk...",
"...kwwwwwwwwk...",
"...kkkkkkkkkk...",
"................"]
# reload: a circle of arrows drawn on a 32x32 canvas
import math
N = 32
g = [['.'] * N for _ in range(N)]
cx = cy = 15.5
for y in range(N):
    for x in range(N):
        r = math.hypot(x - cx, y - cy)
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360
        if 9 <= r <= 13 and not (300 < a < 360):
            g[y][x] = 'b'
# arrow head at the gap's start (angle 300 deg)
ax, ay = cx + 11 * math.cos(math.radians(300)), cy + 11 * math.sin(math.radians(300))
for y in range(N):
    for x in range(N):
        dx, dy = x - ax, y - ay
        # triangle pointing along the circle's direction (clockwise)
        if -1 <= dy*0.5+dx*0.866 <= 6 and abs(-dx*0.5+dy*0.866) <= (6 - (dy*0.5+dx*0.866)) * 0.9:
            g[y][x] = 'b'
png('RELOAD.png', [''.join(r) for r in g])
png('EXCEL.png', excel)
png('PRINT.png', printer)
# the markers of expanded and collapsed master rows: a boxed minus and plus
def boxed(plus):
    rows = []
    for y in range(9):
        r = ''
        for x in range(9):
            edge = x in (0, 8) or y in (0, 8)
            bar = y == 4 and 2 <= x <= 6
            stem = plus and x == 4 and 2 <= y <= 6
            r += 's' if edge else ('k' if bar or stem else 'w')
        rows.append(r)
    return rows
png('PLUS.png', boxed(True))
png('MINUS.png', boxed(False))
