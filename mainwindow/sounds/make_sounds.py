#!/usr/bin/env python3
"""Writes the seven alarm sounds of the main station as small WAV clips (16 kHz, 16-bit
mono PCM) made of plain tones. Run it in this folder when a tone is to change; the clips
are kept in the repository and built into the program as Qt resources."""
import math
import struct
import wave

RATE = 16000


def tone(freq, seconds, volume=0.6, decay=0.0):
    count = int(RATE * seconds)
    out = []
    for i in range(count):
        t = i / RATE
        envelope = math.exp(-decay * t) if decay else 1.0
        # short fade in and out: no clicks at the joins
        edge = min(1.0, i / 80, (count - 1 - i) / 80)
        out.append(volume * envelope * edge * math.sin(2 * math.pi * freq * t))
    return out


def sweep(f0, f1, seconds, volume=0.6):
    count = int(RATE * seconds)
    out, phase = [], 0.0
    for i in range(count):
        f = f0 + (f1 - f0) * i / count
        phase += 2 * math.pi * f / RATE
        edge = min(1.0, i / 80, (count - 1 - i) / 80)
        out.append(volume * edge * math.sin(phase))
    return out


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def write(name, samples):
    with wave.open(name, "wb") as clip:
        clip.setnchannels(1)
        clip.setsampwidth(2)
        clip.setframerate(RATE)
        clip.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767)) for s in samples))


write("balcony.wav", tone(880, 0.25) + tone(660, 0.25))
write("bath.wav", tone(1000, 0.15) + silence(0.1) + tone(1000, 0.15) + silence(0.3))
write("radar.wav", sweep(600, 1200, 0.4) + silence(0.1))
write("fire.wav", (tone(1400, 0.1) + tone(1000, 0.1)) * 3)
write("wakeup.wav", tone(523, 0.2) + tone(659, 0.2) + tone(784, 0.3) + silence(0.3))
write("beep.wav", tone(1000, 0.15))
write("xylophone.wav", sum((tone(f, 0.22, 0.7, 9.0) for f in (523, 659, 784, 1047)), []))
