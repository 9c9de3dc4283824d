"""The figures: soldiers by level, the commander, the zombies and their two bosses.

Every figure is rigid parts on the game's rig (the game's figure clips turn them about these
pivots): Body (torso and head) above the hips, LeftArm and RightArm hanging from the shoulders,
LeftLeg and RightLeg from the hips. The figure stands on the origin facing +Z, about 1.8 m tall.
A soldier's weapon is a part of its own, Gun, held in the right hand with its barrel along the
arm (forward when the arm is raised to shoot), and a Muzzle marker at the barrel's end.
"""

import math

from parts import PAINT, TINT, Marker, Part

HIPS_Y = 0.9
BODY_Y = 1.2
SHOULDER_Y = 1.6

DARK = (0.08, 0.08, 0.09)
METAL = (0.22, 0.23, 0.26)
STEEL = (0.5, 0.52, 0.56)
WOOD = (0.45, 0.3, 0.17)
GOLD = (0.95, 0.75, 0.2)
WHITE = (0.92, 0.92, 0.88)
SKIN = (0.93, 0.74, 0.58)


def shade(colour, k):
    return tuple(min(1.0, c * k) for c in colour)


# --- heads and hats ------------------------------------------------------------------------------

def head(body, skin, width=0.3, y=0.62, eyes=DARK, material=PAINT, hair=None, jaw=0.0):
    body.box((0.0, y - 0.2, 0.0), (0.12, 0.1, 0.12), skin, material=material)  # neck
    body.box((0.0, y, 0.0), (width, 0.32, 0.3), skin, material=material, taper=(0.92, 0.92))
    for side in (-1, 1):
        body.box((side * 0.07, y + 0.03, 0.151), (0.06, 0.05, 0.02), eyes, jitter=0)
    body.box((0.0, y - 0.03, 0.16), (0.05, 0.07, 0.04), shade(skin, 0.9), material=material)  # nose
    if jaw:
        body.box((0.0, y - 0.19 - jaw / 2, 0.05), (width * 0.8, 0.08 + jaw, 0.2), shade(skin, 0.8), material=material)
    if hair:
        body.box((0.0, y + 0.15, -0.02), (width + 0.02, 0.06, 0.31), hair)
        body.box((0.0, y + 0.04, -0.15), (width + 0.02, 0.2, 0.04), hair)


def hat(body, style, colour, accent, y=0.62):
    top = y + 0.16
    if style == "cap":  # a peaked uniform cap
        body.cylinder((0.0, top + 0.04, 0.0), 0.19, 0.1, colour, segments=8, top_radius=0.21)
        body.box((0.0, top - 0.01, 0.17), (0.3, 0.03, 0.14), DARK)
        body.box((0.0, top + 0.05, 0.19), (0.06, 0.05, 0.02), accent, jitter=0)
    elif style == "officer":  # a tall cap with a wide crown and a gold badge
        body.cylinder((0.0, top + 0.03, 0.0), 0.17, 0.08, accent, segments=8)
        body.cylinder((0.0, top + 0.11, 0.01), 0.17, 0.08, colour, segments=8, top_radius=0.25)
        body.box((0.0, top - 0.01, 0.18), (0.32, 0.03, 0.16), DARK)
        body.box((0.0, top + 0.1, 0.235), (0.08, 0.07, 0.03), GOLD, jitter=0)
    elif style == "flatcap":
        body.box((0.0, top + 0.02, 0.02), (0.33, 0.07, 0.34), colour, taper=(0.9, 0.9))
        body.box((0.0, top, 0.19), (0.26, 0.03, 0.1), shade(colour, 0.8))
    elif style == "fedora":
        body.cylinder((0.0, top + 0.01, 0.0), 0.3, 0.03, colour, segments=10)
        body.cylinder((0.0, top + 0.05, 0.0), 0.18, 0.06, accent, segments=8)
        body.cylinder((0.0, top + 0.12, 0.0), 0.18, 0.09, colour, segments=8, top_radius=0.15)
    elif style == "tophat":
        body.cylinder((0.0, top + 0.01, 0.0), 0.3, 0.03, colour, segments=10)
        body.cylinder((0.0, top + 0.06, 0.0), 0.17, 0.07, accent, segments=8)
        body.cylinder((0.0, top + 0.22, 0.0), 0.17, 0.26, colour, segments=8, top_radius=0.18)
    elif style == "hood":  # a sniper's ghillie hood, ragged
        body.box((0.0, y + 0.05, -0.02), (0.38, 0.42, 0.38), colour, taper=(0.8, 0.8))
        for i, x in enumerate((-0.15, -0.05, 0.06, 0.16)):
            body.box((x, y - 0.2 - 0.03 * (i % 2), -0.12), (0.08, 0.14, 0.1), shade(colour, 0.8 + 0.1 * i))
        body.box((0.0, y + 0.06, 0.16), (0.24, 0.05, 0.04), shade(colour, 0.7))
    elif style == "helmet":
        body.sphere((0.0, top - 0.02, 0.0), 0.21, colour, segments=8, rings=4, scale=(1.0, 0.7, 1.05))
        body.box((0.0, top - 0.08, 0.0), (0.44, 0.03, 0.46), shade(colour, 0.85))
    elif style == "goggles":  # a helmet with goggles pushed up
        body.sphere((0.0, top - 0.02, 0.0), 0.21, colour, segments=8, rings=4, scale=(1.0, 0.7, 1.05))
        body.box((0.0, top - 0.08, 0.0), (0.44, 0.03, 0.46), shade(colour, 0.85))
        for side in (-1, 1):
            body.cylinder((side * 0.07, top + 0.0, 0.2), 0.05, 0.04, accent, segments=6, rot=(90, 0, 0))
    elif style == "horned":
        body.sphere((0.0, top - 0.02, 0.0), 0.22, colour, segments=8, rings=4, scale=(1.0, 0.75, 1.05))
        for side in (-1, 1):
            body.cylinder((side * 0.25, top + 0.08, 0.0), 0.05, 0.26, accent, segments=6, top_radius=0.0,
                          rot=(0, 0, -side * 50))
    elif style == "beret":
        body.cylinder((0.03, top + 0.02, 0.0), 0.19, 0.06, colour, segments=10, top_radius=0.21, rot=(0, 0, -12))
        body.box((0.1, top + 0.02, 0.14), (0.05, 0.05, 0.03), accent, jitter=0)
    elif style == "beanie":
        body.sphere((0.0, top - 0.03, 0.0), 0.19, colour, segments=8, rings=4, scale=(1.0, 0.8, 1.0))
        body.box((0.0, top - 0.06, 0.0), (0.34, 0.06, 0.34), shade(colour, 0.8))
    elif style == "headband":
        body.box((0.0, y + 0.09, 0.0), (0.32, 0.05, 0.32), colour)
        body.box((0.0, y + 0.07, -0.19), (0.05, 0.12, 0.06), colour)
    elif style == "crown-cap":  # the general's: a peaked cap heavy with gold
        body.cylinder((0.0, top + 0.03, 0.0), 0.17, 0.08, GOLD, segments=8)
        body.cylinder((0.0, top + 0.12, 0.01), 0.17, 0.09, colour, segments=8, top_radius=0.27)
        body.box((0.0, top - 0.01, 0.19), (0.34, 0.03, 0.17), DARK)
        body.box((0.0, top - 0.0, 0.27), (0.3, 0.03, 0.03), GOLD, jitter=0)
        body.box((0.0, top + 0.12, 0.25), (0.1, 0.09, 0.03), GOLD, jitter=0)


# --- weapons (barrel along -Y, the top along +Z, the grip toward -Z) -----------------------------

def gun(style, hand):
    g = Part("Gun", at=hand, seed=7)
    if style == "pistol":
        g.box((0, -0.08, 0.02), (0.06, 0.24, 0.08), METAL)
        g.box((0, 0.0, -0.06), (0.05, 0.07, 0.12), DARK)
        length = 0.2
    elif style == "revolver":
        g.box((0, -0.12, 0.02), (0.05, 0.24, 0.05), STEEL)
        g.cylinder((0, -0.02, 0.01), 0.05, 0.07, STEEL, segments=6)
        g.box((0, 0.04, -0.06), (0.05, 0.07, 0.12), WOOD)
        length = 0.24
    elif style == "golden":
        g.box((0, -0.1, 0.02), (0.07, 0.28, 0.09), GOLD)
        g.box((0, 0.0, -0.07), (0.06, 0.08, 0.13), DARK)
        length = 0.24
    elif style == "tommy":
        g.box((0, -0.16, 0.0), (0.07, 0.4, 0.09), METAL)
        g.cylinder((0, -0.48, 0.0), 0.025, 0.3, DARK, segments=6)
        g.cylinder((0, -0.1, -0.09), 0.1, 0.05, DARK, segments=8, rot=(0, 0, 90))
        g.box((0, 0.14, -0.02), (0.06, 0.24, 0.1), WOOD)
        g.box((0, -0.3, -0.06), (0.05, 0.06, 0.1), WOOD)
        length = 0.63
    elif style == "sniper":
        g.box((0, -0.1, 0.0), (0.07, 0.5, 0.09), (0.3, 0.35, 0.22))
        g.cylinder((0, -0.65, 0.0), 0.02, 0.6, DARK, segments=6)
        g.cylinder((0, -0.15, 0.1), 0.04, 0.32, DARK, segments=6)
        g.box((0, 0.25, -0.02), (0.06, 0.2, 0.13), (0.3, 0.35, 0.22))
        g.box((0, -0.12, -0.08), (0.04, 0.1, 0.08), DARK)
        length = 0.95
    elif style == "elite-sniper":
        g.box((0, -0.1, 0.0), (0.08, 0.55, 0.1), (0.85, 0.85, 0.88))
        g.cylinder((0, -0.7, 0.0), 0.025, 0.7, DARK, segments=6)
        g.cylinder((0, -0.15, 0.12), 0.055, 0.38, (0.1, 0.5, 0.5), segments=6)
        g.box((0, 0.27, -0.02), (0.07, 0.22, 0.14), DARK)
        length = 1.05
    elif style == "rifle":
        g.box((0, -0.12, 0.0), (0.07, 0.46, 0.1), DARK)
        g.cylinder((0, -0.5, 0.0), 0.025, 0.3, DARK, segments=6)
        g.box((0, -0.16, -0.1), (0.05, 0.08, 0.16), METAL, rot=(-15, 0, 0))
        g.box((0, 0.2, -0.02), (0.06, 0.2, 0.12), (0.35, 0.3, 0.2))
        g.box((0, -0.05, 0.08), (0.03, 0.18, 0.04), METAL)
        length = 0.65
    elif style == "shotgun":
        for x in (-0.025, 0.025):
            g.cylinder((x, -0.35, 0.02), 0.03, 0.6, METAL, segments=6)
        g.box((0, -0.3, -0.04), (0.08, 0.16, 0.06), WOOD)
        g.box((0, 0.12, -0.03), (0.07, 0.3, 0.12), WOOD)
        length = 0.65
    elif style == "double-gold":
        for x in (-0.03, 0.03):
            g.cylinder((x, -0.38, 0.02), 0.035, 0.66, GOLD, segments=6)
        g.box((0, -0.3, -0.05), (0.1, 0.18, 0.07), DARK)
        g.box((0, 0.12, -0.03), (0.08, 0.32, 0.13), (0.45, 0.1, 0.08))
        length = 0.72
    elif style == "minigun":
        for i in range(6):
            a = i * math.pi / 3
            g.cylinder((math.sin(a) * 0.05, -0.4, math.cos(a) * 0.05), 0.018, 0.6, STEEL, segments=5)
        g.box((0, -0.05, 0.0), (0.16, 0.22, 0.16), (0.35, 0.1, 0.4))
        g.box((0, 0.0, -0.14), (0.06, 0.08, 0.14), DARK)
        g.box((0.12, -0.05, 0.0), (0.1, 0.14, 0.12), GOLD)
        length = 0.7
    elif style == "bazooka":
        g.cylinder((0, -0.2, 0.12), 0.1, 1.1, (0.3, 0.35, 0.2), segments=8)
        g.cylinder((0, -0.78, 0.12), 0.12, 0.08, DARK, segments=8)
        g.cylinder((0, -0.86, 0.12), 0.05, 0.12, (0.7, 0.2, 0.1), segments=6, top_radius=0.0, rot=(180, 0, 0))
        g.box((0, 0.0, -0.02), (0.05, 0.07, 0.12), DARK)
        g.box((0, -0.2, 0.25), (0.04, 0.12, 0.06), DARK)
        length = 0.92
    elif style == "launcher":
        g.box((0, -0.2, 0.15), (0.32, 0.8, 0.28), (0.25, 0.3, 0.45))
        for x in (-0.08, 0.08):
            for z in (0.08, 0.22):
                g.cylinder((x, -0.62, z), 0.05, 0.06, DARK, segments=6)
                g.cylinder((x, -0.66, z), 0.04, 0.08, (0.9, 0.3, 0.15), segments=6, top_radius=0.0,
                           rot=(180, 0, 0))
        g.box((0, 0.0, -0.02), (0.05, 0.07, 0.12), DARK)
        length = 0.68
    elif style == "gold-launcher":
        g.cylinder((0, -0.2, 0.13), 0.12, 1.15, GOLD, segments=8)
        g.cylinder((0, -0.8, 0.13), 0.14, 0.1, (0.6, 0.1, 0.1), segments=8)
        g.cylinder((0, -0.9, 0.13), 0.07, 0.16, (0.9, 0.15, 0.1), segments=6, top_radius=0.0, rot=(180, 0, 0))
        g.cylinder((0, 0.35, 0.13), 0.14, 0.1, (0.6, 0.1, 0.1), segments=8)
        g.box((0, 0.0, -0.02), (0.05, 0.07, 0.12), DARK)
        length = 0.98
    else:
        raise ValueError(style)
    return g, Marker("Muzzle", (0.0, -length, 0.02), g)


# --- bodies ----------------------------------------------------------------------------------------

def humanoid(look, seed=3):
    """Body, arms and legs of a soldier or the commander from `look` (a dict of colours and styles)."""
    width = look.get("width", 0.5)
    shoulders = width / 2 + 0.09
    body = Part("Body", at=(0.0, BODY_Y, 0.0), seed=seed)
    shirt, pants, skin = look["shirt"], look["pants"], look.get("skin", SKIN)
    body.box((0.0, 0.12, 0.0), (width, 0.62, 0.3), shirt, taper=(1.08, 1.05))
    body.box((0.0, -0.22, 0.0), (width * 0.96, 0.1, 0.31), look.get("belt", DARK))  # belt
    body.box((0.0, -0.22, 0.16), (0.08, 0.07, 0.02), GOLD, jitter=0)  # buckle
    for extra in look.get("extras", ()):
        EXTRAS[extra](body, look, width)
    head(body, skin, hair=look.get("hair"))
    hat(body, look["hat"], look["hatColour"], look.get("accent", GOLD))

    # The limbs' colours are in materials of their own (Sleeve, Cuff, Glove, Pants, Shins, Boots):
    # the limbs of every soldier and of the commander are then one mesh, drawn together.
    parts = [body]
    for side, name in ((-1, "LeftArm"), (1, "RightArm")):
        arm = Part(name, at=(side * shoulders, SHOULDER_Y, 0.0), seed=seed + side)
        sleeve = look.get("sleeve", shirt)
        arm.box((0.0, 0.0, 0.0), (0.2, 0.16, 0.22), sleeve, material="Sleeve")  # shoulder
        arm.limb((0.0, -0.02, 0.0), 0.32, 0.16, sleeve, taper=0.9, material="Sleeve")
        arm.limb((0.0, -0.32, 0.0), 0.24, 0.14, look.get("cuff", sleeve), taper=0.9, material="Cuff")
        arm.box((0.0, -0.6, 0.0), (0.12, 0.1, 0.12), look.get("gloves", skin), material="Glove")
        parts.append(arm)
    for side, name in ((-1, "LeftLeg"), (1, "RightLeg")):
        leg = Part(name, at=(side * 0.13, HIPS_Y, 0.0), seed=seed + 5 + side)
        leg.limb((0.0, 0.0, 0.0), 0.46, 0.2, pants, taper=0.88, material="Pants")
        leg.limb((0.0, -0.44, 0.0), 0.34, 0.17, look.get("shins", pants), taper=0.9, material="Shins")
        leg.box((0.0, -0.84, 0.04), (0.17, 0.12, 0.28), look.get("boots", DARK), material="Boots")
        parts.append(leg)
    return parts


def _backpack(body, look, width):
    body.box((0.0, 0.18, -0.22), (0.36, 0.42, 0.16), shade(look["shirt"], 0.75))
    body.box((0.0, 0.42, -0.22), (0.38, 0.1, 0.18), shade(look["shirt"], 0.6))


def _vest(body, look, width):
    body.box((0.0, 0.14, 0.0), (width + 0.04, 0.44, 0.34), look.get("vest", (0.3, 0.32, 0.22)))
    for x in (-0.12, 0.0, 0.12):
        body.box((x, 0.05, 0.18), (0.09, 0.12, 0.04), shade(look.get("vest", (0.3, 0.32, 0.22)), 0.8))


def _shirt_front(body, look, width):  # a white shirt and a tie under a suit's jacket
    body.box((0.0, 0.28, 0.151), (0.14, 0.3, 0.01), WHITE, jitter=0, taper=(1.4, 1.0))
    body.box((0.0, 0.22, 0.16), (0.05, 0.24, 0.01), look.get("tie", (0.75, 0.1, 0.1)), jitter=0)


def _apron(body, look, width):
    body.box((0.0, -0.05, 0.16), (width * 0.85, 0.7, 0.02), WHITE)
    for x, y in ((-0.1, 0.0), (0.08, -0.2), (0.12, 0.12)):
        body.box((x, y, 0.175), (0.07, 0.06, 0.01), (0.6, 0.05, 0.05), jitter=0)


def _ammo(body, look, width):  # a bandolier across the chest
    body.box((0.0, 0.16, 0.0), (0.1, 0.78, 0.34), (0.4, 0.28, 0.12), rot=(0, 0, 40))
    for t in (-0.2, -0.07, 0.06, 0.19):
        body.box((t * 0.77, 0.16 + t * 0.64, 0.175), (0.05, 0.05, 0.02), GOLD, jitter=0)


def _cape(body, look, width):
    body.box((0.0, -0.05, -0.18), (width + 0.1, 0.85, 0.04), look.get("capeColour", (0.6, 0.08, 0.08)), taper=(0.8, 1.0))


def _epaulettes(body, look, width):
    for side in (-1, 1):
        body.box((side * (width / 2 + 0.02), 0.43, 0.0), (0.16, 0.04, 0.2), GOLD, jitter=0)


def _medals(body, look, width):
    for i, colour in enumerate(((0.8, 0.1, 0.1), (0.15, 0.3, 0.8), GOLD)):
        body.box((-0.14 + 0.06 * i, 0.28, 0.165), (0.04, 0.08, 0.02), colour, jitter=0)


def _sunglasses(body, look, width):
    body.box((0.0, 0.655, 0.16), (0.26, 0.06, 0.02), DARK, jitter=0)


def _mask(body, look, width):  # a bandana over the mouth
    body.box((0.0, 0.55, 0.02), (0.32, 0.12, 0.3), look.get("maskColour", (0.7, 0.15, 0.12)))


def _moustache(body, look, width):
    body.box((0.0, 0.56, 0.16), (0.14, 0.03, 0.03), (0.3, 0.2, 0.12), jitter=0)


def _armour(body, look, width):
    body.box((0.0, 0.2, 0.0), (width + 0.06, 0.4, 0.36), STEEL, taper=(1.1, 1.0))
    for side in (-1, 1):
        body.box((side * (width / 2 + 0.06), 0.44, 0.0), (0.22, 0.1, 0.28), shade(STEEL, 0.8))


def _sash(body, look, width):
    body.box((0.0, 0.12, 0.0), (0.08, 0.8, 0.33), (0.7, 0.1, 0.1), rot=(0, 0, -35))


def _coat(body, look, width):  # a long coat's skirt over the hips
    body.box((0.0, -0.42, 0.0), (width + 0.04, 0.4, 0.33), look["shirt"], taper=(0.9, 0.95))


def _binoculars(body, look, width):
    for x in (-0.05, 0.05):
        body.cylinder((x, 0.16, 0.19), 0.035, 0.12, DARK, segments=6)


EXTRAS = {
    "backpack": _backpack, "vest": _vest, "shirtFront": _shirt_front, "apron": _apron, "ammo": _ammo,
    "cape": _cape, "epaulettes": _epaulettes, "medals": _medals, "sunglasses": _sunglasses, "mask": _mask,
    "moustache": _moustache, "armour": _armour, "sash": _sash, "coat": _coat, "binoculars": _binoculars,
}

# One look per soldier level, from the captain (0) to the general (12): each its own headgear,
# weapon and gear, and light accents that hold on the dark card of the new-soldier screens.
SOLDIERS = [
    dict(name="captain", shirt=(0.18, 0.26, 0.5), pants=(0.16, 0.18, 0.3), hat="cap", hatColour=(0.15, 0.22, 0.45),
         gun="pistol", extras=("epaulettes",), hair=(0.3, 0.2, 0.1)),
    dict(name="crook", shirt=(0.6, 0.38, 0.2), pants=(0.3, 0.28, 0.35), hat="flatcap", hatColour=(0.4, 0.38, 0.34),
         gun="revolver", extras=("mask",), gloves=(0.25, 0.2, 0.15)),
    dict(name="gangster", shirt=(0.24, 0.24, 0.28), pants=(0.22, 0.22, 0.26), hat="fedora",
         hatColour=(0.32, 0.3, 0.3), accent=(0.85, 0.82, 0.75), gun="tommy", extras=("shirtFront",),
         boots=(0.55, 0.35, 0.2), tie=(0.85, 0.12, 0.12)),
    dict(name="sniper", shirt=(0.34, 0.45, 0.26), pants=(0.3, 0.36, 0.22), hat="hood", hatColour=(0.4, 0.5, 0.28),
         gun="sniper", extras=("ammo",), boots=(0.3, 0.22, 0.14)),
    dict(name="infantry", shirt=(0.4, 0.48, 0.32), pants=(0.36, 0.4, 0.28), hat="helmet", hatColour=(0.36, 0.42, 0.28),
         gun="rifle", extras=("vest", "backpack"), vest=(0.3, 0.33, 0.22)),
    dict(name="butcher", shirt=(0.7, 0.2, 0.18), pants=(0.3, 0.25, 0.22), hat="headband", hatColour=(0.9, 0.9, 0.85),
         gun="shotgun", extras=("apron",), width=0.6, sleeve=SKIN, cuff=SKIN),
    dict(name="bazooka", shirt=(0.36, 0.4, 0.24), pants=(0.3, 0.34, 0.2), hat="goggles", hatColour=(0.32, 0.36, 0.22),
         accent=(0.55, 0.8, 0.95), gun="bazooka", extras=("ammo", "backpack")),
    dict(name="missile", shirt=(0.28, 0.34, 0.52), pants=(0.22, 0.26, 0.4), hat="helmet", hatColour=(0.85, 0.85, 0.88),
         gun="launcher", extras=("armour",), width=0.56, gloves=DARK),
    dict(name="elite-crook", shirt=(0.85, 0.62, 0.2), pants=(0.3, 0.26, 0.4), hat="beanie", hatColour=(0.15, 0.15, 0.18),
         gun="golden", extras=("sunglasses", "mask"), maskColour=(0.1, 0.1, 0.12), gloves=DARK),
    dict(name="elite-gangster", shirt=(0.5, 0.16, 0.56), pants=(0.4, 0.12, 0.45), hat="tophat",
         hatColour=(0.12, 0.1, 0.14), accent=(0.85, 0.65, 0.2), gun="minigun", extras=("shirtFront", "sunglasses"),
         tie=GOLD, boots=(0.9, 0.9, 0.9)),
    dict(name="elite-sniper", shirt=(0.12, 0.52, 0.52), pants=(0.12, 0.3, 0.34), hat="beret", hatColour=(0.12, 0.3, 0.34),
         accent=GOLD, gun="elite-sniper", extras=("cape", "ammo"), capeColour=(0.1, 0.3, 0.35), gloves=WHITE),
    dict(name="elite-butcher", shirt=(0.85, 0.12, 0.12), pants=(0.25, 0.2, 0.2), hat="horned", hatColour=STEEL,
         accent=(0.95, 0.92, 0.8), gun="double-gold", extras=("armour", "apron"), width=0.62, sleeve=SKIN, cuff=STEEL),
    dict(name="general", shirt=(0.78, 0.7, 0.4), pants=(0.5, 0.45, 0.3), hat="crown-cap", hatColour=(0.7, 0.62, 0.35),
         gun="gold-launcher", extras=("epaulettes", "medals", "sash", "cape"), capeColour=(0.7, 0.1, 0.1),
         gloves=WHITE, boots=(0.15, 0.1, 0.08)),
]

COMMANDER = dict(name="commander", shirt=(0.33, 0.4, 0.22), pants=(0.24, 0.26, 0.18), hat="beret",
                 hatColour=(0.62, 0.1, 0.1), accent=GOLD, extras=("coat", "epaulettes", "medals", "binoculars", "moustache"),
                 boots=(0.12, 0.08, 0.06), gloves=(0.3, 0.2, 0.12), belt=(0.35, 0.22, 0.1))


def soldier(look):
    parts = humanoid(look)
    arm = next(p for p in parts if p.name == "RightArm")
    weapon, muzzle = gun(look["gun"], (0.0, -0.6, 0.06))
    weapon.parent = arm
    weapon.at = (arm.at[0], arm.at[1] - 0.6, arm.at[2] + 0.06)
    return parts + [weapon, muzzle]


def commander():
    parts = humanoid(COMMANDER, seed=11)
    # The rifle is held apart from the rig (the commander puts it away to throw), so it is a part of
    # its own at the figure's level, barrel forward (+Z).
    rifle = Part("Rifle", at=(0.25, 1.2, 0.35), seed=12)
    rifle.box((0, 0, 0.05), (0.08, 0.1, 0.55), (0.35, 0.24, 0.12))
    rifle.cylinder((0, 0.02, 0.45), 0.025, 0.4, DARK, segments=6, rot=(90, 0, 0))
    rifle.box((0, -0.07, 0.05), (0.05, 0.12, 0.06), DARK)
    rifle.box((0, 0.06, 0.02), (0.04, 0.04, 0.18), DARK)
    return parts + [rifle]


# --- zombies -----------------------------------------------------------------------------------------

def zombie(kind):
    """kind: walker (the standard zombie), brute (the day's boss), warlord (the zone's boss)."""
    flesh = (0.78, 0.84, 0.74)  # under the level's tint
    limb_skin = (0.5, 0.62, 0.42)
    if kind == "walker":
        width, shoulders, arm_w, shirt, pants = 0.48, 0.33, 0.15, (0.45, 0.36, 0.3), (0.3, 0.3, 0.4)
    elif kind == "brute":
        width, shoulders, arm_w, shirt, pants = 0.78, 0.5, 0.26, (0.4, 0.3, 0.22), (0.32, 0.24, 0.2)
    else:
        width, shoulders, arm_w, shirt, pants = 0.7, 0.48, 0.22, (0.2, 0.2, 0.24), (0.18, 0.16, 0.2)
    body = Part("Body", at=(0.0, BODY_Y, 0.0), seed={"walker": 21, "brute": 22, "warlord": 23}[kind])
    # A hunch: the torso leans forward over the hips.
    if kind == "walker":
        body.box((0.0, 0.12, 0.04), (width, 0.62, 0.3), shirt, rot=(12, 0, 0), taper=(1.05, 1.0))
        body.box((0.06, 0.2, 0.14), (0.14, 0.16, 0.06), flesh, material=TINT, rot=(12, 0, 0))  # torn open
        body.box((-0.12, -0.02, 0.13), (0.1, 0.1, 0.06), flesh, material=TINT, rot=(12, 0, 0))
        for i, x in enumerate((-0.18, -0.06, 0.07, 0.18)):  # a ragged hem
            body.box((x, -0.24 - 0.04 * (i % 2), 0.0), (0.1, 0.1 + 0.05 * (i % 2), 0.3), shade(shirt, 0.9))
        body.box((0.0, -0.22, 0.0), (width * 0.95, 0.1, 0.31), (0.25, 0.2, 0.15))
        head(body, flesh, y=0.6, eyes=(0.95, 0.9, 0.3), material=TINT, jaw=0.04)
        body.box((0.0, 0.79, -0.02), (0.2, 0.04, 0.2), shade(flesh, 0.6), material=TINT)  # patchy scalp
    elif kind == "brute":
        body.box((0.0, 0.16, 0.08), (width, 0.7, 0.42), flesh, material=TINT, rot=(18, 0, 0), taper=(1.15, 1.0))
        body.box((0.0, -0.16, 0.02), (width * 0.92, 0.3, 0.4), pants)
        body.box((0.0, 0.3, 0.2), (width * 0.7, 0.05, 0.26), (0.35, 0.33, 0.32), rot=(18, 0, 35))  # a chain
        for x in (-0.2, 0.0, 0.2):  # bone spikes along the back
            body.cylinder((x, 0.55, -0.12), 0.05, 0.22, WHITE, segments=5, top_radius=0.0, rot=(-30, 0, 0))
        head(body, flesh, width=0.28, y=0.62, eyes=(1.0, 0.3, 0.1), material=TINT, jaw=0.08)
        body.box((0.0, 0.71, 0.05), (0.3, 0.06, 0.26), shade(flesh, 0.7), material=TINT)  # a heavy brow
    else:
        body.box((0.0, 0.14, 0.05), (width, 0.66, 0.38), shirt, rot=(10, 0, 0), taper=(1.1, 1.0))
        body.box((0.0, 0.22, 0.1), (width + 0.08, 0.42, 0.4), (0.42, 0.3, 0.26), rot=(10, 0, 0))  # rusty plate
        for side in (-1, 1):  # spiked pauldrons
            body.box((side * (width / 2 + 0.05), 0.45, 0.0), (0.3, 0.14, 0.36), (0.38, 0.28, 0.24))
            body.cylinder((side * (width / 2 + 0.08), 0.6, 0.0), 0.06, 0.22, (0.85, 0.82, 0.7), segments=5,
                          top_radius=0.0)
        body.box((0.0, -0.2, 0.0), (width * 0.9, 0.16, 0.36), (0.3, 0.2, 0.14))
        body.box((0.0, -0.36, 0.15), (0.3, 0.3, 0.04), (0.45, 0.08, 0.08))  # a torn banner of cloth
        head(body, flesh, width=0.3, y=0.66, eyes=(1.0, 0.85, 0.1), material=TINT, jaw=0.05)
        for side in (-1, 1):  # horns
            body.cylinder((side * 0.2, 0.86, 0.0), 0.06, 0.3, (0.9, 0.86, 0.72), segments=6, top_radius=0.0,
                          rot=(0, 0, -side * 35))
        body.box((0.0, 0.9, 0.0), (0.06, 0.1, 0.3), (0.5, 0.1, 0.1))  # a crest

    parts = [body]
    for side, name in ((-1, "LeftArm"), (1, "RightArm")):
        arm = Part(name, at=(side * shoulders, SHOULDER_Y, 0.0), seed=30 + side)
        if kind == "walker":
            arm.limb((0.0, 0.0, 0.0), 0.3, arm_w + 0.03, shirt if side < 0 else shade(shirt, 0.92), taper=0.9)
            arm.box((0.0, -0.3, 0.0), (arm_w + 0.04, 0.08, arm_w + 0.04), shade(shirt, 0.8))  # a torn sleeve
            arm.limb((0.0, -0.3, 0.0), 0.26, arm_w, limb_skin, taper=0.85)
            arm.box((0.0, -0.6, 0.0), (0.12, 0.1, 0.1), limb_skin)
            for dx in (-0.04, 0.0, 0.04):  # fingers
                arm.box((dx, -0.68, 0.0), (0.025, 0.08, 0.03), shade(limb_skin, 0.85))
        elif kind == "brute":
            arm.box((0.0, -0.02, 0.0), (arm_w + 0.08, 0.2, arm_w + 0.08), limb_skin)
            arm.limb((0.0, -0.05, 0.0), 0.36, arm_w + 0.06, limb_skin, taper=0.9)
            arm.limb((0.0, -0.4, 0.0), 0.32, arm_w + 0.02, shade(limb_skin, 0.95), taper=0.85)
            arm.box((0.0, -0.5, 0.0), (arm_w + 0.1, 0.08, arm_w + 0.1), (0.35, 0.33, 0.32))  # a shackle
            arm.box((0.0, -0.78, 0.0), (0.2, 0.16, 0.18), limb_skin)
        else:
            arm.box((0.0, -0.02, 0.0), (arm_w + 0.06, 0.18, arm_w + 0.06), (0.38, 0.28, 0.24))
            arm.limb((0.0, -0.05, 0.0), 0.34, arm_w + 0.02, shirt, taper=0.9)
            arm.limb((0.0, -0.38, 0.0), 0.3, arm_w, (0.42, 0.3, 0.26), taper=0.85)
            arm.box((0.0, -0.74, 0.0), (0.17, 0.14, 0.15), limb_skin)
            for dx in (-0.05, 0.0, 0.05):  # claws
                arm.cylinder((dx, -0.86, 0.02), 0.02, 0.12, (0.9, 0.86, 0.72), segments=4, top_radius=0.0,
                             rot=(180, 0, 0))
        parts.append(arm)
    for side, name in ((-1, "LeftLeg"), (1, "RightLeg")):
        leg = Part(name, at=(side * (0.13 if kind == "walker" else 0.2), HIPS_Y, 0.0), seed=40 + side)
        w = 0.2 if kind == "walker" else 0.28
        leg.limb((0.0, 0.0, 0.0), 0.46, w, pants, taper=0.88)
        if side < 0 and kind == "walker":  # one trouser leg torn off at the knee
            leg.limb((0.0, -0.44, 0.0), 0.32, w * 0.75, limb_skin, taper=0.9)
            leg.box((0.0, -0.46, 0.0), (w + 0.02, 0.06, w + 0.02), shade(pants, 0.75))
        else:
            leg.limb((0.0, -0.44, 0.0), 0.34, w * 0.85, shade(pants, 0.9), taper=0.9)
        foot = (0.25, 0.2, 0.16) if kind == "walker" else (0.18, 0.16, 0.14)
        leg.box((0.0, -0.84, 0.04), (w * 0.9, 0.12, 0.28), foot)
        parts.append(leg)
    return parts
