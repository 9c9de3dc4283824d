"""Low-poly parts for the game's models, written in the game's own axes and handed to Blender.

The game is left-handed: +X right, +Y up, +Z forward (the way a figure faces). Blender is Z-up with
figures facing -Y, and its glTF exporter turns Blender's axes into glTF's; the game's loader mirrors
X on reading. So a point (x, y, z) of the game is (-x, -z, y) in Blender, and every number in these
scripts reads as it will in the game.

Every face carries its colour as a vertex colour (flat: one colour a face), so a whole part is one
mesh drawn in one call. A face may instead go to a second material, "Tint", painted white: the game
tints that material (a zombie's skin by its level). Or to a material of its own name that holds the
face's colour ("Sleeve"): parts that differ only in those colours are then the same mesh, which the
game shares, so the limbs of every soldier are drawn together.
"""

import math
import random

import bpy

PAINT, TINT = 0, 1
# Written to the .glb as they are: the game's colours are the numbers in these scripts.
COLOUR_TYPE = 'FLOAT_COLOR'


def to_blender(p):
    x, y, z = p
    return (-x, -z, y)


def rotate(p, degrees):
    """Euler angles in degrees, applied Z, then X, then Y, as the game applies them."""
    x, y, z = p
    rx, ry, rz = (math.radians(a) for a in degrees)
    c, s = math.cos(rz), math.sin(rz)
    x, y = x * c - y * s, x * s + y * c
    c, s = math.cos(rx), math.sin(rx)
    y, z = y * c - z * s, y * s + z * c
    c, s = math.cos(ry), math.sin(ry)
    x, z = x * c + z * s, -x * s + z * c
    return (x, y, z)


class Part:
    """One mesh of a model: faces in the part's own space (its origin is its pivot)."""

    def __init__(self, name, at=(0.0, 0.0, 0.0), parent=None, seed=1):
        self.name = name
        self.at = at
        self.parent = parent
        self.verts = []
        self.faces = []  # (vertex indices, colour, material)
        self.random = random.Random(seed)

    # --- building blocks -----------------------------------------------------------------------

    def _colour(self, colour, jitter):
        if jitter <= 0:
            return tuple(colour)
        k = 1.0 + self.random.uniform(-jitter, jitter)
        return tuple(min(1.0, c * k) for c in colour)

    def _add(self, points, faces, colour, material, centre, rot, jitter, colours=None):
        if isinstance(material, str):
            jitter = 0  # the material holds the colour: one colour for all of its faces
        base = len(self.verts)
        for p in points:
            if rot:
                p = rotate(p, rot)
            self.verts.append((p[0] + centre[0], p[1] + centre[1], p[2] + centre[2]))
        # Every block is convex: a face looks away from the block's middle.
        middle = tuple(sum(v[k] for v in self.verts[base:]) / len(points) for k in range(3))
        for i, face in enumerate(faces):
            c = colours[i] if colours else colour
            self.faces.append(([base + j for j in face], self._colour(c, jitter), material, middle))

    def box(self, centre, size, colour, rot=None, material=PAINT, jitter=0.04, top=None, taper=None):
        """A box; `taper` (sx, sz) scales its top face, `top` paints it another colour."""
        w, h, d = (s / 2.0 for s in size)
        tx, tz = taper if taper else (1.0, 1.0)
        points = [(-w, -h, -d), (w, -h, -d), (w, -h, d), (-w, -h, d),
                  (-w * tx, h, -d * tz), (w * tx, h, -d * tz), (w * tx, h, d * tz), (-w * tx, h, d * tz)]
        faces = [(0, 1, 2, 3), (4, 7, 6, 5), (0, 4, 5, 1), (1, 5, 6, 2), (2, 6, 7, 3), (3, 7, 4, 0)]
        colours = [colour, top or colour, colour, colour, colour, colour]
        self._add(points, faces, colour, material, centre, rot, jitter, colours)

    def cylinder(self, centre, radius, height, colour, segments=8, rot=None, top_radius=None, material=PAINT,
                 jitter=0.03, top=None, cap=True):
        """Upright about Y through `centre`; `top_radius` makes a cone or a taper."""
        r2 = radius if top_radius is None else top_radius
        h = height / 2.0
        points, faces = [], []
        for i in range(segments):
            a = 2.0 * math.pi * (i + 0.5) / segments
            points.append((math.sin(a) * radius, -h, math.cos(a) * radius))
            points.append((math.sin(a) * r2, h, math.cos(a) * r2))
        colours = []
        for i in range(segments):
            j = (i + 1) % segments
            if r2 > 1e-4:
                faces.append((2 * i, 2 * j, 2 * j + 1, 2 * i + 1))
            else:
                faces.append((2 * i, 2 * j, 2 * i + 1))
            colours.append(colour)
        if cap:
            faces.append(tuple(2 * i for i in range(segments)))
            colours.append(colour)
            if r2 > 1e-4:
                faces.append(tuple(2 * i + 1 for i in reversed(range(segments))))
                colours.append(top or colour)
        self._add(points, faces, colour, material, centre, rot, jitter, colours)

    def sphere(self, centre, radius, colour, segments=8, rings=5, scale=(1.0, 1.0, 1.0), rot=None, material=PAINT,
               jitter=0.03):
        points = [(0.0, -radius * scale[1], 0.0)]
        for r in range(1, rings):
            phi = math.pi * r / rings - math.pi / 2.0
            for i in range(segments):
                a = 2.0 * math.pi * i / segments
                points.append((math.cos(phi) * math.sin(a) * radius * scale[0], math.sin(phi) * radius * scale[1],
                               math.cos(phi) * math.cos(a) * radius * scale[2]))
        points.append((0.0, radius * scale[1], 0.0))
        top = len(points) - 1
        faces = []
        for i in range(segments):
            faces.append((0, 1 + (i + 1) % segments, 1 + i))
        for r in range(rings - 2):
            for i in range(segments):
                a = 1 + r * segments + i
                b = 1 + r * segments + (i + 1) % segments
                faces.append((a, b, b + segments, a + segments))
        last = 1 + (rings - 2) * segments
        for i in range(segments):
            faces.append((last + i, last + (i + 1) % segments, top))
        self._add(points, faces, colour, material, centre, rot, jitter)

    def limb(self, top, length, width, colour, taper=0.8, rot=None, depth=None, material=PAINT):
        """A tapered box hanging down from `top` (a shoulder, a hip, an elbow)."""
        d = depth if depth is not None else width
        self.box((top[0], top[1] - length / 2.0, top[2]), (width * taper, length, d * taper), colour,
                 rot=rot, material=material, taper=(1.0 / taper, 1.0 / taper))

    def triangles(self):
        return sum(len(f[0]) - 2 for f in self.faces)


class Marker:
    """An empty: a point gameplay reads (a muzzle), placed in its parent part's space."""

    def __init__(self, name, at, parent):
        self.name = name
        self.at = at
        self.parent = parent


def _looks_away(corners, middle):
    """Whether the face's normal (right-handed, as Blender's) points away from `middle`."""
    n = [0.0, 0.0, 0.0]
    for i, a in enumerate(corners):
        b = corners[(i + 1) % len(corners)]
        n[0] += (a[1] - b[1]) * (a[2] + b[2])
        n[1] += (a[2] - b[2]) * (a[0] + b[0])
        n[2] += (a[0] - b[0]) * (a[1] + b[1])
    centre = [sum(c[k] for c in corners) / len(corners) for k in range(3)]
    return sum(n[k] * (centre[k] - middle[k]) for k in range(3)) >= 0.0


def _material_name(material):
    return {PAINT: "Paint", TINT: "Tint"}.get(material, material)


def _material(name, colour=None):
    """White and painted by the faces' colours; or, given `colour`, of that colour (the faces white)."""
    material = bpy.data.materials.get(name)
    if material is None:
        material = bpy.data.materials.new(name)
        material.diffuse_color = (1.0, 1.0, 1.0, 1.0)
        material.use_nodes = True
        tree = material.node_tree
        bsdf = tree.nodes.get("Principled BSDF")
        bsdf.inputs["Roughness"].default_value = 0.9
        if colour is None:
            bsdf.inputs["Base Color"].default_value = (1.0, 1.0, 1.0, 1.0)
            vertex_colour = tree.nodes.new("ShaderNodeVertexColor")
            vertex_colour.layer_name = "Col"
            tree.links.new(vertex_colour.outputs["Color"], bsdf.inputs["Base Color"])
        else:
            bsdf.inputs["Base Color"].default_value = (colour[0], colour[1], colour[2], 1.0)
    return material


def export(path, parts):
    """Builds `parts` (Parts and Markers; parents before children) in an empty scene and writes a .glb."""
    bpy.ops.wm.read_factory_settings(use_empty=True)
    objects = {}
    for part in parts:
        parent = objects.get(part.parent.name) if part.parent else None
        parent_at = part.parent.at if part.parent else (0.0, 0.0, 0.0)
        local = tuple(a - b for a, b in zip(part.at, parent_at)) if isinstance(part, Part) else part.at
        if isinstance(part, Marker):
            obj = bpy.data.objects.new(part.name, None)
        else:
            # Each face its own corners, coloured per vertex: Blender's exporter writes colours
            # per vertex, and a flat colour a face needs corners no other face shares.
            verts, polys = [], []
            for indices, colour, material, middle in part.faces:
                corners = [to_blender(part.verts[i]) for i in indices]
                if not _looks_away(corners, to_blender(middle)):
                    corners.reverse()
                polys.append(list(range(len(verts), len(verts) + len(corners))))
                verts.extend(corners)
            mesh = bpy.data.meshes.new(part.name)
            mesh.from_pydata(verts, [], polys)
            names = ["Paint"]  # first, as every part has always had it
            colours = {}
            for face in part.faces:
                name = _material_name(face[2])
                if name not in names:
                    names.append(name)
                if isinstance(face[2], str):
                    colours.setdefault(name, face[1])
            for name in names:
                mesh.materials.append(_material(name, colours.get(name)))
            attribute = mesh.color_attributes.new("Col", COLOUR_TYPE, 'POINT')
            for polygon, face in zip(mesh.polygons, part.faces):
                polygon.material_index = names.index(_material_name(face[2]))
                polygon.use_smooth = False
                colour = face[1] if face[2] == PAINT else (1.0, 1.0, 1.0)
                for v in polygon.vertices:
                    attribute.data[v].color = (colour[0], colour[1], colour[2], 1.0)
            obj = bpy.data.objects.new(part.name, mesh)
        bpy.context.scene.collection.objects.link(obj)
        if parent:
            obj.parent = parent
        obj.location = to_blender(local)
        objects[part.name] = obj
    bpy.ops.export_scene.gltf(filepath=path, export_format='GLB', export_colors=True, export_apply=True,
                              export_normals=True, export_texcoords=False, export_materials='EXPORT',
                              export_yup=True, export_extras=False, export_cameras=False, export_lights=False)
    return sum(p.triangles() for p in parts if isinstance(p, Part))
