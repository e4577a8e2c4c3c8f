# Draws the calendar's pictures (the drop-down button, the clear button 102, the month arrows
# 1001 and 1002); run again after changing one.
import os
from pixels import png, segment, triangle, layers

OUT = os.path.dirname(os.path.abspath(__file__))

FACE = (212, 208, 200, 255)
LIGHT = (255, 255, 255, 255)
DARK = (128, 128, 128, 255)
SHADOW = (64, 64, 64, 255)
BLACK = (0, 0, 0, 255)
NAVY = (0, 0, 160, 255)
RED = (200, 30, 30, 255)


# The drop-down button: a raised grey face with a black arrow pointing down.
def select(x, y, w=20, h=19):
    if triangle(6, 7.5, 14, 7.5, 10, 12)(x, y):
        return BLACK
    if x < 1 or y < 1:
        return LIGHT
    if x >= w - 1 or y >= h - 1:
        return SHADOW
    if x >= w - 2 or y >= h - 2:
        return DARK
    return FACE


png(os.path.join(OUT, 'select.png'), 20, 19, select)
png(os.path.join(OUT, '1001.png'), 12, 14, layers((triangle(10, 2, 10, 12, 2.5, 7), NAVY)))
png(os.path.join(OUT, '1002.png'), 12, 14, layers((triangle(2, 2, 2, 12, 9.5, 7), NAVY)))
png(os.path.join(OUT, '102.png'), 17, 14, layers((segment(4, 2.5, 13, 11.5, 2.4), RED),
                                                 (segment(13, 2.5, 4, 11.5, 2.4), RED)))
