#!/usr/bin/env python3
"""Writes the grey-box level scenes assets/scenes/01..15 from a few kinds of place.

    tools/levelgen/make_levels.py [--force] [LEVEL...]

Each level is a small dark place of its kind (tunnel, platform, freight yard, rooms) built from
cubes and lamps, with the player rig at the spawn (player, on-screen controls, HUD, stats,
dialogs, conditions, death screen), the settings hint, a sound manager, an ambience loop and
a "Finish" trigger about 8 m straight ahead of the spawn. The scenes are meant as a starting point: once a level has
been worked on by hand, do not generate it again (the script refuses to overwrite a scene
unless --force is given).
"""
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCENES = os.path.join(ROOT, "assets", "scenes")

SPAWN = [0, 0.05, 0]
FINISH_Z = 8.0

# What each level is, as far as its look goes.
LEVELS = {
    1: "platform", 2: "tunnel", 3: "yard", 4: "rooms", 5: "arena",
    6: "tunnel", 7: "yard", 8: "yard", 9: "rooms", 10: "arena",
    11: "tunnel", 12: "platform", 13: "rooms", 14: "yard", 15: "arena",
}
# Lamp colour of each chapter.
CHAPTER_LAMPS = {1: [1.0, 0.78, 0.5, 1], 2: [1.0, 0.6, 0.5, 1], 3: [0.75, 1.0, 0.75, 1]}
AMBIENCE = {"tunnel": "Tunnel", "platform": "Platform", "arena": "Platform", "yard": "Yard", "rooms": "Room"}


def chapter_of(level):
    return (level - 1) // 5 + 1


def box(name, pos, scale, material, collider=True, rotation=None):
    o = {"name": name, "position": pos, "scale": scale}
    if rotation:
        o["rotation"] = rotation
    comps = [{"type": "MeshFilter", "mesh": "Meshes/Cube"}, {"type": "MeshRenderer", "materials": ["Materials/" + material]}]
    if collider:
        comps.append({"type": "BoxCollider"})
    o["components"] = comps
    return o


def deco(name, pos, scale, material, rotation=None):
    return box(name, pos, scale, material, collider=False, rotation=rotation)


def lamp(name, pos, color, intensity=1.4, light_range=8.0, bulb="LampWarm", bulb_scale=(0.3, 0.12, 0.3)):
    return {"name": name, "position": pos, "components": [
        {"type": "Light", "lightType": "Point", "color": color, "intensity": intensity, "range": light_range}],
        "children": [deco(name + "Bulb", [0, 0, 0], list(bulb_scale), bulb)]}


def label(name, pos, text, rotation=None, size=0.05, color=(0.85, 0.85, 0.8, 1)):
    o = {"name": name, "position": pos, "components": [
        {"type": "TextMesh", "text": text, "fontSize": 48, "characterSize": size, "anchor": "MiddleCenter",
         "alignment": "Center", "color": list(color)}]}
    if rotation:
        o["rotation"] = rotation
    return o


def common(level, kind, width):
    lamp_color = CHAPTER_LAMPS[chapter_of(level)]
    objects = [
        {"name": "Lighting", "components": [
            {"type": "SceneLighting", "ambientLight": [0.07, 0.07, 0.085, 1], "fog": True,
             "fogColor": [0.01, 0.01, 0.015, 1], "fogMode": "Exponential", "fogDensity": 0.06}]},
        {"name": "PlayerSpawn", "position": SPAWN},
        {"id": "rig", "template": "PlayerRig", "position": SPAWN,
         "overrides": [{"path": "Player/CameraHolder/Camera", "component": "Camera", "clearFlags": "SolidColor",
                        "backgroundColor": [0.01, 0.01, 0.015, 1], "farClipPlane": 200}]},
        {"id": "levelUI", "template": "LevelUI"},
        {"id": "sounds", "template": "LevelSounds"},
        {"name": "Ambience", "components": [
            {"type": "AudioSource", "clip": "Audio/Ambience/" + ("Rain" if level == 4 else AMBIENCE[kind]),
             "loop": True, "playOnAwake": True, "volume": 0.35}]},
    ]
    if kind == "arena":
        objects.append({"name": "BattleMusic", "components": [
            {"type": "AudioSource", "clip": "Music/Boss", "loop": True, "playOnAwake": True, "volume": 0.3}]})
    objects += [
        {"name": "Finish", "tag": "Finish", "position": [0, 1.25, FINISH_Z], "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [width, 2.5, 1]}]},
        deco("ExitSign", [0, 2.7, FINISH_Z], [0.9, 0.3, 0.08], "ExitSign"),
        label("ExitLabel", [0, 2.7, FINISH_Z - 0.06], "EXIT", size=0.035, color=(0.02, 0.1, 0.03, 1)),
        {"name": "ExitLight", "position": [0, 2.3, FINISH_Z - 0.5], "components": [
            {"type": "Light", "lightType": "Point", "color": [0.3, 1, 0.45, 1], "intensity": 0.9, "range": 4}]},
    ]
    return objects, lamp_color


def tunnel(level):
    objects, lamp_color = common(level, "tunnel", 5.5)
    length, z0 = 24, -6
    zc = z0 + length / 2
    objects += [
        box("Floor", [0, -0.5, zc], [6, 1, length], "Concrete"),
        box("WallLeft", [-3.25, 2, zc], [0.5, 5, length], "Wall"),
        box("WallRight", [3.25, 2, zc], [0.5, 5, length], "Wall"),
        box("Ceiling", [0, 4.25, zc], [7, 0.5, length], "Ceiling"),
        box("BackWall", [0, 2, z0 - 0.25], [7, 5, 0.5], "Wall"),
        box("EndWall", [0, 2, z0 + length + 0.25], [7, 5, 0.5], "Wall"),
        deco("RailLeft", [-0.72, 0.06, zc], [0.08, 0.12, length], "Rail"),
        deco("RailRight", [0.72, 0.06, zc], [0.08, 0.12, length], "Rail"),
        deco("Cable", [-2.95, 3.3, zc], [0.06, 0.06, length], "Metal"),
        deco("CableLow", [2.95, 2.9, zc], [0.05, 0.05, length], "Metal"),
    ]
    for i, z in enumerate(range(z0 + 1, z0 + length, 2)):
        objects.append(deco("Sleeper%d" % (i + 1), [0, 0.02, z], [2.2, 0.04, 0.25], "Sleeper"))
    for i, (x, z) in enumerate([(-2.85, -2), (2.85, 3), (-2.85, 8), (2.85, 13)]):
        objects.append(lamp("Lamp%d" % (i + 1), [x, 3.0, z], lamp_color, 1.5, 7.0))
    objects += [
        box("Crate1", [2.4, 0.4, 1.5], [0.8, 0.8, 0.8], "Wood"),
        box("Crate2", [2.3, 0.3, 2.6], [0.6, 0.6, 0.6], "Wood", rotation=[0, 20, 0]),
        box("Barrel", [-2.4, 0.5, 5], [0.6, 1, 0.6], "Metal"),
        box("Niche", [-2.9, 1.2, 11], [0.3, 2.4, 1.6], "Ceiling"),
        label("LevelSign", [-2.99, 2.2, 2], "LEVEL %d" % level, rotation=[0, -90, 0]),
    ]
    return objects


def platform(level, arena=False):
    objects, lamp_color = common(level, "arena" if arena else "platform", 5)
    length, z0 = 24, -7
    zc = z0 + length / 2
    objects += [
        box("Floor", [-0.5, -0.5, zc], [5, 1, length], "Concrete"),
        deco("PlatformEdge", [1.85, 0.005, zc], [0.15, 0.01, length], "SafetyLine"),
        box("TrackBed", [4, -1.7, zc], [4, 1, length], "Gravel"),
        deco("RailNear", [3.28, -1.14, zc], [0.08, 0.12, length], "Rail"),
        deco("RailFar", [4.72, -1.14, zc], [0.08, 0.12, length], "Rail"),
        box("FarWall", [6.25, 1, zc], [0.5, 5.4, length], "Wall"),
        box("BackWall", [-3.25, 2, zc], [0.5, 4, length], "Wall"),
        box("Ceiling", [1.5, 4.25, zc], [10, 0.5, length], "Ceiling"),
        box("StartWall", [1.5, 1.25, z0 - 0.25], [10, 6, 0.5], "Wall"),
        box("EndWall", [1.5, 1.25, z0 + length + 0.25], [10, 6, 0.5], "Wall"),
        # The live rail: falling onto the track kills.
        {"name": "LiveRail", "position": [4, -0.8, 1], "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [3.9, 0.8, 16]},
            {"type": "DamageZone", "damageValue": 100}]},
        box("Wagon", [4, 0.4, 13], [2.8, 3.2, 8], "WagonBlue" if chapter_of(level) != 2 else "WagonRed"),
        deco("WagonWindows", [2.59, 1.1, 13], [0.04, 0.8, 6.5], "Window"),
        box("Bench", [-2.55, 0.25, 5.5], [0.5, 0.5, 2], "Wood"),
        box("Bin", [-2.6, 0.4, -1.5], [0.45, 0.8, 0.45], "Metal"),
        # Between the first two pillars, where the whole sign is in view from the spawn.
        label("LevelSign", [-2.99, 2.4, 7], "LEVEL %d" % level, rotation=[0, -90, 0]),
    ]
    for i, z in enumerate([-3, 3, 9, 15]):
        objects.append(box("Pillar%d" % (i + 1), [-1.9, 2, z], [0.5, 4, 0.5], "Concrete"))
    for i, z in enumerate([-2, 4, 10]):
        objects.append(lamp("Lamp%d" % (i + 1), [0.3, 3.7, z], lamp_color, 1.4, 8.0, bulb="LampCold",
                            bulb_scale=(1.2, 0.08, 0.2)))
    if arena:
        # The boss arena opens up at the end of the platform.
        objects += [
            box("ArenaStep", [-0.5, 0.15, 11.5], [4.6, 0.3, 3], "Concrete"),
            box("Pedestal", [-1.6, 0.5, 14.5], [1.2, 1, 1.2], "Metal"),
        ]
    return objects


def yard(level):
    objects, lamp_color = common(level, "yard", 5.5)
    length, z0 = 26, -8
    zc = z0 + length / 2
    colors = ["WagonRed", "WagonBlue", "WagonGreen", "WagonRust"]
    objects += [
        box("Floor", [0, -0.5, zc], [16, 1, length], "Gravel"),
        box("FenceLeft", [-8.25, 1.5, zc], [0.5, 3, length], "Metal"),
        box("FenceRight", [8.25, 1.5, zc], [0.5, 3, length], "Metal"),
        box("FenceBack", [0, 1.5, z0 - 0.25], [17, 3, 0.5], "Metal"),
        box("FenceEnd", [0, 1.5, z0 + length + 0.25], [17, 3, 0.5], "Metal"),
    ]
    n = 0
    for side, x in (("Left", -4.2), ("Right", 4.2)):
        for j, z in enumerate([-2.5, 6.5, 15]):
            color = colors[(n + level) % len(colors)]
            n += 1
            objects += [
                box("Wagon%s%d" % (side, j + 1), [x, 1.6, z], [2.8, 3.2, 7.5], color),
                deco("Wagon%s%dDoor" % (side, j + 1), [x - 1.41 if x > 0 else x + 1.41, 1.3, z], [0.04, 2.1, 1.6], "Door"),
            ]
        objects += [
            deco("Rail%sA" % side, [x - 0.72, 0.06, zc], [0.08, 0.12, length], "Rail"),
            deco("Rail%sB" % side, [x + 0.72, 0.06, zc], [0.08, 0.12, length], "Rail"),
        ]
    for i, (x, z) in enumerate([(-7.5, -3), (7.5, 2), (-7.5, 8), (7.5, 13)]):
        objects.append(box("Pole%d" % (i + 1), [x, 2.75, z], [0.2, 5.5, 0.2], "Metal"))
        objects.append(lamp("Floodlight%d" % (i + 1), [x * 0.9, 5.2, z], [0.8, 0.88, 1, 1], 2.6, 16.0, bulb="LampCold",
                            bulb_scale=(0.6, 0.2, 0.4)))
    objects += [
        box("Crate1", [1.6, 0.45, 2], [0.9, 0.9, 0.9], "Wood"),
        box("Crate2", [-1.7, 0.35, 10.5], [0.7, 0.7, 0.7], "Wood", rotation=[0, 30, 0]),
        box("Sleepers", [1.7, 0.2, 12], [0.8, 0.4, 2.2], "Sleeper"),
        label("LevelSign", [0, 2.4, z0 + 0.01], "LEVEL %d" % level),
    ]
    return objects


def rooms(level):
    objects, lamp_color = common(level, "rooms", 7.5)
    length, z0 = 18, -6
    zc = z0 + length / 2
    objects += [
        box("Floor", [0, -0.5, zc], [8, 1, length], "Floor"),
        box("Ceiling", [0, 3.25, zc], [8, 0.5, length], "Ceiling"),
        box("WallLeft", [-4.25, 1.5, zc], [0.5, 3, length], "Wall"),
        box("WallRight", [4.25, 1.5, zc], [0.5, 3, length], "Wall"),
        box("BackWall", [0, 1.5, z0 - 0.25], [9, 3, 0.5], "Wall"),
        box("EndWall", [0, 1.5, z0 + length + 0.25], [9, 3, 0.5], "Wall"),
        # The wall between the two rooms, with a doorway in the middle.
        box("PartitionLeft", [-2.4, 1.5, 4], [3.2, 3, 0.3], "Wall"),
        box("PartitionRight", [2.4, 1.5, 4], [3.2, 3, 0.3], "Wall"),
        box("Lintel", [0, 2.75, 4], [1.6, 0.5, 0.3], "Wall"),
        # A closet door that swings open with a tap.
        {"name": "ClosetDoor", "position": [-3.96, 0, -1.5], "rotation": [0, -90, 0], "scale": [1, 2.1, 0.06],
         "components": [
             {"type": "MeshFilter", "mesh": "Meshes/HingedCube"},
             {"type": "MeshRenderer", "materials": ["Materials/Door"]},
             {"type": "BoxCollider", "center": [0.5, 0.5, 0], "size": [1, 1, 1]},
             {"type": "Openable", "openRotation": [0, -10, 0], "openSound": "Audio/Doors/Open"}]},
        box("Table", [2.6, 0.4, 0], [1.2, 0.8, 2], "Wood"),
        box("Chair", [1.6, 0.25, 0.4], [0.5, 0.5, 0.5], "Wood"),
        box("Shelf", [-3.6, 1, 2.4], [0.6, 2, 1.5], "Wood"),
        box("Cabinet", [3.5, 0.6, 7], [0.8, 1.2, 1.6], "Metal"),
        box("Boxes", [-3.3, 0.35, 9], [0.7, 0.7, 0.7], "Wood", rotation=[0, 15, 0]),
        lamp("LampRoomA", [0, 2.9, 0], lamp_color, 1.7, 9.0, bulb_scale=(0.4, 0.08, 0.4)),
        lamp("LampRoomB", [0, 2.9, 8.5], lamp_color, 1.7, 9.0, bulb_scale=(0.4, 0.08, 0.4)),
        label("LevelSign", [0, 2.0, z0 + 0.01], "LEVEL %d" % level),
    ]
    return objects


# Story lines a level starts from scene data: a trigger beside the way (walking straight on
# to the exit does not touch it) and the dialog it plays.
DIALOG_TRIGGERS = {
    1: ("WhatHappenedTrigger", [-2.3, 1, 1], [1.0, 2, 3], "Level1_WhatHappened"),
}


def build(level):
    kind = LEVELS[level]
    if kind == "tunnel":
        objects = tunnel(level)
    elif kind == "platform":
        objects = platform(level)
    elif kind == "arena":
        objects = platform(level, arena=True)
    elif kind == "yard":
        objects = yard(level)
    else:
        objects = rooms(level)
    if level in DIALOG_TRIGGERS:
        name, pos, size, dialog = DIALOG_TRIGGERS[level]
        objects.append({"name": name, "position": pos, "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": size},
            {"type": "DialogTrigger", "dialogSequences": dialog}]})
    return {"objects": objects}


def write(path, scene):
    lines = ",\n".join("  " + json.dumps(o, separators=(", ", ": ")) for o in scene["objects"])
    with open(path, "w") as f:
        f.write('{ "objects": [\n' + lines + "\n] }\n")


def main(argv):
    force = "--force" in argv
    wanted = [int(a) for a in argv if a != "--force"] or sorted(LEVELS)
    for level in wanted:
        path = os.path.join(SCENES, "%02d_Level%d.json" % (level, level))
        if os.path.exists(path) and not force:
            with open(path) as f:
                if '"PlayerRig"' in f.read():
                    print("%s exists; use --force to write it again" % os.path.relpath(path, ROOT))
                    continue
        write(path, build(level))
        print("wrote " + os.path.relpath(path, ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
