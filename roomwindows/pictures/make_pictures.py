#!/usr/bin/env python3
"""Draws the room windows' small pictures as PNG files (RGBA, antialiased by 4x4 samples
per pixel), from simple shapes: the marks of the room pickers' items and the two faces of
the output switches. Run it in this folder when a picture is to change; the files are kept
in the repository and built into the windows as Qt resources (:/roomwindows/...)."""
import os
import struct
import zlib

SAMPLES = 4


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def rounded(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


def colour(hex_rgb, alpha=255):
    v = int(hex_rgb.lstrip('#'), 16)
    return ((v >> 16) & 255, (v >> 8) & 255, v & 255, alpha)


def render(width, height, layers):
    pixels = bytearray()
    step = 1.0 / SAMPLES
    for py in range(height):
        pixels.append(0)
        for px in range(width):
            r = g = b = a = 0.0
            for shape, (cr, cg, cb, ca) in layers:
                hits = sum(1 for sy in range(SAMPLES) for sx in range(SAMPLES)
                           if shape(px + (sx + 0.5) * step, py + (sy + 0.5) * step))
                if not hits:
                    continue
                alpha = ca / 255.0 * hits / (SAMPLES * SAMPLES)
                r = cr * alpha + r * (1 - alpha)
                g = cg * alpha + g * (1 - alpha)
                b = cb * alpha + b * (1 - alpha)
                a = alpha + a * (1 - alpha)
            if a > 0:
                pixels += bytes((round(r / a), round(g / a), round(b / a), round(a * 255)))
            else:
                pixels += bytes(4)
    return bytes(pixels)


def write_png(path, width, height, layers):
    raw = render(width, height, layers)

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)

    png = b'\x89PNG\r\n\x1a\n'
    png += chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(raw, 9))
    png += chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)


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


PICTURES = {
    'pms.png': (16, 16, letter_p()),
    'staff_key.png': (16, 16, person(colour('#d04040'))),
    'rented.png': (16, 16, person(colour('#4a90d9'))),
    'twin.png': (16, 16, twin_rooms()),
    'switch_on.png': (36, 18, switch_face(True)),
    'switch_off.png': (36, 18, switch_face(False)),
}

if __name__ == '__main__':
    here = os.path.dirname(os.path.abspath(__file__))
    for name, (w, h, layers) in PICTURES.items():
        write_png(os.path.join(here, name), w, h, layers)
