"""The tower, the palisade, the turret, the two mines and the battlefield's scenery."""

import math
import random

from parts import Marker, Part, rotate

STONE = (0.66, 0.64, 0.6)
STONE_DARK = (0.5, 0.49, 0.47)
WOOD = (0.5, 0.34, 0.2)
WOOD_DARK = (0.34, 0.22, 0.13)
IRON = (0.2, 0.2, 0.22)


def ring(radius, turn, y=0.0):
    a = 2.0 * math.pi * turn
    return (math.sin(a) * radius, y, math.cos(a) * radius)


def tower():
    """A round stone keep of radius 3 with its deck at 3.2 m, battlements, and a door on the
    camera's side. Soldiers stand on the deck."""
    t = Part("Tower", seed=51)
    rnd = random.Random(5)
    t.cylinder((0, 0.25, 0), 2.85, 0.5, STONE_DARK, segments=14)  # plinth
    courses = 5
    for i in range(courses):  # courses of stone, each turned half a block on the last
        h = 2.5 / courses
        y = 0.5 + h * (i + 0.5)
        segments = 14
        base = len(t.faces)
        t.cylinder((0, y, 0), 2.55, h + 0.002, STONE, segments=segments, rot=(0, (i % 2) * 360.0 / segments / 2, 0),
                   cap=False, jitter=0.0)
        for j in range(base, len(t.faces)):
            k = 0.86 + rnd.random() * 0.2
            verts, colour, material, middle = t.faces[j]
            t.faces[j] = (verts, tuple(c * k for c in STONE), material, middle)
    t.cylinder((0, 3.05, 0), 3.0, 0.3, STONE_DARK, segments=14, top_radius=3.05)  # corbelled lip
    t.cylinder((0, 2.85, 0), 2.6, 0.1, STONE_DARK, segments=14, top_radius=3.0)
    t.cylinder((0, 3.22, 0), 2.92, 0.06, (0.45, 0.32, 0.2), segments=14, top=(0.52, 0.38, 0.24))  # the deck
    for i in range(14):  # merlons
        turn = i / 14.0
        t.box(ring(2.82, turn, 3.55), (0.7, 0.6, 0.36), STONE, rot=(0, 360.0 * turn, 0), top=(0.72, 0.7, 0.66))
    # The door, arched, with iron bands, at the foot of the side the battle's camera first looks at
    # (+X: the camera starts a quarter turn round from -Z). Built facing -Z, then turned there.
    def door(centre, size, colour, rot=(0, 0, 0), **kw):
        turned = rotate(centre, (0, -90, 0))
        if len(size) == 3:
            t.box(turned, size, colour, rot=(rot[0], rot[1] - 90, rot[2]), **kw)
        else:
            t.cylinder(turned, size[0], size[1], colour, segments=8, rot=(rot[0], rot[1] - 90, rot[2]), **kw)
    door((0, 1.15, -2.56), (1.3, 1.7, 0.2), STONE_DARK)
    door((0, 1.05, -2.62), (1.0, 1.5, 0.12), WOOD_DARK)
    door((0, 1.8, -2.62), (0.5, 0.12), WOOD_DARK, rot=(90, 0, 0))
    for y in (0.6, 1.3):
        door((0, y, -2.69), (1.02, 0.08, 0.03), IRON, jitter=0)
    door((0.3, 1.05, -2.7), (0.08, 0.08, 0.04), (0.8, 0.7, 0.3), jitter=0)
    door((0, 0.4, -3.0), (1.4, 0.1, 0.8), STONE_DARK)  # a step
    for turn in (0.12, 0.45, 0.7, 0.95):  # arrow slits
        p = ring(2.56, turn, 2.1)
        t.box(p, (0.16, 0.55, 0.1), (0.1, 0.09, 0.08), rot=(0, 360.0 * turn, 0), jitter=0)
    for turn in (0.16, 0.34):  # banners either side of the door
        p = ring(2.6, turn, 2.3)
        t.box(p, (0.6, 1.0, 0.04), (0.7, 0.12, 0.1), rot=(0, 360.0 * turn, 0), taper=(1.0, 1.0))
        t.box((p[0], p[1] - 0.1, p[2]), (0.2, 0.2, 0.06), (0.95, 0.8, 0.3), rot=(0, 360.0 * turn, 0), jitter=0)
    return [t]


def palisade():
    """One section of the barrier, 4.3 m along X, sharpened logs lashed to a rail on the inner side
    (-Z faces the tower)."""
    p = Part("Palisade", seed=61)
    rnd = random.Random(6)
    logs = 9
    width = 4.3
    for i in range(logs):
        x = -width / 2 + width * (i + 0.5) / logs
        h = 1.15 + rnd.uniform(-0.12, 0.12)
        r = 0.23 + rnd.uniform(-0.02, 0.02)
        lean = rnd.uniform(-4, 4)
        colour = tuple(c * rnd.uniform(0.85, 1.1) for c in WOOD)
        p.cylinder((x, h / 2, 0), r, h, colour, segments=6, rot=(lean, 0, 0), jitter=0.02)
        p.cylinder((x, h + 0.15, lean * 0.01), r, 0.3, (0.78, 0.64, 0.45), segments=6, top_radius=0.0,
                   rot=(lean, 0, 0), cap=False, jitter=0.02)
    for y in (0.35, 0.85):
        p.box((0, y, -0.25), (width, 0.14, 0.12), WOOD_DARK)
    for x in (-1.4, 0.0, 1.4):
        p.box((x, 0.85, 0.0), (0.08, 0.1, 0.5), (0.75, 0.68, 0.5), jitter=0)  # lashings
    return [p]


def turret():
    stand = Part("Stand", seed=71)
    stand.cylinder((0, 0.1, 0), 0.55, 0.2, (0.3, 0.3, 0.28), segments=8)
    stand.cylinder((0, 0.55, 0), 0.22, 0.8, (0.38, 0.4, 0.42), segments=8)
    for i in range(3):
        stand.box(ring(0.35, i / 3.0, 0.28), (0.12, 0.3, 0.5), (0.3, 0.32, 0.34), rot=(0, 120.0 * i, 0))
    head = Part("Head", at=(0, 1.2, 0), seed=72)
    head.box((0, 0, 0), (0.7, 0.5, 0.8), (0.5, 0.54, 0.46), top=(0.58, 0.62, 0.52))
    head.box((0, 0.0, -0.42), (0.5, 0.36, 0.1), (0.35, 0.38, 0.32))
    for x in (-0.12, 0.12):
        head.cylinder((x, 0.02, 0.55), 0.07, 0.5, (0.16, 0.16, 0.18), segments=6, rot=(90, 0, 0))
    head.box((0, 0.3, -0.1), (0.12, 0.12, 0.3), (0.2, 0.22, 0.24))
    head.box((0.36, 0.0, 0.0), (0.04, 0.2, 0.3), (0.9, 0.7, 0.2), jitter=0)  # a warning stripe
    head.box((-0.36, 0.0, 0.0), (0.04, 0.2, 0.3), (0.9, 0.7, 0.2), jitter=0)
    return [stand, head, Marker("Muzzle", (0.0, 0.02, 0.8), head)]


def mine(frost):
    m = Part("Mine", seed=81 if frost else 82)
    shell = (0.55, 0.62, 0.68) if frost else (0.34, 0.36, 0.3)
    light = (0.4, 0.85, 1.0) if frost else (0.95, 0.15, 0.1)
    m.cylinder((0, 0.06, 0), 0.36, 0.12, shell, segments=10, top_radius=0.3, top=shell)
    m.cylinder((0, 0.15, 0), 0.16, 0.06, (0.2, 0.2, 0.22), segments=8)
    m.sphere((0, 0.2, 0), 0.08, light, segments=6, rings=4)
    for i in range(4 if frost else 6):
        turn = i / (4.0 if frost else 6.0)
        if frost:  # ice crystals
            m.cylinder(ring(0.3, turn, 0.18), 0.05, 0.22, (0.75, 0.92, 1.0), segments=4, top_radius=0.0,
                       rot=(0, 0, 0), jitter=0)
        else:  # prongs
            m.box(ring(0.22, turn, 0.14), (0.05, 0.06, 0.05), (0.8, 0.7, 0.2), rot=(0, 360 * turn, 0), jitter=0)
    return [m]


# --- scenery ---------------------------------------------------------------------------------------

def pine():
    p = Part("Pine", seed=91)
    p.cylinder((0, 0.6, 0), 0.18, 1.2, (0.4, 0.28, 0.16), segments=6)
    for i, (y, r) in enumerate(((1.5, 1.3), (2.4, 1.0), (3.2, 0.7))):
        p.cylinder((0, y, 0), r, 1.3 - 0.15 * i, (0.2, 0.42 + 0.04 * i, 0.24), segments=7, top_radius=0.05)
    return [p]


def oak():
    p = Part("Oak", seed=92)
    p.cylinder((0, 0.9, 0), 0.24, 1.8, (0.42, 0.3, 0.18), segments=6, top_radius=0.18)
    p.sphere((0, 2.5, 0), 1.3, (0.36, 0.56, 0.24), segments=8, rings=5, scale=(1.0, 0.8, 1.0))
    p.sphere((0.7, 2.1, 0.3), 0.8, (0.32, 0.5, 0.22), segments=7, rings=4)
    p.sphere((-0.6, 2.2, -0.4), 0.8, (0.4, 0.6, 0.26), segments=7, rings=4)
    return [p]


def dead_tree():
    p = Part("DeadTree", seed=93)
    bark = (0.3, 0.26, 0.22)
    p.cylinder((0, 1.2, 0), 0.2, 2.4, bark, segments=6, top_radius=0.08)
    p.cylinder((0.45, 1.8, 0), 0.07, 1.1, bark, segments=5, top_radius=0.02, rot=(0, 0, -50))
    p.cylinder((-0.35, 2.1, 0.1), 0.06, 0.9, bark, segments=5, top_radius=0.02, rot=(20, 0, 45))
    return [p]


def rock():
    p = Part("Rock", seed=94)
    p.sphere((0, 0.35, 0), 0.8, (0.55, 0.54, 0.52), segments=6, rings=4, scale=(1.2, 0.6, 0.9), jitter=0.12)
    p.sphere((0.6, 0.2, 0.3), 0.45, (0.5, 0.5, 0.48), segments=5, rings=3, jitter=0.12)
    return [p]


def bush():
    p = Part("Bush", seed=95)
    for x, z, r in ((0, 0, 0.6), (0.5, 0.2, 0.45), (-0.45, 0.1, 0.45)):
        p.sphere((x, r * 0.7, z), r, (0.3, 0.5, 0.22), segments=6, rings=4, jitter=0.08)
    return [p]


def fence():
    p = Part("Fence", seed=96)
    for x in (-1.5, 0.0, 1.5):
        p.box((x, 0.5, 0), (0.14, 1.0, 0.14), (0.5, 0.38, 0.24))
    for y in (0.35, 0.75):
        p.box((0, y, 0), (3.2, 0.1, 0.06), (0.58, 0.44, 0.28), rot=(0, 0, 3 if y < 0.5 else -2))
    return [p]


def ruin():
    p = Part("Ruin", seed=97)
    stone = (0.6, 0.57, 0.52)
    p.box((0, 0.9, 0), (3.0, 1.8, 0.5), stone, taper=(1.0, 1.0))
    p.box((-1.1, 2.2, 0), (0.8, 0.8, 0.5), stone)
    p.box((0.3, 0.7, 0.05), (0.7, 1.2, 0.56), (0.2, 0.18, 0.16))  # a broken doorway
    for x, z in ((1.8, 0.6), (-1.9, -0.4), (0.9, -0.8)):
        p.box((x, 0.2, z), (0.5, 0.4, 0.4), stone, rot=(0, 30 * x, 10))
    return [p]


def cactus():
    p = Part("Cactus", seed=98)
    green = (0.35, 0.55, 0.3)
    p.cylinder((0, 1.1, 0), 0.25, 2.2, green, segments=7, top_radius=0.2)
    p.cylinder((0.45, 1.2, 0), 0.15, 0.5, green, segments=6, rot=(0, 0, 90))
    p.cylinder((0.62, 1.6, 0), 0.14, 0.8, green, segments=6, top_radius=0.1)
    p.cylinder((-0.4, 1.0, 0), 0.13, 0.8, green, segments=6, top_radius=0.1, rot=(0, 0, 20))
    return [p]


def crystal():
    p = Part("Crystal", seed=99)
    for x, z, h, lean in ((0, 0, 1.6, 0), (0.4, 0.2, 1.0, -20), (-0.35, -0.1, 1.1, 25)):
        p.cylinder((x, h / 2, z), 0.22, h, (0.6, 0.8, 0.95), segments=5, top_radius=0.0, rot=(0, 0, lean), jitter=0.1)
    return [p]


def grave():
    p = Part("Grave", seed=100)
    p.box((0, 0.5, 0), (0.6, 1.0, 0.16), (0.55, 0.55, 0.56), taper=(0.9, 1.0))
    p.box((0, 0.05, 0.5), (0.7, 0.1, 1.1), (0.35, 0.28, 0.2))
    return [p]


def hills(kind):
    """A ring of distant silhouettes, radius 58 (inside the fog's far end), for the horizon: rolling hills, mountains with snow
    or dunes. White where the zone's tint colours it, so one mesh serves every zone."""
    p = Part("Horizon", seed=101)
    rnd = random.Random({"hills": 1, "mountains": 2, "dunes": 3, "city": 4}[kind])
    count = {"hills": 20, "mountains": 16, "dunes": 14, "city": 40}[kind]
    for i in range(count):
        turn = (i + rnd.uniform(-0.3, 0.3)) / count
        centre = ring(58.0 + rnd.uniform(-4, 4), turn)
        if kind == "mountains":
            h = rnd.uniform(12, 24)
            p.cylinder((centre[0], h / 2 - 2, centre[2]), rnd.uniform(10, 16), h, (0.8, 0.82, 0.86), segments=5,
                       top_radius=0.0, rot=(0, rnd.uniform(0, 90), 0), jitter=0.06)
            p.cylinder((centre[0], h - 2 - h * 0.12, centre[2]), 2.6, h * 0.25, (1.0, 1.0, 1.0), segments=5,
                       top_radius=0.0, jitter=0)
        elif kind == "city":
            h = rnd.uniform(6, 18)
            p.box((centre[0], h / 2 - 1, centre[2]), (rnd.uniform(5, 9), h, 6), (0.7, 0.7, 0.74), rot=(0, 360 * turn, 0),
                  jitter=0.08)
        else:
            r = rnd.uniform(10, 18)
            flat = 0.35 if kind == "hills" else 0.22
            p.sphere((centre[0], 0, centre[2]), r, (0.85, 0.88, 0.85), segments=7, rings=4, scale=(1.3, flat * 2, 1.0),
                     rot=(0, 360 * turn, 0), jitter=0.06)
    return [p]


SCENERY = {
    "pine": pine, "oak": oak, "dead-tree": dead_tree, "rock": rock, "bush": bush, "fence": fence, "ruin": ruin,
    "cactus": cactus, "crystal": crystal, "grave": grave,
}
