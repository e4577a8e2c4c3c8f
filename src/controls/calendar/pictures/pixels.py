# Drawing helpers for the date controls' picture scripts: shapes as tests of a point, sampled
# 4 x 4 per pixel for smooth edges, written as RGBA PNG files.
import os, struct, zlib

S = 4


def png(path, w, h, shade):
    """Writes a w x h picture; shade(x, y) gives an RGBA colour or None for a point."""
    raw = b''
    for y in range(h):
        raw += b'\x00'
        for x in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(S):
                for sx in range(S):
                    c = shade(x + (sx + 0.5) / S, y + (sy + 0.5) / S)
                    if c:
                        a = c[3] / 255.0
                        acc[0] += c[0] * a; acc[1] += c[1] * a; acc[2] += c[2] * a; acc[3] += a
            alpha = acc[3] / (S * S)
            px = [int(round(acc[i] / acc[3])) if acc[3] else 0 for i in range(3)] + [int(round(alpha * 255))]
            raw += bytes(px)

    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) \
        + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(data)


def box(x1, y1, x2, y2):
    return lambda x, y: x1 <= x < x2 and y1 <= y < y2


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def segment(x1, y1, x2, y2, width):
    def inside(x, y):
        dx, dy = x2 - x1, y2 - y1
        t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
        return (x - x1 - t * dx) ** 2 + (y - y1 - t * dy) ** 2 <= (width / 2) ** 2
    return inside


def triangle(ax, ay, bx, by, cx, cy):
    def side(px, py, x1, y1, x2, y2):
        return (px - x2) * (y1 - y2) - (x1 - x2) * (py - y2)

    def inside(x, y):
        d = (side(x, y, ax, ay, bx, by), side(x, y, bx, by, cx, cy), side(x, y, cx, cy, ax, ay))
        return not (min(d) < 0 and max(d) > 0)
    return inside


def layers(*pairs):
    """The colour of the first (test, colour) pair whose test holds."""
    def shade(x, y):
        for test, colour in pairs:
            if test(x, y):
                return colour
        return None
    return shade
