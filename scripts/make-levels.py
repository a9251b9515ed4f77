#!/usr/bin/env python3
"""Writes the gameplay prefabs and the level files under assets/ from the tables below.

The levels are data; this script only saves typing the same road pieces and references over and over.
Edit the tables, run `scripts/make-levels.py`, then `spellrunner --validate` and the e2e tests.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
LANES = [-2.25, -0.75, 0.75, 2.25]
LETTERS = [chr(c) for c in range(ord("A"), ord("Z") + 1)]
ROAD_MATERIALS = ["TrackMaterials/Road", "TrackMaterials/LaneMarking", "TrackMaterials/Rail"]


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


def mesh(name, materials):
    return [{"type": "MeshFilter", "fields": {"_mesh": name}},
            {"type": "MeshRenderer", "fields": {"_materials": materials}}]


def box(center, size, trigger=False):
    fields = {"center": center, "size": size}
    if trigger:
        fields["isTrigger"] = True
    return {"type": "BoxCollider", "fields": fields}


def rails(z_center, length):
    return [{"name": "RailL", "position": [-3.1, 0, 0], "components": [box([0, 0.6, z_center], [0.2, 1.6, length])]},
            {"name": "RailR", "position": [3.1, 0, 0], "components": [box([0, 0.6, z_center], [0.2, 1.6, length])]}]


# ---------------------------------------------------------------- prefabs

def prefabs():
    write("prefabs/WordSlot.json", {"root": {
        "name": "WordSlot",
        "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [104, 132]}},
            {"type": "Text", "fields": {"text": "A", "fontSize": 112, "fontStyle": "Bold", "alignment": "MiddleCenter",
                                        "color": "#000000", "raycastTarget": False,
                                        "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow"}},
            {"type": "AudioSource", "fields": {"_clip": "Sounds/SlotTick", "_playOnAwake": False, "_volume": 0.8}},
        ]}})

    write("prefabs/Road.json", {"root": {
        "name": "Road", "tag": "Ground",
        "components": mesh("Track/RoadSegment", ROAD_MATERIALS) + [box([0, -0.25, 5], [6, 0.5, 10])],
        "children": rails(5, 10)}})

    write("prefabs/LetterBall.json", {"root": {
        "prefab": "prefabs/visual/LetterBall.json", "id": "ball",
        "overrides": {"Letter": {"id": "glyph"}},
        "components": [
            {"type": "SphereCollider", "fields": {"radius": 0.5}},
            {"type": "AudioSource", "fields": {"_playOnAwake": False}},
            {"type": "BRELLIX.Ball", "fields": {
                "_ballMesh": {"ref": "ball", "component": "MeshRenderer"},
                "_letterMesh": {"ref": "glyph", "component": "MeshFilter"},
                "_source": {"ref": "ball"},
                "_lettersMesh": ["Letters/" + c for c in LETTERS],
                "_ballMaterials": ["LetterMaterials/" + c for c in LETTERS]}}]}})

    write("prefabs/SpikeTrap.json", {"root": {
        "prefab": "prefabs/visual/Spike.json", "id": "trap",
        "overrides": {"SpikeGFX": {"id": "gfx", "position": [0, -0.75, 0], "components": [
            box([0, 0.25, 0], [1.0, 0.5, 1.0]), {"type": "BRELLIX.ObjectCollision"}]}},
        "components": [{"type": "BRELLIX.Spike", "fields": {
            "_spikeGFX": {"ref": "gfx"}, "_startPos": [0, 0, 0], "_endPos": [0, -0.75, 0]}}]}})

    # The barrel object lies on its side so that its own y axis (the spin axis) runs across the road:
    # the spin then rolls it. The picture is turned back to match.
    write("prefabs/Barrel.json", {"root": {
        "name": "Barrel", "rotation": [0, 0, 90],
        "components": [
            {"type": "CapsuleCollider", "fields": {"radius": 0.75, "height": 2.0, "direction": 1}},
            {"type": "BRELLIX.ObjectCollision"},
            {"type": "BRELLIX.Fennimow.SpikeBarrel", "fields": {"_speed": 5, "_distance": 2, "_dir": [0, 0, 1]}}],
        "children": [{"prefab": "prefabs/visual/SpikedBarrel.json", "name": "Picture", "rotation": [0, 0, -90]}]}})

    # Stands beside the road and punches across it: the spring's mount stretches the spring so that the
    # glove rests beside the outer lane and reaches into it.
    write("prefabs/PunchingBox.json", {"root": {
        "name": "PunchingBox",
        "components": mesh("Track/PunchBox", ["TrackMaterials/HazardYellow", "TrackMaterials/DarkMetal"]) + [
            {"type": "BRELLIX.PunchingBox", "fields": {
                "_punchPosition": {"ref": "tip"}, "_punch": {"ref": "glove"}, "_spring": {"ref": "spring"}}}],
        "children": [
            {"name": "Stand", "position": [0, -0.5, 0], "scale": [1.2, 1, 1.2],
             "components": mesh("Track/PunchBox", ["TrackMaterials/DarkMetal", "TrackMaterials/DarkMetal"])},
            {"name": "SpringMount", "position": [0, 0.6, 0.6], "scale": [1, 1, 2.1], "children": [
                {"id": "spring", "name": "Spring", "scale": [1, 1, 0.55],
                 "components": mesh("Track/PunchSpring", ["TrackMaterials/Metal"]),
                 "children": [{"id": "tip", "name": "PunchPosition", "position": [0, 0, 1]}]}]},
            {"id": "glove", "name": "Glove", "position": [0, 0.6, 1.755], "scale": [1.4, 1.4, 1.4],
             "components": mesh("Track/PunchGlove", ["TrackMaterials/HazardRed", "TrackMaterials/GloveCuff"]) + [
                 box([0, 0, 0.25], [0.7, 0.6, 0.5]), {"type": "BRELLIX.ObjectCollision"}]}]}})

    write("prefabs/Rotator.json", {"root": {
        "prefab": "prefabs/visual/RotatingBar.json",
        "overrides": {"Bar": {"components": [box([0, 0, 0], [6, 0.3, 0.3]), {"type": "BRELLIX.ObjectCollision"}]}}}})

    write("prefabs/JumpPad.json", {"root": {
        "prefab": "prefabs/visual/JumpPad.json",
        "overrides": {"Spring": {"id": "spring"}, "Spring/PunchPosition": {"id": "tip"}, "Plate": {"id": "plate"}},
        "components": [
            box([0, 0.5, 0], [1.4, 1.0, 1.4], trigger=True),
            {"type": "BRELLIX.Jump"},
            {"type": "BRELLIX.JumpTrigger", "fields": {
                "_punchPosition": {"ref": "tip"}, "_punch": {"ref": "plate"}, "_spring": {"ref": "spring"}}}]}})

    write("prefabs/WordGate.json", {"root": {
        "prefab": "prefabs/visual/WordGate.json",
        "components": [box([0, 2, 0], [6.4, 4, 0.6], trigger=True), {"type": "BRELLIX.WordTrigger"}]}})

    write("prefabs/FinishLine.json", {"root": {
        "prefab": "prefabs/visual/FinishLine.json",
        "components": [box([0, 1, 0.5], [6, 2, 1], trigger=True), {"type": "BRELLIX.FinishLine"}]}})

    burst = {"type": "ParticleSystem", "fields": {
        "_main": {"duration": 1, "looping": False, "playOnAwake": False,
                  "startLifetime": {"mode": "TwoConstants", "constantMin": 0.4, "constantMax": 0.9},
                  "startSpeed": {"mode": "TwoConstants", "constantMin": 4, "constantMax": 9},
                  "startSize": {"mode": "TwoConstants", "constantMin": 0.3, "constantMax": 0.7},
                  "startColor": {"mode": "TwoColors", "colorMin": [1, 0.55, 0.1, 1], "colorMax": [1, 0.9, 0.4, 1]},
                  "gravityModifier": 0.3, "simulationSpace": "World", "maxParticles": 64},
        "_emission": {"enabled": True, "rateOverTime": {"mode": "Constant", "constantMin": 0, "constantMax": 0},
                      "bursts": [{"time": 0, "minCount": 36, "maxCount": 36, "cycleCount": 1, "repeatInterval": 0.01}]},
        "_shape": {"enabled": True, "shapeType": "Sphere", "radius": 0.4, "radiusThickness": 1},
        "_colorOverLifetime": {"enabled": True, "color": {"mode": "Gradient", "gradient": {
            "mode": "Blend", "colorKeys": [{"color": [1, 1, 1], "time": 0}, {"color": [0.5, 0.5, 0.5], "time": 1}],
            "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 1}]}}}}}
    # The Cannon component sits at its mount's origin: the shake is centred there.
    write("prefabs/Cannon.json", {"root": {
        "name": "CannonMount",
        "children": [{
            "id": "cannon", "name": "Cannon",
            "components": [
                {"type": "BRELLIX.Cannon", "enabled": False, "fields": {
                    "_shootParticles": {"ref": "muzzle"}, "_shootAudio": {"ref": "cannon"}}},
                {"type": "Animator", "fields": {
                    "states": [{"name": "Idle", "clip": "Animations/CannonIdle"},
                               {"name": "Fire", "clip": "Animations/CannonFire", "next": "Idle"}],
                    "transitions": [{"trigger": "Fire", "to": "Fire"}],
                    "defaultState": "Idle"}},
                {"type": "AudioSource", "fields": {"_clip": "Sounds/CannonShot", "_playOnAwake": False}}],
            "children": [
                {"prefab": "prefabs/visual/Cannon.json", "name": "Body"},
                {"name": "SpawnPoint", "position": [0, 1.55, -0.45]},
                {"id": "muzzle", "name": "ShootParticles", "position": [0, 2.35, 1.7],
                 "components": [burst, {"type": "ParticleSystemRenderer",
                                        "fields": {"_materials": ["Materials/ParticleGlow"]}}]}]}]}})

    write("resources/Animations/CannonIdle.json", {"type": "AnimationClip", "fields": {
        "length": 1, "loop": True,
        "curves": [{"path": "Body", "property": "scale.y", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 1}]}]}})
    # A squash as the charge goes off, the shot leaving at 0.12 s, then a springy return.
    write("resources/Animations/CannonFire.json", {"type": "AnimationClip", "fields": {
        "length": 0.6,
        "curves": [
            {"path": "Body", "property": "scale.y", "keys": [
                {"time": 0, "value": 1}, {"time": 0.1, "value": 0.82}, {"time": 0.22, "value": 1.12},
                {"time": 0.4, "value": 0.96}, {"time": 0.6, "value": 1}]},
            {"path": "Body", "property": "scale.x", "keys": [
                {"time": 0, "value": 1}, {"time": 0.1, "value": 1.12}, {"time": 0.22, "value": 0.94},
                {"time": 0.6, "value": 1}]},
            {"path": "Body", "property": "scale.z", "keys": [
                {"time": 0, "value": 1}, {"time": 0.1, "value": 1.12}, {"time": 0.22, "value": 0.94},
                {"time": 0.6, "value": 1}]}],
        "events": [{"time": 0.12, "function": "Fire"}]}})


# ---------------------------------------------------------------- levels

class Level:
    def __init__(self, number, word, length):
        self.number = number
        self.word = word
        self.length = length  # road from -10 to `length`, the finale after it
        self.objects = []
        self.holes = {}  # section start z -> kind ("outer" or "full")
        self.count = {}

    def name(self, base):
        self.count[base] = self.count.get(base, 0) + 1
        return "%s%d" % (base, self.count[base])

    def letter(self, c, lane, z):
        self.objects.append({"prefab": "prefabs/LetterBall.json", "name": "Letter_" + c, "position": [LANES[lane], 0.5, z],
                             "fields": {"BRELLIX.Ball": {"_character": c, "_lane": lane}}})

    def spike(self, lane, z):
        self.objects.append({"prefab": "prefabs/SpikeTrap.json", "name": self.name("Spike"), "position": [LANES[lane], 0, z]})

    def barrel(self, x, z, direction, distance=2.0, speed=5.0):
        self.objects.append({"prefab": "prefabs/Barrel.json", "name": self.name("Barrel"), "position": [x, 0.75, z],
                             "fields": {"BRELLIX.Fennimow.SpikeBarrel": {"_dir": direction, "_distance": distance, "_speed": speed}}})

    def punching_box(self, side, z):
        self.objects.append({"prefab": "prefabs/PunchingBox.json", "name": self.name("PunchingBox"),
                             "position": [5.7 * side, 0, z], "rotation": [0, -90 * side, 0]})

    def rotator(self, x, z, speed, enabled, half=False):
        entry = {"prefab": "prefabs/Rotator.json", "name": self.name("Rotator"), "position": [x, 0, z],
                 "components": [{"type": "BRELLIX.Rotator", "enabled": enabled,
                                 "fields": {"_rotationSpeed": speed, "_dir": [0, 1, 0]}}]}
        if half:
            entry["overrides"] = {"Bar": {"scale": [0.5, 1, 1]}}
        self.objects.append(entry)

    def jump_pad(self, lane, z):
        self.objects.append({"prefab": "prefabs/JumpPad.json", "name": self.name("JumpPad"), "position": [LANES[lane], 0, z]})

    def road(self):
        out = []
        z = -10
        while z < self.length:
            kind = self.holes.get(z)
            if kind is None:
                out.append({"prefab": "prefabs/Road.json", "name": self.name("Road"), "position": [0, 0, z]})
            else:
                out.append(self.gap(z, kind))
            z += 10
        out.append({"name": "FallNet", "position": [0, -14, (self.length + 100) / 2.0],
                    "components": [box([0, 0, 0], [60, 2, self.length + 240], trigger=True), {"type": "BRELLIX.GameOver"}]})
        return out

    def gap(self, z, kind):
        # The road's middle three units are missing; "outer" keeps a bridge over the two inner lanes.
        children = [
            {"name": "NearSide", "tag": "Ground", "components": [box([0, -0.25, 1.75], [6, 0.5, 3.5])], "children": rails(1.75, 3.5)},
            {"name": "FarSide", "tag": "Ground", "components": [box([0, -0.25, 8.25], [6, 0.5, 3.5])], "children": rails(8.25, 3.5)},
            {"name": "TR", "position": [0, 0.75, 3.0], "components": [box([0, 0, 0], [6, 1.5, 1], trigger=True)]},
            {"name": "LoseHint", "position": [0, -2.4, 5], "components": mesh("Track/LoseZone", ["TrackMaterials/LoseZone", "TrackMaterials/LoseStripe"])},
            {"name": "LoseVolume", "position": [0, -3.5, 5], "components": [box([0, 0, 0], [8, 2, 3.2], trigger=True), {"type": "BRELLIX.GameOver"}]}]
        if kind == "outer":
            children.append({"name": "Bridge", "tag": "Ground", "position": [0, 0, 3.4], "scale": [0.5, 1, 0.32],
                             "components": mesh("Track/RoadSegment", ROAD_MATERIALS) + [box([0, -0.25, 5], [6, 0.5, 10])]})
        return {"name": self.name("Gap"), "position": [0, 0, z],
                "components": mesh("Track/RoadGap", ROAD_MATERIALS), "children": children}

    def finale(self):
        end = self.length
        cannon = end - 4
        row = []
        for k, (a, b) in enumerate(MULTIPLIER_SPANS):
            # The row places its k-th child 20 units after the k-th; the block inside is moved and
            # stretched to cover its own share of the flight.
            local = cannon + (a + b) / 2.0 - (cannon + MULTIPLIER_SPANS[0][0]) - 20 * k
            colour = "TrackMaterials/Multiplier%d" % (k + 1)
            sign_at = max(a, SIGN_FIRST) - (a + b) / 2.0
            row.append({"name": "X%d" % (k + 1), "children": [
                # A label on top would stretch with the block: the standing sign carries it instead.
                {"name": "Block", "tag": "Ground", "position": [0, 0, local], "scale": [1, 1, (b - a) / 18.0],
                 "components": mesh("Track/MultiplierBlock", [colour]) + [box([0, -0.3, 0], [6, 0.6, 18])]},
                {"name": "Sign", "position": [0, 0, local + sign_at], "rotation": [SIGN_TILT, 0, 0],
                 "components": mesh("Track/MultiplierSign%d" % (k + 1),
                                    [colour, "TrackMaterials/MultiplierLabel", "TrackMaterials/DarkMetal"])}]})
        return [
            {"prefab": "prefabs/WordGate.json", "name": "WordGate", "position": [0, 0, end - 22],
             "fields": {"BRELLIX.WordTrigger": {"_word": self.word}}},
            {"prefab": "prefabs/FinishLine.json", "name": "FinishLine", "position": [0, 0, end - 10]},
            {"prefab": "prefabs/Cannon.json", "name": "CannonMount", "position": [0, 0, cannon]},
            {"name": "MultiplierRow", "position": [0, 0, cannon + MULTIPLIER_SPANS[0][0]],
             "components": [{"type": "BRELLIX.Multipliers"}], "children": row}]

    def save(self):
        root = {"id": "level%d" % (self.number - 1), "name": "Level%d" % self.number, "active": False,
                "children": self.road() + self.objects + self.finale()}
        write("levels/Level%d.json" % self.number, {"objects": [root]})


# ---------------------------------------------------------------- the finale row

# Where each multiplier block lies, in units after the cannon. A shot at full power flies 18 s and comes
# down about 87 units on; each block takes about a fifth of that flight (the ball slows as it goes, so
# the blocks shorten), and the last one runs on past the landing. Weaker shots come down earlier.
MULTIPLIER_SPANS = [(4.4, 40.9), (41.0, 61.1), (61.2, 75.5), (75.6, 84.2), (84.3, 97.0)]
# The first sign stands where the ball has risen to its flying height; the others at their block's start.
SIGN_FIRST = 14.0
SIGN_TILT = 25  # degrees leaning back, towards the camera above and behind the ball


# ---------------------------------------------------------------- the levels

# One row per level: the word, the road's length, the holes (start z -> "outer" keeps a bridge over the
# two middle lanes, "full" needs a jump pad), and what lies across the road at each z. Lanes count 0 to
# 3 from the left. Tokens:
#   C2        the letter C in lane 2 (a letter the word does not need, or needs no more, is a decoy)
#   s1        a rising spike in lane 1
#   bz1.5     a spiked barrel rolling to and fro along the road at x 1.5 (covers two lanes)
#   bx0       a spiked barrel swinging across the road about x 0
#   pL pR     a punching box on the left or right side, punching into the outer lane
#   h+ h-     a short rotating bar on the right or left half, turning from the moment the level shows
#   r60       a rotating bar across the whole road, turning at 60 degrees a second once the run starts
#   j1        a jump pad in lane 1
LEVELS = [
    # 1: a short word, a hole in the outer lanes that the ball can be steered into.
    ("CAT", 90, {30: "outer"}, {18: "C1", 48: "A2", 60: "T0"}),
    # 2: decoy letters beside the ones the word needs.
    ("STAR", 120, {50: "outer"}, {18: "S2 P1", 32: "T0 E1 O3", 70: "A1 K2", 86: "R3 B2"}),
    # 3: rising spikes.
    ("MAGIC", 150, {100: "outer"}, {
        16: "M2 W3", 26: "s2 s0", 36: "A1 E0", 48: "s1", 52: "s2", 62: "G3 Q2", 74: "s3 s0",
        88: "I0 L1", 96: "s1", 120: "C2 O3", 126: "s0", 130: "s3"}),
    # 4: spiked barrels, rolling along two lanes and swinging across the road.
    ("ROCKET", 180, {130: "outer"}, {
        16: "R1 B0", 30: "bz1.5", 42: "O0 U1", 56: "bx0", 68: "C2 G3", 82: "bz-1.5", 94: "K3 X2",
        108: "bx0", 120: "E0 F1", 144: "bz-1.5", 154: "T3 I2"}),
    # 5: punching boxes from the road's sides.
    ("PLANET", 200, {60: "outer"}, {
        16: "P2 R1", 28: "pR", 40: "L3 I2", 50: "pL", 80: "A1 O0", 92: "pL", 100: "pR", 112: "N0 M1",
        124: "pL", 132: "pR", 144: "E3 F2", 156: "pR", 168: "T3 Y2"}),
    # 6: jump pads over holes across the whole road.
    ("RAINBOW", 210, {40: "full", 100: "full", 150: "outer"}, {
        16: "R2 E3", 40.5: "j1 j2", 60: "A1 U0", 76: "I0 L1", 100.5: "j0 j3", 120: "N0 M1", 136: "B2 D3",
        166: "O1 Q0", 180: "W0 V1"}),
    # 7: rotating bars, short ones turning from the moment the level shows, long ones from the start.
    ("WIZARDS", 220, {120: "outer"}, {
        16: "W1 M2", 30: "h+", 42: "I0 L1", 56: "r60", 70: "Z2 K3", 84: "h-", 96: "A3 E2", 108: "r75",
        140: "R1 P0", 154: "h+", 166: "D0 B1", 180: "r60", 196: "S3 T2"}),
    # 8: spikes and punching boxes together; a taken letter lies again in the way.
    ("DRAGONS", 210, {110: "outer"}, {
        16: "D2 B3", 26: "s2 s1", 30: "pR", 42: "R0 P1", 54: "s1 pL", 66: "A3 E2", 78: "pR s2",
        90: "G0 Q1", 100: "s0 s3", 126: "O2 U1", 138: "pL pR", 150: "N1 M2", 162: "s1 s2", 166: "pR",
        178: "S0 D1"}),
    # 9: barrels and jump pads.
    ("DIAMOND", 220, {50: "full", 130: "full", 170: "outer"}, {
        16: "D1 K2", 30: "bz1.5", 40: "I0 L1", 50.5: "j0 j1", 66: "A1 E2", 78: "bx0", 90: "M3 W2",
        102: "bz-1.5", 114: "O2 U3", 130.5: "j2 j3", 146: "N3 M2", 158: "bx0", 188: "D1 B2"}),
    # 10: rotating bars and spikes.
    ("JOURNEY", 220, {100: "outer"}, {
        16: "J2 G1", 28: "s1 s2", 38: "h+", 48: "O0 Q1", 60: "r60", 72: "U1 V2", 82: "s0 s3", 90: "h-",
        118: "R2 P3", 130: "r60", 142: "N1 M0", 152: "s1 s2 s3", 164: "E0 F1", 176: "h-", 190: "Y3 V2"}),
    # 11: eight letters; punching boxes, rotating bars, barrels and a jump.
    ("MOUNTAIN", 230, {60: "full", 150: "outer"}, {
        16: "M1 W2", 28: "pL pR", 40: "O2 Q3", 60.5: "j1 j2", 76: "U0 V1", 88: "r60", 100: "N3 H2",
        110: "pR bz-1.5", 122: "T2 F1", 132: "h+", 140: "A0 E1", 166: "I1 L2", 178: "bx0", 186: "pL pR",
        198: "N2 M1"}),
    # 12: spikes, barrels and two jumps.
    ("TREASURE", 210, {70: "full", 160: "full"}, {
        16: "T0 Y1", 26: "s0 s1", 36: "R3 P2", 48: "bz1.5 s0", 58: "E1 F0", 70.5: "j1 j2", 86: "A2 O3",
        98: "bx0", 110: "S3 Z2", 120: "s2 s3", 130: "U0 V1", 142: "bz-1.5 s3", 150: "R2 K1",
        160.5: "j2 j3", 178: "E3 A2", 190: "s0"}),
    # 13: every hazard once.
    ("UNIVERSE", 240, {90: "outer", 170: "full"}, {
        16: "U2 O1", 28: "s2 pL", 40: "N1 M0", 52: "bz1.5", 64: "I0 L1", 76: "h+", 106: "V1 W2",
        118: "pR h-", 130: "E2 F3", 142: "s1 s2", 154: "R3 P0", 170.5: "j3 j0", 190: "S2 C1", 202: "bx0",
        214: "E1 U2"}),
    # 14: three letters to a row; walls of spikes.
    ("ELEPHANT", 210, {120: "outer"}, {
        16: "E1 F2 K0", 28: "s1 s2", 38: "L3 I2", 48: "pR", 60: "E0 O1", 72: "h-", 84: "P2 R1 B3",
        96: "s0 s1 s2", 108: "H3 K2", 136: "A1 M2 W0", 148: "pL pR h+", 160: "N1 U2", 172: "s1 s2",
        184: "T0 Y1 S3", 196: "r75"}),
    # 15: barrels, rotating bars and two jumps.
    ("MIDNIGHT", 240, {60: "full", 140: "full", 200: "outer"}, {
        16: "M2 W1", 28: "bz-1.5", 40: "I3 L2", 60.5: "j2 j3", 76: "D1 B2", 88: "r60", 100: "N0 M1",
        110: "bx0", 120: "h+", 126: "I1 L0", 140.5: "j0 j1", 156: "G2 Q3", 168: "bz1.5", 180: "H0 K1",
        190: "h+", 216: "T2 F1"}),
    # 16: spikes, punches, barrels and jumps close together.
    ("KEYBOARD", 240, {50: "full", 150: "outer", 200: "full"}, {
        16: "K0 X1", 28: "s0 s1 pR", 40: "E2 F3", 50.5: "j2 j1", 66: "Y1 V0", 78: "bz1.5 s0", 90: "B1 P2",
        102: "pL pR s1", 114: "O2 Q3", 126: "bx0", 138: "A3 E2", 166: "R1 P2", 178: "s1 s2", 186: "pL",
        200.5: "j3 j2", 216: "D2 B1"}),
    # 17: rotating bars between spikes and punches.
    ("CHAMPION", 240, {70: "outer", 170: "outer"}, {
        16: "C3 G2", 26: "h+", 38: "H0 K1", 48: "s0 pR", 58: "A1 E2", 86: "M2 N1", 98: "h-", 110: "P3 B2",
        120: "s2 s3", 132: "h-", 144: "I1 U0", 156: "pL pR", 186: "O2 Q1", 198: "r90", 210: "N0 M1"}),
    # 18: everything, tighter.
    ("FIREWORK", 250, {60: "full", 140: "outer", 200: "full"}, {
        16: "F1 T2", 26: "s1 s2", 34: "pR", 44: "I0 L1", 60.5: "j0 j1", 76: "R1 P2", 88: "bz1.5",
        98: "h-", 108: "E3 A2", 118: "s3 pL", 128: "W1 V2", 156: "O2 U1", 168: "h+", 180: "R3 K2",
        190: "s3 s2", 200.5: "j0 j1", 216: "K1 X0", 228: "bx0"}),
    # 19: everything, with three holes.
    ("DINOSAUR", 250, {50: "outer", 120: "full", 200: "full"}, {
        16: "D2 B3", 26: "s2 s3", 36: "I0 L1", 66: "N1 M2", 78: "bz1.5", 90: "h-", 100: "O3 Q2",
        110: "pR", 120.5: "j1 j2", 136: "S2 Z1", 148: "h-", 160: "A0 E1", 170: "s0 pR", 182: "U2 V1",
        200.5: "j1 j2", 216: "R1 P2", 228: "bx0"}),
    # 20: a phrase of two words.
    ("MAGIC WAND", 290, {60: "full", 130: "outer", 190: "full", 250: "outer"}, {
        16: "M1 K2", 26: "s1 s2", 36: "A0 E1", 48: "pL h+", 60.5: "j1 j2", 76: "G2 O3", 88: "r75",
        100: "I3 L2", 110: "bz-1.5 pR", 120: "C2 G1", 146: "W1 V2", 156: "s1 s2", 166: "A3 M2", 176: "bx0",
        190.5: "j2 j3", 206: "N2 U1", 218: "h- pR", 230: "D2 B3", 240: "s0 s3"}),
]


def place(level, z, token):
    head, rest = token[0], token[1:]
    if head.isupper():
        level.letter(head, int(rest), z)
    elif head == "s":
        level.spike(int(rest), z)
    elif token.startswith("bz"):
        level.barrel(float(token[2:]), z, [0, 0, 1])
    elif token.startswith("bx"):
        level.barrel(float(token[2:]), z, [1, 0, 0], distance=1.5, speed=4)
    elif head == "p":
        level.punching_box({"L": -1, "R": 1}[rest], z)
    elif head == "h":
        level.rotator(2.25 if rest == "+" else -2.25, z, 90, True, half=True)
    elif head == "r":
        level.rotator(0.0, z, float(rest), False)
    elif head == "j":
        level.jump_pad(int(rest), z)
    else:
        raise ValueError("unknown token %r at z %s" % (token, z))


def check(number, word, length, holes, rows):
    needed = sorted(word.replace(" ", ""))
    letters = [(z, t[0]) for z, row in rows.items() for t in row.split() if t[0].isupper()]
    # Every letter of the word lies on the road once; the others are decoys.
    found = sorted(c for _, c in letters if c in needed)
    for c in set(needed):
        if found.count(c) < needed.count(c):
            raise ValueError("level %d: %s needs %d of %s" % (number, word, needed.count(c), c))
    for z in holes:
        if z % 10 != 0 or not 0 <= z < length - 30:
            raise ValueError("level %d: a hole must start on a road piece before the finale" % number)
    for z, _ in letters:
        for h, kind in holes.items():
            if h <= z < h + 10:
                raise ValueError("level %d: a letter at z %s lies over a hole" % (number, z))
        if z > length - 24:
            raise ValueError("level %d: a letter at z %s lies past the word gate" % (number, z))


def levels():
    for number, (word, length, holes, rows) in enumerate(LEVELS, start=1):
        check(number, word, length, holes, rows)
        level = Level(number, word, length)
        level.holes.update(holes)
        for z in sorted(rows):
            for token in rows[z].split():
                place(level, z, token)
        level.save()


if __name__ == "__main__":
    prefabs()
    levels()
