#!/usr/bin/env python3
"""Draws the room windows' small pictures as PNG files (RGBA, antialiased by 4x4 samples
per pixel), from simple shapes: the marks of the room pickers' items and the two faces of
the output switches. Run it in this folder when a picture is to change; the files are kept
in the repository and built into the windows as Qt resources (:/roomwindows/...)."""
import os
import sys

# The shapes, the sampling and the PNG writer are the main window's script's.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'mainwindow', 'pictures'))
from make_pictures import circle, colour, minus, polygon, rect, ring, rounded, union, write_png  # noqa: E402


def segment(x0, y0, x1, y1, width):
    # a stroke of that width between two points, with round ends
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx - x, y0 + t * dy - y
        return px * px + py * py <= width * width / 4
    return inside


OUTLINE = colour('#303030')


def letter_p():
    # a rounded blue square with a white "P": a room the PMS controls
    bowl = minus(rounded(6, 3.5, 12.5, 10, 3), rounded(8, 5.5, 10.5, 8, 1.2))
    return [(rounded(1, 1, 15, 15, 3), colour('#1f5fbf')),
            (union(rect(5, 3.5, 7.5, 13), bowl), colour('#ffffff'))]


def person(body):
    # a staff member holding the room's key, or a guest in a rented room
    return [(circle(8, 4.8, 3.1), OUTLINE), (circle(8, 4.8, 2.3), body),
            (rounded(2.5, 8.5, 13.5, 15.5, 3.5), OUTLINE), (rounded(3.3, 9.3, 12.7, 14.7, 2.9), body)]


def twin_rooms():
    # two joined doors: a suite
    return [(rect(1.5, 2, 7.5, 15), OUTLINE), (rect(2.5, 3, 6.5, 14), colour('#e8b04a')),
            (rect(8.5, 2, 14.5, 15), OUTLINE), (rect(9.5, 3, 13.5, 14), colour('#e8b04a')),
            (rect(6.5, 7.5, 9.5, 9.5), OUTLINE)]


def switch_face(on):
    # the output switch: a slot with its knob at the right (on, green) or the left (off)
    ground = colour('#3aa845') if on else colour('#9a9a9a')
    knob_x = 27 if on else 9
    return [(rounded(0.5, 0.5, 35.5, 17.5, 8.5), OUTLINE), (rounded(1.5, 1.5, 34.5, 16.5, 7.5), ground),
            (circle(knob_x, 9, 6.5), OUTLINE), (circle(knob_x, 9, 5.7), colour('#f4f4f4'))]


GREEN = colour('#2e9e3e')
RED = colour('#c83232')
BLUE = colour('#2f6fcf')


def glyph_save():
    # a tick: the entries are kept
    return [(union(segment(2.5, 8.5, 6.5, 12.5, 3), segment(6.5, 12.5, 13.5, 3.5, 3)), GREEN)]


def glyph_close():
    # a cross: the window closes
    return [(union(segment(3.5, 3.5, 12.5, 12.5, 3), segment(12.5, 3.5, 3.5, 12.5, 3)), RED)]


def glyph_invert():
    # two opposite arrows: every tick turned over
    return [(union(segment(2, 5, 12, 5, 2), segment(12, 5, 9, 2, 2), segment(12, 5, 9, 8, 2)), BLUE),
            (union(segment(14, 11, 4, 11, 2), segment(4, 11, 7, 8, 2), segment(4, 11, 7, 14, 2)), GREEN)]


def glyph_add():
    return [(union(rect(6.5, 2, 9.5, 14), rect(2, 6.5, 14, 9.5)), GREEN)]


def glyph_delete():
    return [(rect(2, 6.5, 14, 9.5), RED)]


def glyph_delete_all():
    # two bars: every entry goes
    return [(union(rect(2, 3.5, 14, 6.5), rect(2, 9.5, 14, 12.5)), RED)]


def glyph_internet_delete():
    # a globe with a red bar: the Internet account goes
    globe = minus(circle(7, 7, 6), minus(circle(7, 7, 5), union(rect(6.4, 0, 7.6, 16), rect(0, 6.4, 16, 7.6))))
    return [(circle(7, 7, 6), colour('#dbe9fb')), (globe, BLUE), (rect(8, 11, 15.5, 14), RED)]


def glyph_print():
    # a printer with its sheet
    return [(rect(4, 1.5, 12, 6), OUTLINE), (rect(5, 2.5, 11, 6), colour('#ffffff')),
            (rounded(1, 5.5, 15, 12, 1.5), OUTLINE), (rounded(2, 6.5, 14, 11, 1), colour('#bfbfbf')),
            (rect(4, 9.5, 12, 15), OUTLINE), (rect(5, 10.5, 11, 14), colour('#ffffff'))]


def glyph_edit():
    # a pencil
    return [(segment(3.5, 12.5, 12, 4, 4), OUTLINE), (segment(4, 12, 11.5, 4.5, 2.4), colour('#e8b04a')),
            (segment(11.2, 4.8, 12.4, 3.6, 2.4), RED), (circle(3, 13, 1.3), OUTLINE)]


# The room window's button glyphs as one strip of 16 x 16 images, in the order the window
# takes them: save, close, invert, add, delete, delete all, Internet account delete,
# print, edit.
GLYPHS = [glyph_save(), glyph_close(), glyph_invert(), glyph_add(), glyph_delete(), glyph_delete_all(),
          glyph_internet_delete(), glyph_print(), glyph_edit()]


def strip(glyphs):
    def shifted(shape, dx):
        return lambda x, y: shape(x - dx, y)
    layers = []
    for n, glyph in enumerate(glyphs):
        for shape, ink in glyph:
            layers.append((union(shifted(shape, 16 * n)), ink))
    return layers


# The room data tab's pictures beside the facility checks and the capacity radios (a click
# toggles the check or checks the radio), 16 x 16 each, one strip in the order of
# TRoom_Facility_Picture: double bed, two beds, extra bed, wheelchair access, suite, TV,
# mini bar, air condition, kitchen, then one to four guests.
SHEET = colour('#4a90d9')
WHITE = colour('#ffffff')


def bed_top(x0, x1):
    # a bed seen from above: its frame, the sheet and a pillow at the head
    return [(rounded(x0, 1.5, x1, 14.5, 1.5), OUTLINE), (rounded(x0 + 1, 2.5, x1 - 1, 13.5, 1), SHEET),
            (rounded(x0 + 1.8, 3.2, x1 - 1.8, 6, 0.8), WHITE)]


def double_bed():
    return [(rounded(1.5, 1.5, 14.5, 14.5, 1.5), OUTLINE), (rounded(2.5, 2.5, 13.5, 13.5, 1), SHEET),
            (rounded(3.3, 3.2, 7.5, 6, 0.8), WHITE), (rounded(8.5, 3.2, 12.7, 6, 0.8), WHITE)]


def two_beds():
    return bed_top(1, 7.5) + bed_top(8.5, 15)


def extra_bed():
    return bed_top(1, 8) + [(union(rect(11, 7, 13, 15), rect(8, 10, 16, 12)), GREEN)]


def wheelchair():
    return [(rounded(0.5, 0.5, 15.5, 15.5, 2.5), BLUE), (circle(8.5, 3, 1.6), WHITE),
            (ring(7.5, 10.5, 4, 2.8), WHITE), (union(rect(7.6, 4.5, 9.2, 9.5), rect(7.6, 8.2, 12, 9.5),
                                                    segment(11.5, 9, 13, 13, 1.4)), WHITE)]


def tv():
    return [(rounded(0.5, 2, 15.5, 12.5, 1.5), OUTLINE), (rect(1.8, 3.3, 14.2, 11.2), colour('#5a7fa8')),
            (union(rect(7, 12.5, 9, 14), rect(4.5, 14, 11.5, 15)), OUTLINE)]


def minibar():
    return [(rounded(3, 0.5, 13, 15.5, 1.5), OUTLINE), (rect(4, 1.5, 12, 5.5), colour('#f0f0f0')),
            (rect(4, 6.5, 12, 14.5), colour('#f0f0f0')), (union(rect(10, 2.5, 11, 4.5), rect(10, 7.5, 11, 10.5)), RED)]


def air_condition():
    flows = union(segment(4, 9, 3, 14, 1.2), segment(8, 9, 8, 14.5, 1.2), segment(12, 9, 13, 14, 1.2))
    return [(rounded(0.5, 1.5, 15.5, 8, 1.5), OUTLINE), (rect(1.5, 2.5, 14.5, 7), colour('#eef3f7')),
            (rect(2.5, 5.5, 13.5, 6.2), OUTLINE), (flows, colour('#49a8e8'))]


def kitchen():
    steam = union(segment(5.5, 1, 5.5, 4, 1), segment(8, 0.5, 8, 4, 1), segment(10.5, 1, 10.5, 4, 1))
    return [(steam, colour('#9a9a9a')), (rect(1, 6, 15, 7.5), OUTLINE),
            (rounded(3, 7.5, 13, 14.5, 2), OUTLINE), (rounded(4, 8, 12, 13.5, 1.5), colour('#c0c0c0')),
            (union(rect(0.5, 8.5, 3, 9.8), rect(13, 8.5, 15.5, 9.8)), OUTLINE)]


def guests(count):
    # that many guests side by side
    width = 16.0 / count
    layers = []
    for n in range(count):
        cx = width * (n + 0.5)
        r = min(2.4, width * 0.3)
        layers.append((circle(cx, 4.5, r), OUTLINE))
        layers.append((rounded(cx - width * 0.4, 8, cx + width * 0.4, 15.5, min(2.5, width * 0.3)), SHEET))
    return layers


FACILITIES = [double_bed(), two_beds(), extra_bed(), wheelchair(), twin_rooms(), tv(), minibar(), air_condition(),
              kitchen(), guests(1), guests(2), guests(3), guests(4)]

# The person beside a staff room's customer name, one per kind of the member owning the
# shown key slot (kinds 1, 2, 3), one strip of 16 x 16 images.
STAFF_KINDS = [person(colour('#3aa845')), person(colour('#e8b04a')), person(colour('#8a5cc8'))]

PICTURES = {
    'pms.png': (16, 16, letter_p()),
    'staff_key.png': (16, 16, person(colour('#d04040'))),
    'rented.png': (16, 16, person(colour('#4a90d9'))),
    'twin.png': (16, 16, twin_rooms()),
    'switch_on.png': (36, 18, switch_face(True)),
    'switch_off.png': (36, 18, switch_face(False)),
    'glyphs.png': (16 * len(GLYPHS), 16, strip(GLYPHS)),
    'facilities.png': (16 * len(FACILITIES), 16, strip(FACILITIES)),
    'staff_kinds.png': (16 * len(STAFF_KINDS), 16, strip(STAFF_KINDS)),
}

if __name__ == '__main__':
    here = os.path.dirname(os.path.abspath(__file__))
    for name, (w, h, layers) in PICTURES.items():
        write_png(os.path.join(here, name), w, h, layers)
