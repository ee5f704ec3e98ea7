#!/usr/bin/python3
"""Draws the results panel's picture, a winter forest in deep blue tones, and
writes it as winter_forest.jpg beside this script.

Run it with Debian's Python imaging library (package python3-pil):

    /usr/bin/python3 quiz/picture/make_picture.py

The drawing is seeded, so the same library version writes the same bytes. The
picture is 261 x 196 pixels: a dark forested hillside above, a band of white
frost-covered tree crowns across the middle, dark trunks with snowy branches
below. It is saved as baseline JFIF 1.01 at 96 dots per inch, with the quality
chosen so that the file comes closest to 17140 bytes.
"""

import io
import math
import os
import random

from PIL import Image, ImageDraw, ImageFilter

WIDTH, HEIGHT = 261, 196
TARGET_BYTES = 17140
OUTPUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "winter_forest.jpg")


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def vertical_gradient(image, top, bottom, y0, y1):
    draw = ImageDraw.Draw(image)
    for y in range(y0, y1):
        t = (y - y0) / max(1, y1 - y0 - 1)
        draw.line([(0, y), (WIDTH, y)], fill=mix(top, bottom, t))


def hill_line(x, base, rng_phases):
    # A gently rolling ridge: a few sine waves of different lengths.
    y = base
    for amplitude, length, phase in rng_phases:
        y += amplitude * math.sin(x / length + phase)
    return y


def spruce(draw, x, y_top, height, colour, snow, rng):
    # A narrow conifer of stacked, drooping tiers, widest at the bottom; snow lies
    # in small dabs on the upper side of the tiers.
    draw.line([(x, y_top), (x, y_top + height)], fill=colour, width=1)
    tiers = max(3, int(height / 4))
    half = height * 0.24
    for i in range(tiers):
        ya = y_top + i / tiers * height
        yb = min(y_top + height, ya + height * 1.7 / tiers)
        w = half * (0.2 + 0.8 * (i + 1) / tiers) * rng.uniform(0.8, 1.15)
        draw.polygon([(x, ya), (x - w, yb), (x - w * 0.4, yb - 1), (x + w * 0.4, yb - 1),
                      (x + w, yb)], fill=colour)
        if snow is not None:
            for side in (-1, 1):
                if rng.random() < 0.3:
                    t = rng.uniform(0.25, 0.7)
                    sx, sy = x + side * w * t, ya + (yb - ya) * t - 0.5
                    r = rng.uniform(0.6, 1.3)
                    draw.ellipse([sx - r * 1.6, sy - r, sx + r * 1.6, sy + r], fill=snow)


def draw_hillside(image, rng):
    draw = ImageDraw.Draw(image)
    # Night sky behind the ridge: only a thin strip shows at the top.
    vertical_gradient(image, (34, 54, 108), (70, 96, 156), 0, 30)
    phases = [(4.0, 23.0, rng.uniform(0, 6)), (2.5, 9.0, rng.uniform(0, 6)),
              (6.0, 61.0, rng.uniform(0, 6))]
    # The hillside's body in hazy blue, darkening towards the bottom.
    for x in range(WIDTH):
        ridge = int(hill_line(x, 14, phases))
        for y in range(max(0, ridge), 90):
            t = min(1.0, (y - ridge) / 70.0)
            draw.point((x, y), fill=mix((52, 76, 132), (20, 34, 76), t))
    # Rows of spruces, the far ones small and hazy, the near ones larger and darker.
    for row in range(8):
        depth = row / 7.0
        base = 10 + row * 8
        size = 9 + row * 3.5
        colour_far, colour_near = (36, 56, 110), (6, 12, 36)
        snow = mix((70, 96, 156), (150, 174, 222), depth)
        x = rng.uniform(-4, 4)
        while x < WIDTH + 6:
            h = size * rng.uniform(0.75, 1.3)
            y_top = hill_line(x, base, phases) - h * 0.35 + rng.uniform(-2, 2)
            colour = mix(colour_far, colour_near, depth * rng.uniform(0.85, 1.0))
            spruce(draw, x, y_top, h, colour, snow, rng)
            x += size * rng.uniform(0.35, 0.7)


def frosty_crown(draw, cx, cy, radius, rng):
    # A rounded crown built from many small overlapping puffs: blue shade below,
    # white frost on top.
    for _ in range(int(radius * radius * 0.9)):
        a = rng.uniform(0, 2 * math.pi)
        r = radius * math.sqrt(rng.random())
        px = cx + r * math.cos(a) * 1.15
        py = cy + r * math.sin(a) * 0.8
        light = 0.5 - (py - cy) / (radius * 1.6) + rng.uniform(-0.25, 0.25)
        light = max(0.0, min(1.0, light))
        if light < 0.35:
            colour = mix((62, 90, 150), (118, 146, 198), light / 0.35)
        else:
            colour = mix((150, 176, 222), (244, 248, 255), (light - 0.35) / 0.65)
        p = rng.uniform(0.8, 2.2)
        draw.ellipse([px - p, py - p, px + p, py + p], fill=colour)


def draw_frost_band(image, rng):
    draw = ImageDraw.Draw(image)
    # Shadowed depth between the crowns.
    for y in range(72, 128):
        t = (y - 72) / 55.0
        draw.line([(0, y), (WIDTH, y)], fill=mix((30, 50, 100), (20, 34, 74), t))
    crowns = []
    for layer in range(3):
        cy_base = 84 + layer * 12
        x = rng.uniform(-10, 0)
        while x < WIDTH + 12:
            radius = rng.uniform(8, 14) - layer
            crowns.append((cx := x, cy_base + rng.uniform(-5, 5), radius))
            x = cx + radius * rng.uniform(1.0, 1.6)
    for cx, cy, radius in crowns:
        frosty_crown(draw, cx, cy, radius, rng)


def snowy_branch(draw, x, y, side, length, dark, rng):
    # A branch drooping away from the trunk in three short bends, with snow
    # resting along its upper side.
    points = [(x, y)]
    angle = rng.uniform(0.15, 0.45)
    for _ in range(3):
        angle += rng.uniform(0.05, 0.25)
        step = length / 3
        x += side * step * math.cos(angle)
        y += step * math.sin(angle)
        points.append((x, y))
    draw.line(points, fill=dark, width=1)
    for (xa, ya), (xb, yb) in zip(points, points[1:]):
        if rng.random() < 0.8:
            snow = mix((176, 198, 236), (248, 250, 255), rng.random())
            draw.line([(xa, ya - 1), (xb, yb - 1)], fill=snow, width=1)
            if rng.random() < 0.5:
                r = rng.uniform(0.8, 1.6)
                draw.ellipse([xb - r * 1.5, yb - 1 - r, xb + r * 1.5, yb - 1 + r * 0.6], fill=snow)


def draw_trunks(image, rng):
    draw = ImageDraw.Draw(image)
    # The depth of the forest in deep blue, with snow on the ground lower down.
    for y in range(120, HEIGHT):
        t = (y - 120) / (HEIGHT - 121)
        draw.line([(0, y), (WIDTH, y)], fill=mix((16, 28, 66), (32, 52, 102), t))
    ground = [(0, HEIGHT)]
    for x in range(0, WIDTH + 10, 10):
        ground.append((x, 178 + 6 * math.sin(x / 37.0) + rng.uniform(-2, 2)))
    ground.append((WIDTH, HEIGHT))
    draw.polygon(ground, fill=(112, 140, 196))
    for _ in range(60):
        x, y = rng.uniform(0, WIDTH), rng.uniform(184, HEIGHT)
        r = rng.uniform(2, 5)
        draw.ellipse([x - r * 3, y - r, x + r * 3, y + r],
                     fill=mix((90, 118, 178), (168, 190, 232), rng.random()))
    # Far trunks, thin and hazy, then the near ones, dark with snowy branches.
    for near in (False, True):
        x = rng.uniform(2, 12)
        while x < WIDTH:
            width = rng.uniform(3, 7) if near else rng.uniform(1.5, 2.5)
            top = rng.uniform(112, 124)
            if near:
                dark = mix((6, 10, 26), (20, 30, 58), rng.random())
            else:
                dark = mix((34, 50, 96), (48, 68, 120), rng.random())
            lean = rng.uniform(-2.5, 2.5)
            draw.polygon([(x - width * 0.35, top), (x + width * 0.35, top),
                          (x + width / 2 + lean, HEIGHT), (x - width / 2 + lean, HEIGHT)],
                         fill=dark)
            if near:
                # Frost on the lit side of the bark.
                draw.line([(x - width * 0.35, top), (x - width / 2 + lean, HEIGHT)],
                          fill=mix(dark, (96, 124, 180), 0.55), width=1)
                y = top + rng.uniform(3, 10)
                while y < 172:
                    side = rng.choice((-1, 1))
                    snowy_branch(draw, x + side * width * 0.4, y, side, rng.uniform(6, 15),
                                 dark, rng)
                    y += rng.uniform(7, 16)
            x += rng.uniform(16, 32) if near else rng.uniform(7, 14)


def add_grain(image, rng):
    # A fine grain, as in a photograph taken at dusk.
    pixels = image.load()
    for y in range(HEIGHT):
        for x in range(WIDTH):
            r, g, b = pixels[x, y]
            n = rng.gauss(0, 5)
            pixels[x, y] = (max(0, min(255, int(r + n))), max(0, min(255, int(g + n))),
                            max(0, min(255, int(b + n * 1.2))))


def encode(image, quality):
    out = io.BytesIO()
    image.save(out, "JPEG", quality=quality, dpi=(96, 96), progressive=False, optimize=False,
               subsampling="4:2:0")
    return out.getvalue()


def main():
    rng = random.Random(1994)
    image = Image.new("RGB", (WIDTH, HEIGHT), (10, 18, 46))
    draw_hillside(image, rng)
    draw_frost_band(image, rng)
    draw_trunks(image, rng)
    image = image.filter(ImageFilter.GaussianBlur(0.7))
    add_grain(image, rng)
    best = min((abs(len(encode(image, q)) - TARGET_BYTES), q) for q in range(50, 96))
    data = encode(image, best[1])
    with open(OUTPUT, "wb") as f:
        f.write(data)
    print(f"{OUTPUT}: quality {best[1]}, {len(data)} bytes")


if __name__ == "__main__":
    main()
