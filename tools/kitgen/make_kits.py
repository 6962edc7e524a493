#!/usr/bin/env python3
"""Writes the prop and figure kits: templates built from primitives, their materials and the
figures' animator controllers, plus the two showcase scenes that picture them.

    tools/kitgen/make_kits.py

Writes assets/templates/props/*.json, assets/templates/figures/*.json,
assets/resources/Materials/{Kit,Surfaces}/*.json, assets/resources/Animation/Figures/*.json and
tests/showcase/*.json, pretty-printed (2-space indent, one key a line, short number arrays on one
line). Conventions of the kits:
  - every prop and figure looks along +z: a wagon's door, a keypad's keys, a figure's face;
  - quads and text labels are turned half round to face +z;
  - a figure stands on its origin; its limbs are pivots at shoulders and hips (FigureRig);
  - parts that other objects wire to carry plain lower-case names ("door", "display", "key1").
Hand edits to the written files are lost on the next run; change this script instead.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
TEMPLATES = os.path.join(ROOT, "assets", "templates")
RESOURCES = os.path.join(ROOT, "assets", "resources")
SHOWCASE = os.path.join(ROOT, "tests", "showcase")

FACE_FRONT = [0, 180, 0]   # quads and labels face -z unturned


# ---------------------------------------------------------------- formatting

def num(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, int):
        return str(v)
    r = round(float(v), 4)
    if r == int(r):
        return str(int(r))
    return repr(r)


def fmt(v, indent=0):
    pad = " " * indent
    if isinstance(v, dict):
        if not v:
            return "{}"
        items = [pad + "  " + json.dumps(k) + ": " + fmt(x, indent + 2) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(v, list):
        if not v:
            return "[]"
        if all(isinstance(x, (int, float)) and not isinstance(x, bool) for x in v) and len(v) <= 8:
            return "[" + ", ".join(num(x) for x in v) + "]"
        return "[\n" + ",\n".join(pad + "  " + fmt(x, indent + 2) for x in v) + "\n" + pad + "]"
    if isinstance(v, (int, float)):
        return num(v)
    return json.dumps(v)


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(fmt(doc) + "\n")


# ---------------------------------------------------------------- materials

MATERIALS = {}


def material(name, color, shader="Lit", texture=None, tiling=None, transparent=False, emission=None):
    m = {"type": "Material", "shader": shader, "colors": {"_BaseColor": color}}
    if emission:
        m["colors"]["_EmissionColor"] = emission
    if texture:
        m["textures"] = {"_BaseMap": texture}
    if tiling:
        m["mainTextureScale"] = tiling
    if transparent:
        m["renderQueue"] = 3000
    MATERIALS[name] = m
    return "Materials/" + name


# Surfaces of the places, tiling once a metre on a unit cube unless a level says otherwise.
CONCRETE = material("Surfaces/Concrete", [0.9, 0.9, 0.9, 1], texture="Textures/Surfaces/Concrete")
TILES = material("Surfaces/Tiles", [1, 1, 1, 1], texture="Textures/Surfaces/Tiles")
RUSTED = material("Surfaces/RustedMetal", [1, 1, 1, 1], texture="Textures/Surfaces/RustedMetal")
WOOD = material("Surfaces/Wood", [1, 1, 1, 1], texture="Textures/Surfaces/Wood")
GRAVEL = material("Surfaces/Gravel", [1, 1, 1, 1], texture="Textures/Surfaces/Gravel")
RAILS = material("Surfaces/Rails", [1, 1, 1, 1], texture="Textures/Surfaces/Rails")

WAGON_PAINT = material("Kit/WagonPaint", [0.85, 0.55, 0.45, 1], texture="Textures/Surfaces/RustedMetal", tiling=[3, 1])
WAGON_DOOR = material("Kit/WagonDoor", [0.6, 0.45, 0.4, 1], texture="Textures/Surfaces/RustedMetal")
DARK_METAL = material("Kit/DarkMetal", [0.16, 0.16, 0.17, 1])
STEEL = material("Kit/Steel", [0.6, 0.6, 0.62, 1])
BLACK = material("Kit/Black", [0.04, 0.04, 0.04, 1])
YELLOW = material("Kit/Yellow", [0.95, 0.75, 0.1, 1])
LOCO_PAINT = material("Kit/LocoPaint", [0.12, 0.3, 0.22, 1])
WINDOW = material("Kit/Window", [0.1, 0.14, 0.2, 1])
HEADLIGHT = material("Kit/Headlight", [1, 0.95, 0.75, 1], shader="Unlit")
PLATE_BLANK = material("Kit/PlateBlank", [0.95, 0.93, 0.86, 1])
PLATE = material("Kit/Plate", [1, 1, 1, 1], texture="Textures/Plates/Plate0", transparent=True)
MARK = material("Kit/Mark", [1, 1, 1, 1], texture="Textures/Marks/Cross", transparent=True)
HINT = material("Kit/Hint", [1, 1, 1, 1], shader="Unlit", texture="Textures/Marks/Circle", transparent=True)
PICTURE = material("Kit/Picture", [1, 1, 1, 1], texture="Textures/Pictures/Sun")
SCREEN = material("Kit/Screen", [0.02, 0.08, 0.04, 1], shader="Unlit")
KEYCAP = material("Kit/KeyCap", [0.78, 0.78, 0.76, 1])
KEY_CLEAR = material("Kit/KeyClear", [0.85, 0.3, 0.25, 1])
KEY_ENTER = material("Kit/KeyEnter", [0.3, 0.75, 0.35, 1])
BUTTON_RED = material("Kit/ButtonRed", [0.85, 0.1, 0.08, 1])
LAPTOP = material("Kit/LaptopBody", [0.22, 0.23, 0.26, 1])
LAPTOP_KEYS = material("Kit/LaptopKeys", [0.08, 0.08, 0.09, 1])
LAPTOP_SCREEN = material("Kit/LaptopScreen", [0.15, 0.35, 0.75, 1], shader="Unlit")
GOLD = material("Kit/Gold", [1, 0.78, 0.2, 1], texture="Textures/Icons/Coin")
CARDBOARD = material("Kit/Cardboard", [0.72, 0.55, 0.35, 1])
TAPE = material("Kit/Tape", [0.85, 0.75, 0.55, 1])
BULB = material("Kit/Bulb", [1, 0.88, 0.65, 1], shader="Unlit")
BULB_COLD = material("Kit/BulbCold", [0.8, 0.92, 1, 1], shader="Unlit")
GLASS = material("Kit/Glass", [0.8, 0.9, 1, 0.25], transparent=True)

FIGURE = material("Kit/FigurePart", [1, 1, 1, 1])
EYE = material("Kit/Eye", [0.97, 0.97, 0.95, 1])
PUPIL = material("Kit/Pupil", [0.03, 0.03, 0.04, 1])
MOUTH = material("Kit/Mouth", [0.45, 0.08, 0.08, 1])
TEETH = material("Kit/Teeth", [0.95, 0.93, 0.85, 1])
GLOW_EYE = material("Kit/GlowEye", [1, 0.85, 0.1, 1], shader="Unlit")
RED_EYE = material("Kit/RedEye", [1, 0.1, 0.05, 1], shader="Unlit")
MONSTER = material("Kit/MonsterSkin", [0.42, 0.08, 0.14, 1])
HORN = material("Kit/Horn", [0.85, 0.8, 0.65, 1])
GHOST = material("Kit/GhostSheet", [0.92, 0.95, 1, 0.85], transparent=True)
FLAME = material("Kit/Flame", [1, 0.55, 0.1, 1], shader="Unlit")
ICE = material("Kit/Ice", [0.6, 0.85, 1, 0.45], transparent=True)
LASER = material("Kit/Laser", [1, 0.1, 0.1, 0.8], shader="Unlit", transparent=True)


# ---------------------------------------------------------------- building blocks

def mesh_part(name, mesh, pos, scale, mat, rot=None, components=None, skinned=False):
    o = {"name": name, "position": pos}
    if rot:
        o["rotation"] = rot
    o["scale"] = scale
    if skinned:
        comps = [{"type": "SkinnedMeshRenderer", "mesh": "Meshes/" + mesh, "materials": [mat],
                  "blendShapeWeights": [0]}]
    else:
        comps = [{"type": "MeshFilter", "mesh": "Meshes/" + mesh}, {"type": "MeshRenderer", "materials": [mat]}]
    o["components"] = comps + (components or [])
    return o


def cube(name, pos, scale, mat, rot=None, components=None):
    return mesh_part(name, "Cube", pos, scale, mat, rot, components)


def sphere(name, pos, size, mat, rot=None):
    scale = size if isinstance(size, list) else [size, size, size]
    return mesh_part(name, "Sphere", pos, scale, mat, rot)


def cylinder(name, pos, diameter, length, mat, axis="y", rot=None):
    """A cylinder `length` long along an axis ("x", "y" or "z")."""
    turn = {"y": None, "x": [0, 0, 90], "z": [90, 0, 0]}[axis]
    return mesh_part(name, "Cylinder", pos, [diameter, length / 2, diameter], mat, rot or turn)


def capsule(name, pos, diameter, length, mat, rot=None):
    return mesh_part(name, "Capsule", pos, [diameter, length / 2, diameter], mat, rot)


def quad(name, pos, size, mat, rot=None, components=None):
    return mesh_part(name, "Quad", pos, [size[0], size[1], 1], mat, rot or FACE_FRONT, components)


def node(name, pos=None, children=None, components=None, rot=None, **extra):
    o = {"name": name}
    o.update(extra)
    if pos is not None:
        o["position"] = pos
    if rot:
        o["rotation"] = rot
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def label(name, pos, text, size, color, rot=None, font=48):
    return node(name, pos, rot=rot or FACE_FRONT, components=[
        {"type": "TextMesh", "text": text, "fontSize": font, "characterSize": size, "anchor": "MiddleCenter",
         "alignment": "Center", "color": color}])


def box_collider(center, size, trigger=False):
    c = {"type": "BoxCollider", "center": center, "size": size}
    if trigger:
        c["isTrigger"] = True
    return c


def light(color, intensity, light_range, kind="Point", spot=None):
    c = {"type": "Light", "lightType": kind, "color": color, "intensity": intensity, "range": light_range}
    if spot:
        c["spotAngle"] = spot
    return c


def unique_ids(objects):
    """Gives every entry whose name repeats in the file an id made from its parents' ids, so the
    file's ids stay unique while the names stay plain (scenes find parts by name path)."""
    counts = {}

    def count(entries):
        for e in entries:
            counts[e["name"]] = counts.get(e["name"], 0) + 1 if "name" in e else counts.get(e.get("id"), 0)
            count(e.get("children", []))

    def assign(entries, parent):
        for e in entries:
            own = e.get("id") or e.get("name")
            if "id" not in e and "name" in e and counts[e["name"]] > 1:
                own = parent + "/" + e["name"] if parent else e["name"]
                e_items = list(e.items())
                e.clear()
                e["id"] = own
                e.update(e_items)
            assign(e.get("children", []), own)

    count(objects)
    assign(objects, "")
    return objects


def template(root):
    return {"objects": unique_ids([root])}


# ---------------------------------------------------------------- props

def wagon_shell(paint, length=6.0, width=2.6):
    """Body, roof, chassis, bogies, wheels and buffers of a goods wagon, long along x."""
    half = length / 2
    parts = [
        cube("body", [0, 1.9, 0], [length, 2.4, width], paint),
        cube("roof", [0, 3.16, 0], [length + 0.1, 0.12, width + 0.16], DARK_METAL),
        cube("chassis", [0, 0.62, 0], [length - 0.4, 0.22, width - 0.4], DARK_METAL),
        cube("bogieFront", [half - 0.9, 0.42, 0], [1.5, 0.22, width - 0.7], BLACK),
        cube("bogieBack", [-half + 0.9, 0.42, 0], [1.5, 0.22, width - 0.7], BLACK),
    ]
    n = 1
    for x in (half - 1.4, half - 0.4, -half + 0.4, -half + 1.4):
        for z in (-(width / 2 - 0.28), width / 2 - 0.28):
            parts.append(cylinder("wheel%d" % n, [x, 0.4, z], 0.8, 0.1, STEEL, axis="z"))
            n += 1
    n = 1
    for x in (-half - 0.12, half + 0.12):
        for z in (-0.75, 0.75):
            parts.append(cylinder("buffer%d" % n, [x, 0.75, z], 0.24, 0.24, STEEL, axis="x"))
            n += 1
    return parts


def wagon():
    door = node("door", [-0.8, 0.8, 1.31], components=[
        {"type": "Openable", "openRotation": [0, -100, 0]},
        box_collider([0.8, 1.0, 0.04], [1.6, 2.0, 0.08])],
        children=[
            cube("doorLeaf", [0.8, 1.0, 0.04], [1.6, 2.0, 0.08], WAGON_DOOR),
            cube("handle", [1.45, 1.0, 0.1], [0.06, 0.32, 0.05], STEEL),
        ])
    body = node("wagon", [0, 0, 0], children=wagon_shell(WAGON_PAINT) + [
        door,
        quad("wallMark", [1.95, 2.0, 1.32], [1.3, 1.3], MARK, components=[box_collider([0, 0, 0], [1, 1, 0.05])]),
        quad("plate", [-2.05, 2.35, 1.32], [0.7, 0.7], PLATE),
        label("numberText", [-2.05, 1.45, 1.33], "", 0.06, [0.95, 0.95, 0.9, 1]),
    ])
    hint = quad("mark", [0, 3.9, 0], [1, 1], HINT)
    return node("Wagon", tag="Wagon", components=[
        box_collider([0, 1.9, 0], [6, 2.5, 2.6]),
        {"type": "Rigidbody", "isKinematic": True}], children=[body, hint])


def openable_wagon():
    # An open-top wagon with a lid: something waits inside at "characterPlace".
    walls = [
        cube("floor", [0, 0.8, 0], [6, 0.12, 2.6], WAGON_PAINT),
        cube("wallFront", [0, 1.9, 1.25], [6, 2.2, 0.1], WAGON_PAINT),
        cube("wallBack", [0, 1.9, -1.25], [6, 2.2, 0.1], WAGON_PAINT),
        cube("wallLeft", [-2.95, 1.9, 0], [0.1, 2.2, 2.6], WAGON_PAINT),
        cube("wallRight", [2.95, 1.9, 0], [0.1, 2.2, 2.6], WAGON_PAINT),
        cube("chassis", [0, 0.62, 0], [5.6, 0.22, 2.2], DARK_METAL),
    ]
    shell = [p for p in wagon_shell(WAGON_PAINT) if p["name"] not in ("body", "roof", "chassis")]
    lid = node("wagonTop", [0, 3.0, -1.3], children=[
        cube("lidPanel", [0, 0.05, 1.3], [6.1, 0.1, 2.7], WAGON_DOOR)])
    button = node("openButton", [2.3, 1.5, 1.32], components=[box_collider([0, 0, 0.03], [0.3, 0.3, 0.1])], children=[
        cube("buttonBase", [0, 0, 0.01], [0.3, 0.3, 0.03], YELLOW),
        mesh_part("cap", "Cylinder", [0, 0, 0.04], [0.18, 0.025, 0.18], BUTTON_RED, rot=[90, 0, 0], skinned=True,
                  components=[{"type": "PressedPose", "pressedOffset": [0, 0, -0.025]}]),
    ])
    return node("OpenableWagon", tag="Wagon", components=[
        box_collider([0, 1.9, 0], [6, 2.5, 2.6]),
        {"type": "Rigidbody", "isKinematic": True}], children=[
        node("wagon", [0, 0, 0], children=walls + shell + [lid, button, node("characterPlace", [0, 0.86, 0])])])


def train():
    # A locomotive looking along +z with one wagon behind; the first child's collider covers both.
    loco = [
        cube("cab", [0, 1.95, -0.6], [2.6, 2.5, 5.8], LOCO_PAINT),
        cube("nose", [0, 1.45, 2.9], [2.5, 1.5, 1.2], LOCO_PAINT),
        cube("stripe", [0, 1.3, -0.6], [2.62, 0.22, 5.82], YELLOW),
        cube("noseStripe", [0, 1.3, 2.9], [2.52, 0.22, 1.22], YELLOW),
        cube("roof", [0, 3.27, -0.6], [2.4, 0.14, 5.6], DARK_METAL),
        cube("windscreen", [0, 2.65, 2.31], [2.2, 0.8, 0.06], WINDOW),
        cube("windowLeft", [-1.31, 2.55, 1.2], [0.04, 0.7, 1.4], WINDOW),
        cube("windowRight", [1.31, 2.55, 1.2], [0.04, 0.7, 1.4], WINDOW),
        cube("chassis", [0, 0.62, 0], [2.3, 0.25, 7.0], DARK_METAL),
        cube("skirt", [0, 0.5, 3.45], [2.4, 0.5, 0.12], BLACK),
        sphere("headlightLeft", [-0.8, 0.95, 3.5], 0.26, HEADLIGHT),
        sphere("headlightRight", [0.8, 0.95, 3.5], 0.26, HEADLIGHT),
        node("headlight", [0, 1.0, 3.7], components=[light([1, 0.95, 0.8, 1], 2.5, 25, "Spot", 55)]),
        cube("numberPlate1", [0, 1.8, 3.51], [0.7, 0.6, 0.02], PLATE_BLANK),
        label("numberText1", [0, 1.8, 3.53], "", 0.09, [0.05, 0.05, 0.05, 1]),
        cube("numberPlate2", [1.31, 2.0, -1.4], [0.02, 0.6, 0.7], PLATE_BLANK),
        label("numberText2", [1.33, 2.0, -1.4], "", 0.09, [0.05, 0.05, 0.05, 1], rot=[0, -90, 0]),
    ]
    n = 1
    for z in (2.4, 1.4, -2.2, -3.2):
        for x in (-1.02, 1.02):
            loco.append(cylinder("wheel%d" % n, [x, 0.45, z], 0.9, 0.1, STEEL, axis="x"))
            n += 1
    trailer = node("trailer", [0, 0, -7.4], rot=[0, 90, 0],
                   children=[p for p in wagon_shell(WAGON_PAINT) if not p["name"].startswith("buffer")])
    return node("Train", tag="Train", children=[
        node("locomotive", [0, 0, 0], components=[box_collider([0, 1.8, -3.0], [2.8, 3.4, 13.6])],
             children=loco + [trailer])])


def keypad():
    keys = []
    layout = [["1", "2", "3"], ["4", "5", "6"], ["7", "8", "9"], ["C", "0", "OK"]]
    for row, names in enumerate(layout):
        for col, text in enumerate(names):
            # Seen from the front (+z), the viewer's left is +x: "1" sits at +x.
            x, y = (1 - col) * 0.09, 0.05 - row * 0.075
            name = {"C": "keyClear", "OK": "keyEnter"}.get(text, "key" + text)
            mat = {"C": KEY_CLEAR, "OK": KEY_ENTER}.get(text, KEYCAP)
            keys.append(node(name, [x, y, 0.03], components=[box_collider([0, 0, 0], [0.075, 0.06, 0.025])], children=[
                cube("cap", [0, 0, 0], [0.075, 0.06, 0.02], mat),
                label("label", [0, 0, 0.011], text, 0.008 if len(text) > 1 else 0.01, [0.08, 0.08, 0.08, 1]),
            ]))
    return node("Keypad", children=[
        cube("panel", [0, -0.02, 0], [0.36, 0.5, 0.04], DARK_METAL),
        cube("bezel", [0, 0.155, 0.02], [0.3, 0.11, 0.01], BLACK),
        cube("screen", [0, 0.155, 0.026], [0.28, 0.09, 0.004], SCREEN),
        label("display", [0, 0.155, 0.03], "____", 0.011, [0.35, 1, 0.45, 1]),
    ] + keys)


def button():
    cap = mesh_part("cap", "Cylinder", [0, 0, 0.04], [0.12, 0.025, 0.12], BUTTON_RED, rot=[90, 0, 0], skinned=True,
                    components=[{"type": "PressedPose", "pressedOffset": [0, 0, -0.03]}])
    return node("Button", components=[box_collider([0, 0, 0.03], [0.2, 0.2, 0.08])], children=[
        cube("base", [0, 0, 0.01], [0.2, 0.2, 0.03], YELLOW),
        cube("ring", [0, 0, 0.027], [0.15, 0.15, 0.006], BLACK),
        cap,
    ])


def laptop():
    return node("Laptop", components=[box_collider([0, 0.12, -0.02], [0.36, 0.26, 0.28])], children=[
        cube("base", [0, 0.012, 0], [0.34, 0.024, 0.24], LAPTOP),
        cube("keyboard", [0, 0.025, 0.02], [0.3, 0.004, 0.11], LAPTOP_KEYS),
        cube("touchpad", [0, 0.025, 0.09], [0.09, 0.004, 0.05], LAPTOP_KEYS),
        node("lid", [0, 0.024, -0.115], rot=[-15, 0, 0], children=[
            cube("lidPanel", [0, 0.115, 0], [0.34, 0.23, 0.012], LAPTOP),
            quad("screen", [0, 0.117, 0.007], [0.31, 0.2], LAPTOP_SCREEN),
        ]),
    ])


def crate():
    return cube("Crate", [0, 0.4, 0], [0.8, 0.8, 0.8], WOOD, components=[box_collider([0, 0, 0], [1, 1, 1])])


def cardboard_box():
    return node("CardboardBox", components=[box_collider([0, 0.22, 0], [0.6, 0.44, 0.45])], children=[
        cube("box", [0, 0.22, 0], [0.6, 0.44, 0.45], CARDBOARD),
        cube("tape", [0, 0.442, 0], [0.08, 0.006, 0.46], TAPE),
    ])


def coin_box():
    # The box's own renderer is what CoinBox retextures when it is empty.
    s = 0.5
    return node("CoinBox", position=[0, s / 2, 0], scale=[s, s, s], components=[
        {"type": "MeshFilter", "mesh": "Meshes/Cube"}, {"type": "MeshRenderer", "materials": [RUSTED]},
        box_collider([0, 0, 0], [1, 1, 1]), {"type": "CoinBox", "coinsCount": 3}], children=[
        cube("slot", [0, 0.5, 0], [0.5, 0.02, 0.1], BLACK),
        quad("coinSign", [0, 0.1, 0.505], [0.5, 0.5], GOLD),
    ])


def ladder():
    # LadderArea measures the renderer on its own object: the root is the ladder's box (not drawn),
    # 3 m high with its middle at the origin; the climber faces its -x side.
    h, w, d = 3.0, 0.1, 0.6
    children = [cube("railLeft", [0, 0, -0.5], [0.6, 1, 0.1], STEEL),
                cube("railRight", [0, 0, 0.5], [0.6, 1, 0.1], STEEL)]
    for i in range(10):
        y = -h / 2 + 0.25 + i * 0.28
        children.append(cube("rung%d" % (i + 1), [0, y / h, 0], [0.5, 0.04 / h, 1], STEEL))
    return node("Ladder", scale=[w, h, d], components=[
        {"type": "MeshFilter", "mesh": "Meshes/Cube"}, {"type": "MeshRenderer", "enabled": False, "materials": [STEEL]},
        box_collider([0, 0, 0], [1, 1, 1], trigger=True), {"type": "LadderArea"}], children=children)


def ceiling_lamp():
    return node("CeilingLamp", components=[light([1, 0.8, 0.55, 1], 1.4, 8)], children=[
        cylinder("cable", [0, 0.35, 0], 0.02, 0.7, BLACK),
        mesh_part("shade", "Sphere", [0, 0.05, 0], [0.45, 0.2, 0.45], DARK_METAL),
        sphere("bulb", [0, -0.04, 0], 0.14, BULB),
    ])


def wall_lamp():
    return node("WallLamp", components=[light([0.8, 0.9, 1, 1], 1.2, 7)], children=[
        cube("bracket", [0, 0, -0.09], [0.16, 0.24, 0.04], DARK_METAL),
        cylinder("arm", [0, 0, -0.04], 0.04, 0.1, DARK_METAL, axis="z"),
        sphere("bulb", [0, 0, 0.04], 0.1, BULB_COLD),
        sphere("cage", [0, 0, 0.04], 0.15, GLASS),
    ])


def double_door():
    # Leaves hang on pivots at their hinges, closed at rotation zero; the puzzles swing them
    # to (0, +-90, 0). Left and right as the player sees them from the front: left is +x.
    def leaf(name, x, sign):
        return node(name, [x, 0, 0], components=[box_collider([sign * 0.5, 1.1, 0], [1, 2.2, 0.08])], children=[
            cube(name + "Leaf", [sign * 0.5, 1.1, 0], [1, 2.2, 0.08], WAGON_DOOR),
            cube(name + "Handle", [sign * 0.88, 1.05, 0.07], [0.05, 0.3, 0.05], STEEL),
        ])
    return node("DoubleDoor", children=[
        cube("postLeft", [-1.1, 1.2, 0], [0.2, 2.4, 0.2], DARK_METAL),
        cube("postRight", [1.1, 1.2, 0], [0.2, 2.4, 0.2], DARK_METAL),
        cube("lintel", [0, 2.35, 0], [2.4, 0.2, 0.2], DARK_METAL),
        leaf("doorLeft", 1.0, -1),
        leaf("doorRight", -1.0, 1),
    ])


def wall_mark():
    return quad("WallMark", [0, 0, 0], [1, 1], MARK, components=[box_collider([0, 0, 0], [1, 1, 0.05])])


def picture():
    return node("Picture", components=[box_collider([0, 0, 0], [1.0, 1.0, 0.06])], children=[
        cube("frame", [0, 0, -0.02], [1.0, 1.0, 0.04], WOOD),
        quad("canvas", [0, 0, 0.002], [0.86, 0.86], PICTURE),
    ])


def number_plate():
    return node("NumberPlate", children=[
        quad("plate", [0, 0, 0], [0.5, 0.5], PLATE),
    ])


def coin():
    c = cylinder("Coin", [0, 0.2, 0], 0.3, 0.04, GOLD, axis="z")
    # In the coin's own units: the cylinder is 2 high and 1 across before its scale.
    c["components"].append({"type": "SphereCollider", "radius": 0.5})
    return c


PROPS = {
    "Wagon": wagon, "OpenableWagon": openable_wagon, "Train": train, "Keypad": keypad, "Button": button,
    "Laptop": laptop, "Crate": crate, "CardboardBox": cardboard_box, "CoinBox": coin_box, "Ladder": ladder,
    "CeilingLamp": ceiling_lamp, "WallLamp": wall_lamp, "DoubleDoor": double_door, "WallMark": wall_mark,
    "Picture": picture, "NumberPlate": number_plate, "Coin": coin,
}


# ---------------------------------------------------------------- figures

def rig(extra=None):
    r = {"type": "FigureRig", "model": "model", "head": "head", "leftArm": "leftArm", "rightArm": "rightArm",
         "leftLeg": "leftLeg", "rightLeg": "rightLeg"}
    r.update(extra or {})
    return r


def look(colors, groups):
    c = {"type": "FigureLook"}
    c.update(colors)
    for group, ids in groups.items():
        c[group + "Parts"] = ids
    return c


def face(eye=EYE, pupil=PUPIL, mouth=MOUTH, spread=0.055, y=0.15, z=0.115, size=0.055, wide=False):
    parts = []
    for side, sx in (("Left", -1), ("Right", 1)):
        parts.append(sphere("eye" + side, [sx * spread, y, z], size, eye))
        if pupil:
            parts.append(sphere("pupil" + side, [sx * spread, y, z + size * 0.4], size * 0.5, pupil))
    parts.append(cube("mouth", [0, y - 0.09, z + 0.005], [0.12 if wide else 0.08, 0.02, 0.02], mouth))
    return parts


def human(name, colors, controller="Animation/Figures/Human", hair="short", extras=None, head_extras=None,
          scale=1.0, with_root=True):
    """A person 1.75 m high: every part in a colour group that FigureLook paints."""
    groups = {"skin": [], "top": [], "bottom": [], "hair": [], "shoe": []}

    def part(group, p):
        groups[group].append(p["name"])
        return p

    head = [part("skin", sphere("skull", [0, 0.13, 0], [0.26, 0.28, 0.26], FIGURE)),
            part("skin", sphere("nose", [0, 0.1, 0.13], 0.04, FIGURE))] + face()
    if hair == "short":
        head.append(part("hair", sphere("hair", [0, 0.19, -0.02], [0.28, 0.18, 0.28], FIGURE)))
    elif hair == "long":
        head.append(part("hair", sphere("hair", [0, 0.19, -0.02], [0.29, 0.2, 0.29], FIGURE)))
        head.append(part("hair", cube("hairBack", [0, 0.02, -0.09], [0.27, 0.32, 0.1], FIGURE)))
    elif hair == "bald":
        head.append(part("hair", sphere("hairLeft", [-0.12, 0.12, -0.03], [0.06, 0.1, 0.14], FIGURE)))
        head.append(part("hair", sphere("hairRight", [0.12, 0.12, -0.03], [0.06, 0.1, 0.14], FIGURE)))
    elif hair == "cap":
        head.append(part("hair", mesh_part("cap", "Sphere", [0, 0.2, -0.005], [0.28, 0.16, 0.28], FIGURE)))
        head.append(part("hair", cube("capBrim", [0, 0.2, 0.13], [0.22, 0.02, 0.14], FIGURE)))
    for group, p in head_extras or []:
        head.append(part(group, p) if group else p)

    def arm(side, sx):
        return node(side + "Arm", [sx * 0.265, 1.44, 0], children=[
            part("top", cube(side + "Sleeve", [0, -0.29, 0], [0.12, 0.6, 0.12], FIGURE)),
            part("skin", sphere(side + "Hand", [0, -0.63, 0], 0.11, FIGURE)),
        ])

    def leg(side, sx):
        return node(side + "Leg", [sx * 0.1, 0.92, 0], children=[
            part("bottom", cube(side + "Thigh", [0, -0.43, 0], [0.15, 0.86, 0.16], FIGURE)),
            part("shoe", cube(side + "Foot", [0, -0.88, 0.05], [0.15, 0.08, 0.27], FIGURE)),
        ])

    body = [
        part("bottom", cube("hips", [0, 0.96, 0], [0.35, 0.16, 0.21], FIGURE)),
        part("top", cube("torso", [0, 1.22, 0], [0.42, 0.5, 0.23], FIGURE)),
        part("skin", cylinder("neck", [0, 1.5, 0], 0.1, 0.08, FIGURE)),
        node("head", [0, 1.52, 0], children=head),
        arm("left", -1), arm("right", 1), leg("left", -1), leg("right", 1),
    ]
    for group, p in extras or []:
        body.append(part(group, p) if group else p)
    model = node("model", [0, 0, 0], scale=[scale, scale, scale], children=body)
    comps = [{"type": "Animator", "controller": controller}, rig(), look(colors, groups)]
    if not with_root:
        return node(name, components=comps, children=[model])
    comps.append({"type": "CapsuleCollider", "center": [0, 0.9 * scale, 0], "radius": 0.3 * scale,
                  "height": 1.8 * scale})
    return node(name, components=comps, children=[model])


HUMAN_COLORS = {"skinColor": [0.93, 0.74, 0.6, 1], "topColor": [0.25, 0.4, 0.7, 1],
                "bottomColor": [0.2, 0.2, 0.25, 1], "hairColor": [0.25, 0.15, 0.08, 1],
                "shoeColor": [0.1, 0.08, 0.06, 1]}


def generic_human():
    return human("Human", HUMAN_COLORS)


def gerald():
    glasses = [
        (None, cube("glassLeft", [-0.055, 0.15, 0.14], [0.08, 0.06, 0.01], GLASS)),
        (None, cube("glassRight", [0.055, 0.15, 0.14], [0.08, 0.06, 0.01], GLASS)),
        (None, cube("glassBridge", [0, 0.16, 0.142], [0.04, 0.01, 0.01], BLACK)),
        ("hair", cube("moustache", [0, 0.08, 0.135], [0.1, 0.025, 0.02], FIGURE)),
    ]
    return human("Gerald", {"skinColor": [0.9, 0.72, 0.62, 1], "topColor": [0.33, 0.42, 0.25, 1],
                            "bottomColor": [0.4, 0.3, 0.2, 1], "hairColor": [0.78, 0.78, 0.76, 1],
                            "shoeColor": [0.25, 0.15, 0.08, 1]}, hair="bald", head_extras=glasses)


def jack():
    return human("Jack", {"skinColor": [0.85, 0.66, 0.5, 1], "topColor": [0.9, 0.45, 0.1, 1],
                          "bottomColor": [0.15, 0.25, 0.45, 1], "hairColor": [0.8, 0.1, 0.1, 1],
                          "shoeColor": [0.9, 0.9, 0.9, 1]}, hair="cap")


def trixy():
    skirt = [("bottom", cube("skirt", [0, 0.84, 0], [0.44, 0.3, 0.28], FIGURE))]
    return human("Trixy", {"skinColor": [0.96, 0.8, 0.7, 1], "topColor": [0.85, 0.3, 0.55, 1],
                           "bottomColor": [0.3, 0.2, 0.4, 1], "hairColor": [0.95, 0.8, 0.3, 1],
                           "shoeColor": [0.6, 0.1, 0.2, 1]}, hair="long", extras=skirt)


def inspector_human():
    # A railway inspector: dark uniform, peaked cap, moustache and a jetpack for the getaway.
    head = [("hair", cube("moustache", [0, 0.075, 0.135], [0.13, 0.03, 0.02], FIGURE))]
    jetpack = [
        (None, cube("jetpack", [0, 1.25, -0.19], [0.34, 0.42, 0.16], STEEL)),
        (None, cylinder("nozzleLeft", [-0.09, 1.0, -0.19], 0.09, 0.1, DARK_METAL)),
        (None, cylinder("nozzleRight", [0.09, 1.0, -0.19], 0.09, 0.1, DARK_METAL)),
        (None, node("jetpackFire", [0, 0.85, -0.19], active=False, components=[light([1, 0.6, 0.2, 1], 2, 5)],
                    children=[mesh_part("flameLeft", "Capsule", [-0.09, 0, 0], [0.08, 0.12, 0.08], FLAME),
                              mesh_part("flameRight", "Capsule", [0.09, 0, 0], [0.08, 0.12, 0.08], FLAME)])),
        ("top", cube("badge", [0.1, 1.36, 0.118], [0.06, 0.06, 0.01], FIGURE)),
    ]
    fig = human("InspectorHuman", {"skinColor": [0.9, 0.7, 0.58, 1], "topColor": [0.1, 0.12, 0.2, 1],
                                   "bottomColor": [0.08, 0.09, 0.14, 1], "hairColor": [0.08, 0.1, 0.18, 1],
                                   "shoeColor": [0.03, 0.03, 0.03, 1]},
                controller="Animation/Figures/InspectorHuman", hair="cap", head_extras=head, extras=jetpack)
    return fig


def inspector_monster():
    # The monster form: a hulking horned beast. Its body's renderer is the one whose colour the
    # boss tweens (angry, frozen).
    def arm(side, sx):
        claws = [capsule(side + "Claw%d" % i, [sx * 0.02 + (i - 1) * 0.06, -1.12, 0.06], 0.04, 0.18, HORN,
                         rot=[20, 0, 0]) for i in range(3)]
        return node(side + "Arm", [sx * 0.62, 1.95, 0], children=[
            capsule(side + "UpperArm", [0, -0.45, 0], 0.26, 1.0, MONSTER),
            sphere(side + "Fist", [0, -0.98, 0], 0.3, MONSTER),
        ] + claws)

    def leg(side, sx):
        return node(side + "Leg", [sx * 0.3, 0.85, 0], children=[
            capsule(side + "Thigh", [0, -0.4, 0], 0.32, 0.9, MONSTER),
            cube(side + "Hoof", [0, -0.8, 0.08], [0.3, 0.1, 0.42], HORN),
        ])

    teeth = [cube("tooth%d" % i, [(i - 2.5) * 0.07, 0.02, 0.31], [0.045, 0.08, 0.03], TEETH) for i in range(6)]
    head = node("head", [0, 2.2, 0.05], children=[
        sphere("skull", [0, 0.25, 0], [0.62, 0.55, 0.6], MONSTER),
        capsule("hornLeft", [-0.26, 0.6, -0.02], 0.08, 0.4, HORN, rot=[0, 0, 30]),
        capsule("hornRight", [0.26, 0.6, -0.02], 0.08, 0.4, HORN, rot=[0, 0, -30]),
        sphere("eyeLeft", [-0.14, 0.33, 0.26], 0.11, GLOW_EYE),
        sphere("eyeRight", [0.14, 0.33, 0.26], 0.11, GLOW_EYE),
        cube("mouth", [0, 0.08, 0.27], [0.42, 0.12, 0.08], BLACK),
    ] + teeth)
    body = [
        mesh_part("torso", "Sphere", [0, 1.55, 0], [1.1, 1.3, 0.8], MONSTER),
        sphere("belly", [0, 1.4, 0.22], [0.7, 0.8, 0.4], MOUTH),
        head, arm("left", -1), arm("right", 1), leg("left", -1), leg("right", 1),
    ]
    return node("InspectorMonster", components=[
        {"type": "Animator", "controller": "Animation/Figures/InspectorMonster"},
        rig({"runSwing": 35, "walkSwing": 20})], children=[node("model", [0, 0, 0], children=body)])


def inspector():
    return node("Inspector", components=[box_collider([0, 1.3, 0], [1.6, 2.8, 1.2], trigger=True)], children=[
        {"name": "bodyFull", "template": "figures/InspectorHuman"},
        {"name": "head", "template": "figures/InspectorMonster", "active": False},
        node("attackRadius", [0, 1, 0], active=False,
             components=[{"type": "SphereCollider", "radius": 2.5, "isTrigger": True}]),
        mesh_part("freezeEffect", "Sphere", [0, 1.4, 0], [0, 0, 0], ICE),
        node("laserEffect", [0, 2.3, 0.4], active=False, components=[light([1, 0.1, 0.1, 1], 2, 6)], children=[
            cylinder("beam", [0, 0, 6], 0.08, 12, LASER, axis="z")]),
    ])


def dog():
    groups = {"skin": [], "hair": [], "shoe": [], "top": [], "bottom": []}

    def part(group, p):
        groups[group].append(p["name"])
        return p

    def leg(name, x, z):
        return node(name, [x, 0.42, z], children=[
            part("skin", cube(name + "Bone", [0, -0.18, 0], [0.09, 0.36, 0.09], FIGURE)),
            part("shoe", cube(name + "Paw", [0, -0.39, 0.02], [0.1, 0.06, 0.13], FIGURE)),
        ])

    head = node("head", [0, 0.58, 0.36], children=[
        part("skin", cube("skull", [0, 0.05, 0.04], [0.22, 0.2, 0.22], FIGURE)),
        part("skin", cube("snout", [0, 0.0, 0.19], [0.13, 0.1, 0.14], FIGURE)),
        sphere("nose", [0, 0.03, 0.265], 0.05, BLACK),
        sphere("eyeLeft", [-0.06, 0.1, 0.15], 0.04, RED_EYE),
        sphere("eyeRight", [0.06, 0.1, 0.15], 0.04, RED_EYE),
        part("hair", cube("earLeft", [-0.09, 0.18, 0.0], [0.05, 0.1, 0.06], FIGURE)),
        part("hair", cube("earRight", [0.09, 0.18, 0.0], [0.05, 0.1, 0.06], FIGURE)),
        cube("mouth", [0, -0.04, 0.2], [0.1, 0.015, 0.12], MOUTH),
    ])
    body = [
        part("skin", cube("body", [0, 0.48, 0], [0.26, 0.24, 0.62], FIGURE)),
        part("hair", cube("back", [0, 0.61, -0.02], [0.2, 0.04, 0.5], FIGURE)),
        head,
        part("hair", capsule("tail", [0, 0.62, -0.38], 0.05, 0.3, FIGURE, rot=[-50, 0, 0])),
        leg("leftArm", -0.09, 0.24), leg("rightArm", 0.09, 0.24),
        leg("leftLeg", -0.09, -0.24), leg("rightLeg", 0.09, -0.24),
    ]
    colors = {"skinColor": [0.45, 0.3, 0.18, 1], "hairColor": [0.22, 0.14, 0.08, 1], "shoeColor": [0.1, 0.08, 0.06, 1]}
    return node("Dog", components=[
        {"type": "Animator", "controller": "Animation/Figures/Dog"},
        rig({"fourLegged": True, "walkSteps": 2.4, "runSteps": 4.0}), look(colors, groups),
        box_collider([0, 0.45, 0], [0.35, 0.6, 0.85])], children=[node("model", [0, 0, 0], children=body)])


def chicken():
    groups = {"skin": [], "hair": [], "shoe": [], "top": [], "bottom": []}

    def part(group, p):
        groups[group].append(p["name"])
        return p

    def wing(name, sx):
        return node(name, [sx * 0.16, 0.45, 0], children=[
            part("skin", mesh_part(name + "Feathers", "Sphere", [sx * 0.02, -0.08, -0.02], [0.06, 0.2, 0.26], FIGURE))])

    def leg(name, sx):
        return node(name, [sx * 0.07, 0.22, 0], children=[
            part("shoe", cylinder(name + "Shin", [0, -0.1, 0], 0.025, 0.2, FIGURE)),
            part("shoe", cube(name + "Foot", [0, -0.205, 0.03], [0.06, 0.012, 0.09], FIGURE)),
        ])

    head = node("head", [0, 0.5, 0.13], children=[
        part("skin", sphere("skull", [0, 0.08, 0.02], [0.15, 0.16, 0.15], FIGURE)),
        part("shoe", mesh_part("beak", "Cube", [0, 0.07, 0.11], [0.05, 0.04, 0.07], FIGURE, rot=[0, 45, 0])),
        part("hair", cube("comb", [0, 0.18, 0.01], [0.03, 0.07, 0.1], FIGURE)),
        part("hair", sphere("wattle", [0, 0.02, 0.09], [0.03, 0.05, 0.03], FIGURE)),
        sphere("eyeLeft", [-0.055, 0.1, 0.06], 0.03, PUPIL),
        sphere("eyeRight", [0.055, 0.1, 0.06], 0.03, PUPIL),
    ])
    body = [
        part("skin", mesh_part("body", "Sphere", [0, 0.38, 0], [0.32, 0.3, 0.38], FIGURE)),
        part("skin", mesh_part("tail", "Cube", [0, 0.5, -0.19], [0.06, 0.16, 0.1], FIGURE, rot=[-25, 0, 0])),
        head, wing("leftArm", -1), wing("rightArm", 1), leg("leftLeg", -1), leg("rightLeg", 1),
    ]
    colors = {"skinColor": [0.97, 0.96, 0.93, 1], "hairColor": [0.9, 0.12, 0.1, 1], "shoeColor": [1, 0.7, 0.1, 1]}
    return node("Chicken", components=[
        {"type": "Animator", "controller": "Animation/Figures/Chicken"},
        rig({"walkSteps": 3.0, "runSteps": 5.0, "walkSwing": 30, "runSwing": 45}), look(colors, groups),
        box_collider([0, 0.33, 0], [0.34, 0.66, 0.45])], children=[node("model", [0, 0, 0], children=body)])


def ghost():
    # A sheet with holes for eyes and mouth, hovering; its arms are sleeves, its legs the sheet's hem.
    def arm(name, sx):
        return node(name, [sx * 0.3, 1.45, 0], children=[capsule(name + "Sleeve", [0, -0.25, 0], 0.14, 0.55, GHOST)])

    def hem(name, sx):
        return node(name, [sx * 0.14, 0.75, 0], children=[
            mesh_part(name + "Hem", "Sphere", [0, -0.35, 0], [0.3, 0.5, 0.4], GHOST)])

    head = node("head", [0, 1.6, 0], children=[
        sphere("hood", [0, 0.12, 0], [0.5, 0.5, 0.48], GHOST),
        mesh_part("eyeLeft", "Sphere", [-0.09, 0.16, 0.2], [0.08, 0.12, 0.06], BLACK),
        mesh_part("eyeRight", "Sphere", [0.09, 0.16, 0.2], [0.08, 0.12, 0.06], BLACK),
        mesh_part("mouth", "Sphere", [0, 0.0, 0.21], [0.09, 0.11, 0.05], BLACK),
    ])
    body = [
        mesh_part("sheet", "Capsule", [0, 1.1, 0], [0.6, 0.55, 0.55], GHOST),
        head, arm("leftArm", -1), arm("rightArm", 1), hem("leftLeg", -1), hem("rightLeg", 1),
    ]
    return node("Ghost", components=[
        {"type": "Animator", "controller": "Animation/Figures/Ghost"},
        rig({"walkSwing": 10, "runSwing": 18}), {"type": "CapsuleCollider", "center": [0, 1.1, 0], "radius": 0.35,
                                                   "height": 1.9}],
        children=[node("model", [0, 0.25, 0], children=body)])


FIGURES = {
    "Human": generic_human, "Gerald": gerald, "Jack": jack, "Trixy": trixy, "InspectorHuman": inspector_human,
    "InspectorMonster": inspector_monster, "Inspector": inspector, "Dog": dog, "Chicken": chicken, "Ghost": ghost,
}


# ---------------------------------------------------------------- animator controllers

BASE_STATES = [("Idle", 2.0, True), ("Walk", 1.0, True), ("Run", 0.6, True), ("Attack", 0.8, False),
               ("Dance", 2.0, True), ("Death", 1.2, False)]


def controller(extra_states=(), after_attack="Idle", bools=()):
    states = [{"name": n, "length": l, "loop": loop, "tag": n} for n, l, loop in BASE_STATES]
    for name, length, loop, tag in extra_states:
        states.append({"name": name, "length": length, "loop": loop, "tag": tag})
    params = [{"name": s["name"], "type": "Trigger"} for s in states if s["name"] not in bools]
    params += [{"name": b, "type": "Bool"} for b in bools]
    transitions = [{"from": "Any", "to": s["name"], "conditions": [{"parameter": s["name"]}]} for s in states]
    for s in states:
        if not s["loop"] and s["tag"] == "Attack":
            transitions.append({"from": s["name"], "to": after_attack, "hasExitTime": True})
    if any(s["name"] == "Awake" for s in states):
        transitions.append({"from": "Awake", "to": "Idle", "hasExitTime": True})
    return {"type": "AnimatorController", "parameters": params, "defaultState": "Idle", "states": states,
            "transitions": transitions}


CONTROLLERS = {
    "Human": controller(),
    "InspectorHuman": controller([("Float", 2.0, True, "Float"), ("Dance1", 2.0, True, "Dance"),
                                  ("Dance2", 1.5, True, "Dance"), ("Dance3", 1.0, True, "Dance")]),
    "InspectorMonster": controller([("AttackMove", 0.8, False, "Attack"), ("AttackTopDown", 1.0, False, "Attack"),
                                    ("Freeze", 1.0, True, "Freeze")]),
    "Dog": controller(after_attack="Run", bools=("Idle",)),
    "Chicken": controller([("Awake", 2.0, False, "Idle")]),
    "Ghost": controller(),
}


# ---------------------------------------------------------------- showcases

def showcase_common(camera_pos, camera_rot, fov=50):
    return [
        {"name": "Lighting", "components": [{"type": "SceneLighting", "ambientLight": [0.35, 0.35, 0.38, 1]}]},
        node("Camera", camera_pos, rot=camera_rot, components=[
            {"type": "Camera", "fieldOfView": fov, "clearFlags": "SolidColor", "backgroundColor": [0.16, 0.17, 0.2, 1],
             "farClipPlane": 200}]),
        node("Sun", [0, 10, 0], rot=[50, -150, 0], components=[light([1, 0.97, 0.9, 1], 1.0, 100, "Directional")]),
        node("Fill", [0, 6, 8], rot=[30, 180, 0], components=[light([0.6, 0.7, 0.9, 1], 0.45, 100, "Directional")]),
        cube("Floor", [0, -0.05, 0], [60, 0.1, 40], CONCRETE),
    ]


def prop_showcase():
    # Looking along -z, so +x is on the left of the picture: big props at the back, the devices of
    # the walls at the front on a panel, the surfaces as swatches on the floor.
    objs = showcase_common([0, 3.4, 13.0], [12, 180, 0], fov=52)
    objs[-1] = cube("Floor", [0, -0.05, 0], [60, 0.1, 40], "Materials/Floor")
    place = [
        ("Train", [8.4, 0, -1.0], [0, -40, 0]), ("Wagon", [4, 0, -4.5], [0, 0, 0]),
        ("OpenableWagon", [-4, 0, -4.5], [0, 0, 0]),
        ("DoubleDoor", [-10, 0, -1], [0, 20, 0]), ("Ladder", [-7.5, 1.5, 0], [0, -70, 0]),
        ("Crate", [6.3, 0, 3.2], [0, 15, 0]), ("CardboardBox", [5.2, 0, 3.6], [0, -10, 0]),
        ("CoinBox", [4.2, 0, 4.0], [0, 0, 0]), ("Coin", [3.5, 0, 4.2], [0, 0, 0]),
        ("Laptop", [-3.2, 0.78, 6.2], [0, 15, 0]),
        ("Keypad", [0.9, 1.2, 6.05], [0, 0, 0]), ("Button", [0.25, 1.2, 6.05], [0, 0, 0]),
        ("WallMark", [-0.55, 1.25, 6.05], [0, 0, 0]), ("NumberPlate", [1.6, 1.25, 6.05], [0, 0, 0]),
        ("Picture", [2.45, 1.25, 6.05], [0, 0, 0]), ("WallLamp", [-1.3, 1.4, 6.05], [0, 0, 0]),
        ("CeilingLamp", [-3.2, 2.5, 6.2], [0, 0, 0]),
    ]
    # The keypad shows typed digits and the button is down, as they look in play.
    overrides = {
        "Keypad": [{"path": "display", "component": "TextMesh", "text": "37__"}],
        "Button": [{"path": "cap", "component": "SkinnedMeshRenderer", "blendShapeWeights": [100]}],
        "Wagon": [{"path": "wagon/numberText", "component": "TextMesh", "text": "4"}],
        "Train": [{"path": "locomotive/numberText1", "component": "TextMesh", "text": "7"},
                  {"path": "locomotive/numberText2", "component": "TextMesh", "text": "7"}],
    }
    for name, pos, rot in place:
        o = {"id": name, "template": "props/" + name, "position": pos}
        if rot != [0, 0, 0]:
            o["rotation"] = rot
        if name in overrides:
            o["overrides"] = overrides[name]
        objs.append(o)
    objs.append(cube("LaptopTable", [-3.2, 0.39, 6.2], [0.8, 0.78, 0.6], WOOD))
    objs.append(cube("DevicePanel", [0.6, 1.2, 5.98], [4.4, 1.1, 0.08], CONCRETE))
    surfaces = [CONCRETE, TILES, RUSTED, WOOD, GRAVEL, RAILS]
    for i, mat in enumerate(surfaces):
        objs.append(cube("Swatch" + mat.split("/")[-1], [-2.2 - i * 1.3, 0.02, 3.2], [1.2, 0.04, 1.2], mat))
    return {"objects": objs}


POSES = ["Idle", "Walk", "Run", "Attack", "Dance", "Death"]
# Seconds into each pose at which it shows best: a full stride, arms up, lying down.
POSE_MOMENT = {"Idle": 0.0, "Walk": 0.28, "Run": 0.5, "Attack": 0.32, "Dance": 0.25, "Death": 1.0}
POSE_LENGTH = {n: l for n, l, _ in BASE_STATES}
# Small figures in front, the monster at the back.
SHOWN_FIGURES = ["Chicken", "Dog", "Human", "Gerald", "Jack", "Trixy", "InspectorHuman", "Ghost", "InspectorMonster"]


def figure_showcase():
    # A row per figure, a column per pose; every figure holds its pose from the first frame.
    objs = showcase_common([0, 11.5, 15.0], [42, 180, 0], fov=55)
    objs[-1] = cube("Floor", [0, -0.05, 0], [60, 0.1, 40], "Materials/Floor")
    for row, fig in enumerate(SHOWN_FIGURES):
        z = 8 - row * 2.1 - (0.8 if fig == "InspectorMonster" else 0)
        for col, pose in enumerate(POSES):
            x = (2.5 - col) * 2.5
            start = POSE_MOMENT[pose] / POSE_LENGTH[pose]
            rig = {"component": "FigureRig", "startState": pose}
            if start:
                rig["startTime"] = start
            objs.append({"id": "%s%s" % (fig, pose), "template": "figures/" + fig, "position": [x, 0, z],
                         "overrides": [rig]})
        objs.append(label("Label" + fig, [8.6, 0.02, z], fig, 0.09, [0.95, 0.95, 0.9, 1], rot=[90, 180, 0]))
    for col, pose in enumerate(POSES):
        objs.append(label("Label" + pose, [(2.5 - col) * 2.5, 0.02, 9.6], pose, 0.13, [1, 0.85, 0.4, 1],
                          rot=[90, 180, 0]))
    return {"objects": objs}


def figure_lineup():
    # Every figure close up, idle, looking at the camera; left to right as listed.
    objs = showcase_common([0, 1.5, 6.2], [8, 180, 0], fov=60)
    objs[-1] = cube("Floor", [0, -0.05, 0], [60, 0.1, 40], "Materials/Floor")
    names = ["Human", "Gerald", "Jack", "Trixy", "InspectorHuman", "InspectorMonster", "Dog", "Chicken", "Ghost"]
    xs = [4.6, 3.5, 2.4, 1.3, 0.2, -1.3, -2.7, -3.6, -4.6]
    for name, x in zip(names, xs):
        objs.append({"id": name, "template": "figures/" + name, "position": [x, 0, 0]})
    return {"objects": objs}


def prop_closeup():
    # The same place, close to the devices: the keypad's labels, the pressed button, the laptop.
    doc = prop_showcase()
    camera = next(o for o in doc["objects"] if o["name"] == "Camera")
    camera["position"] = [0.55, 1.3, 9.6]
    camera["rotation"] = [2, 180, 0]
    camera["components"][0]["fieldOfView"] = 40
    return doc


def main():
    for name, make in PROPS.items():
        write(os.path.join(TEMPLATES, "props", name + ".json"), template(make()))
    for name, make in FIGURES.items():
        write(os.path.join(TEMPLATES, "figures", name + ".json"), template(make()))
    for name, doc in MATERIALS.items():
        write(os.path.join(RESOURCES, "Materials", name + ".json"), doc)
    for name, doc in CONTROLLERS.items():
        write(os.path.join(RESOURCES, "Animation", "Figures", name + ".json"), doc)
    write(os.path.join(SHOWCASE, "PropKit.json"), prop_showcase())
    write(os.path.join(SHOWCASE, "PropDevices.json"), prop_closeup())
    write(os.path.join(SHOWCASE, "FigureKit.json"), figure_showcase())
    write(os.path.join(SHOWCASE, "FigureLineup.json"), figure_lineup())


if __name__ == "__main__":
    main()
