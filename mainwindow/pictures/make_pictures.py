#!/usr/bin/env python3
"""Draws the main station's small pictures of its status bar and its popups as PNG files
(RGBA, antialiased by 4x4 samples per pixel), from simple shapes. Run it in this folder
when a picture is to change; the files are kept in the repository and built into the
program as Qt resources (status_bar/, popups/)."""
import math
import os
import struct
import zlib

SAMPLES = 4


# --- shapes: functions of a point (x, y) in pixel units, true inside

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


def ring(cx, cy, r_out, r_in, y_max=None, x_min=None):
    def inside(x, y):
        d = (x - cx) ** 2 + (y - cy) ** 2
        if not (r_in * r_in <= d <= r_out * r_out):
            return False
        if y_max is not None and y > y_max:
            return False
        if x_min is not None and x < x_min:
            return False
        return True
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            (xa, ya), (xb, yb) = points[i], points[(i + 1) % n]
            if (ya > y) != (yb > y) and x < (xb - xa) * (y - ya) / (yb - ya) + xa:
                hit = not hit
        return hit
    return inside


def line(xa, ya, xb, yb, width):
    length = math.hypot(xb - xa, yb - ya)
    ux, uy = (xb - xa) / length, (yb - ya) / length

    def inside(x, y):
        t = (x - xa) * ux + (y - ya) * uy
        if t < 0 or t > length:
            return False
        return abs((x - xa) * uy - (y - ya) * ux) <= width / 2
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


# --- drawing

def colour(hex_rgb, alpha=255):
    v = int(hex_rgb.lstrip('#'), 16)
    return ((v >> 16) & 255, (v >> 8) & 255, v & 255, alpha)


def render(width, height, layers):
    """layers: (shape, colour) pairs, painted in order."""
    pixels = bytearray()
    step = 1.0 / SAMPLES
    for py in range(height):
        pixels.append(0)  # PNG filter: none
        for px in range(width):
            r = g = b = a = 0.0
            for shape, (cr, cg, cb, ca) in layers:
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if shape(px + (sx + 0.5) * step, py + (sy + 0.5) * step):
                            hits += 1
                if not hits:
                    continue
                alpha = ca / 255.0 * hits / (SAMPLES * SAMPLES)
                # "over" compositing on premultiplied values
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
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(png)


# --- the pictures

OUTLINE = colour('#303030')


def padlock(body, is_open):
    shackle = ring(10, 8, 5.2, 3.2, y_max=9)
    legs = union(rect(4.8, 7, 6.8, 11), rect(13.2, 3 if is_open else 7, 15.2, 11))
    if is_open:
        # the shackle swung up and to the right: its left leg out of the body
        shackle = ring(13, 6, 5.2, 3.2, y_max=7)
        legs = union(rect(15.2, 5, 18.2, 8), rect(7.8, 5, 9.8, 10))
    keyhole = union(circle(10, 13.3, 1.4), rect(9.4, 13.3, 10.6, 16.2))
    return [
        (union(shackle, legs), colour('#8a8a8a')),
        (rounded(3, 9.5, 17, 18.5, 1.8), OUTLINE),
        (rounded(4, 10.5, 16, 17.5, 1.2), body),
        (keyhole, OUTLINE),
    ]


def person(body):
    return [
        (circle(10, 6.5, 3.6), OUTLINE),
        (circle(10, 6.5, 2.8), body),
        (rounded(3.5, 11, 16.5, 19, 4), OUTLINE),
        (rounded(4.3, 11.8, 15.7, 18.2, 3.4), body),
    ]


def chip_crossed():
    pins = []
    for i in range(4):
        y = 5 + i * 3
        pins += [rect(1.5, y, 4, y + 1.4), rect(16, y, 18.5, y + 1.4)]
    return [
        (union(*pins), colour('#9a9a9a')),
        (rounded(4, 3, 16, 17, 1.5), colour('#2b2b2b')),
        (circle(6.5, 5.5, 0.9), colour('#bdbdbd')),
        (union(line(3, 3, 17, 17, 2.6), line(17, 3, 3, 17, 2.6)), colour('#e02020')),
    ]


def speaker(with_waves):
    layers = [(polygon([(2.5, 7.5), (6, 7.5), (11, 3), (11, 17), (6, 12.5), (2.5, 12.5)]), colour('#333333'))]
    if with_waves:
        layers.append((ring(10.5, 10, 4.6, 3.4, x_min=12.6), colour('#2f7de1')))
        layers.append((ring(10.5, 10, 7.6, 6.4, x_min=13.4), colour('#2f7de1')))
    else:
        layers.append((union(line(12.5, 6.5, 18.5, 13.5, 2.2), line(18.5, 6.5, 12.5, 13.5, 2.2)), colour('#e02020')))
    return layers


def flag_uk():
    blue, red, white = colour('#012169'), colour('#c8102e'), colour('#ffffff')
    return [
        (rect(0, 0, 24, 16), blue),
        (union(line(0, 0, 24, 16, 3.4), line(24, 0, 0, 16, 3.4)), white),
        (union(line(0, 0, 24, 16, 1.2), line(24, 0, 0, 16, 1.2)), red),
        (union(rect(9.5, 0, 14.5, 16), rect(0, 5.5, 24, 10.5)), white),
        (union(rect(10.6, 0, 13.4, 16), rect(0, 6.6, 24, 9.4)), red),
    ]


def flag_gr():
    blue, white = colour('#0d5eaf'), colour('#ffffff')
    stripe = 16 / 9
    layers = [(rect(0, 0, 24, 16), white)]
    for i in range(0, 9, 2):
        layers.append((rect(0, i * stripe, 24, (i + 1) * stripe), blue))
    canton = 5 * stripe
    layers.append((rect(0, 0, canton, canton), blue))
    layers.append((union(rect(canton / 2 - stripe / 2, 0, canton / 2 + stripe / 2, canton),
                         rect(0, 2 * stripe, canton, 3 * stripe)), white))
    return layers


def flag_de():
    return [
        (rect(0, 0, 24, 5.34), colour('#000000')),
        (rect(0, 5.33, 24, 10.67), colour('#dd0000')),
        (rect(0, 10.66, 24, 16), colour('#ffce00')),
    ]


def encoder(kind, state):
    """kind 'usb' or 'hid'; state 'off', 'idle' or 'busy'."""
    body = colour('#8c8c8c') if state == 'off' else colour('#2c5aa0' if kind == 'usb' else '#1f8a84')
    led = {'off': colour('#5a5a5a'), 'idle': colour('#27d34a'), 'busy': colour('#ff9a1a')}[state]
    layers = []
    if state == 'busy':
        # a card in the slot
        layers.append((rect(5, 1.5, 15, 9), OUTLINE))
        layers.append((rect(5.8, 2.3, 14.2, 9), colour('#ffffff')))
        layers.append((rect(6.8, 3.3, 10, 4.5), colour('#d4a017')))
    layers += [
        (rounded(2.5, 6, 17.5, 18, 2), OUTLINE),
        (rounded(3.3, 6.8, 16.7, 17.2, 1.5), body),
        (rect(4.5, 8, 15.5, 9.2), colour('#1a1a1a')),
        (circle(14, 14.5, 1.6), led),
    ]
    if kind == 'usb':
        # the plug: a stub with two contacts at the lower left
        layers.append((rect(4.6, 12.5, 9.6, 16), colour('#d0d0d0')))
        layers.append((union(rect(5.4, 13.4, 6.6, 14.4), rect(7.6, 13.4, 8.8, 14.4)), OUTLINE))
    else:
        # three keys of a keypad at the lower left
        for i in range(3):
            layers.append((rect(4.6 + i * 2.4, 12.8, 6.4 + i * 2.4, 15.6), colour('#e8e8e8')))
    return layers


def terminal():
    return [
        (rounded(1.5, 2.5, 18.5, 14.5, 1.2), OUTLINE),
        (rect(3, 4, 17, 13), colour('#6fb3ff')),
        (polygon([(3, 13), (8, 6), (12, 10), (14, 8), (17, 13)]), colour('#3c86d6')),
        (rect(8.5, 14.5, 11.5, 16.5), OUTLINE),
        (rounded(5, 16.5, 15, 18.5, 0.8), OUTLINE),
    ]


def alarm_clock():
    hands = union(line(12, 13.5, 12, 7.5, 1.8), line(12, 13.5, 16, 13.5, 1.8))
    return [
        (union(line(6.5, 21, 8.5, 18.5, 1.8), line(17.5, 21, 15.5, 18.5, 1.8)), OUTLINE),
        (union(circle(6, 4.5, 3.4), circle(18, 4.5, 3.4)), colour('#d4a017')),
        (circle(12, 13, 8.6), OUTLINE),
        (circle(12, 13, 7.2), colour('#fbf8ee')),
        (hands, OUTLINE),
        (circle(12, 13.5, 1.2), colour('#c82020')),
    ]


def check_mark():
    return [(union(line(2.5, 8.5, 6.5, 12.5, 2.6), line(6, 12.5, 13.5, 3.5, 2.6)), colour('#1c9a2e'))]


def cross():
    return [(union(line(3.5, 3.5, 12.5, 12.5, 2.6), line(12.5, 3.5, 3.5, 12.5, 2.6)), colour('#d32020'))]


PICTURES = [
    # the lock picture of the login state
    ('status_bar/lock_single_user.png', 20, 20, person(colour('#9bb7d4'))),
    ('status_bar/lock_logged_out.png', 20, 20, padlock(colour('#d83a3a'), False)),
    ('status_bar/lock_administrator.png', 20, 20, padlock(colour('#e8b923'), True)),
    ('status_bar/lock_operator.png', 20, 20, padlock(colour('#3cb44b'), True)),
    # no room controllers in this installation
    ('status_bar/controllers_off.png', 20, 20, chip_crossed()),
    # the mute button: a sound is playing / the sounds are muted
    ('status_bar/sound_playing.png', 20, 20, speaker(True)),
    ('status_bar/sound_muted.png', 20, 20, speaker(False)),
    # the language flags
    ('status_bar/flag_english.png', 24, 16, flag_uk()),
    ('status_bar/flag_greek.png', 24, 16, flag_gr()),
    ('status_bar/flag_german.png', 24, 16, flag_de()),
    # the desk card encoders
    ('status_bar/usb_encoder_off.png', 20, 20, encoder('usb', 'off')),
    ('status_bar/usb_encoder_idle.png', 20, 20, encoder('usb', 'idle')),
    ('status_bar/usb_encoder_busy.png', 20, 20, encoder('usb', 'busy')),
    ('status_bar/hid_encoder_off.png', 20, 20, encoder('hid', 'off')),
    ('status_bar/hid_encoder_idle.png', 20, 20, encoder('hid', 'idle')),
    ('status_bar/hid_encoder_busy.png', 20, 20, encoder('hid', 'busy')),
    # the workstations
    ('status_bar/workstations.png', 20, 20, terminal()),
    # the wake-up panel's button
    ('toolbar/wake_up_clock.png', 24, 24, alarm_clock()),
    # the buttons of the small popups
    ('popups/ok.png', 16, 16, check_mark()),
    ('popups/cancel.png', 16, 16, cross()),
]


if __name__ == '__main__':
    for name, w, h, layers in PICTURES:
        write_png(name, w, h, layers)
