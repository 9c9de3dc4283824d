"""Makes every model of assets/models/ in Blender, run headless:

    blender --background --factory-startup --python art/make_models.py -- OUTPUT_FOLDER

scripts/make-models runs it. Each model is written as a glTF binary (.glb); the game loads it at
start, so building and testing the game never need Blender.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import figures  # noqa: E402
import structures  # noqa: E402
from parts import export  # noqa: E402


def models():
    for level, look in enumerate(figures.SOLDIERS):
        yield "soldier-%d-%s" % (level, look["name"]), figures.soldier(look)
    yield "commander", figures.commander()
    yield "zombie", figures.zombie("walker")
    yield "zombie-day-boss", figures.zombie("brute")
    yield "zombie-zone-boss", figures.zombie("warlord")
    yield "tower", structures.tower()
    yield "palisade", structures.palisade()
    yield "turret", structures.turret()
    yield "mine-explosive", structures.mine(False)
    yield "mine-frost", structures.mine(True)
    for name, make in structures.SCENERY.items():
        yield "prop-" + name, make()
    for kind in ("hills", "mountains", "dunes", "city"):
        yield "horizon-" + kind, structures.hills(kind)


def main():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    folder = argv[0] if argv else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "models")
    os.makedirs(folder, exist_ok=True)
    only = set(argv[1:])
    for name, parts in models():
        if only and name not in only:
            continue
        triangles = export(os.path.join(folder, name + ".glb"), parts)
        print("model %s: %d triangles" % (name, triangles))


main()
