# Draws the date dialog's four pictures (save 31, quit 35, earlier days 44, later days 9) and the
# picture of the date buttons beside date boxes (10); run again after changing one. The drawing helpers are the calendar's.
import os, sys

OUT = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(OUT, '..', '..', 'calendar', 'pictures'))
from pixels import png, box, disc, segment, triangle, layers

BLUE = (40, 80, 170, 255)
DARKBLUE = (20, 40, 110, 255)
WHITE = (250, 250, 250, 255)
GREY = (170, 175, 185, 255)
RED = (200, 35, 35, 255)
DARKRED = (130, 20, 20, 255)
GREEN = (30, 140, 60, 255)

# Save: a diskette with its label and shutter.
png(os.path.join(OUT, '31.png'), 32, 32, layers(
    (box(9, 5, 21, 13), GREY),
    (box(17, 6, 20, 12), DARKBLUE),
    (box(8, 17, 24, 27), WHITE),
    (box(4, 4, 28, 28), BLUE),
))
# Quit: a red disc with a white cross.
png(os.path.join(OUT, '35.png'), 32, 32, layers(
    (segment(11, 11, 21, 21, 3.4), WHITE),
    (segment(21, 11, 11, 21, 3.4), WHITE),
    (disc(16, 16, 12.5), RED),
    (disc(16, 16, 13.5), DARKRED),
))
# Earlier days: a green arrow pointing up; later days: the same pointing down.
png(os.path.join(OUT, '44.png'), 32, 32, layers((triangle(16, 4, 4, 17, 28, 17), GREEN), (box(11, 16, 21, 28), GREEN)))
png(os.path.join(OUT, '9.png'), 32, 32, layers((triangle(16, 28, 4, 15, 28, 15), GREEN), (box(11, 4, 21, 16), GREEN)))
# Date button: a calendar sheet with its red binding and the days as squares.
png(os.path.join(OUT, '10.png'), 32, 32, layers(
    *[(box(x, y, x + 3, y + 3), GREY) for y in (13, 18, 23) for x in (7, 12, 17, 22)],
    (box(4, 4, 28, 10), RED),
    (box(4, 4, 28, 28), WHITE),
    (box(3, 3, 29, 29), DARKBLUE),
))
