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
        blocks = []
        for k in range(5):
            blocks.append({"prefab": "prefabs/visual/Multiplier%d.json" % (k + 1), "name": "X%d" % (k + 1), "tag": "Ground",
                           "components": [box([0, -0.3, 0], [6, 0.6, 18])]})
        return [
            {"prefab": "prefabs/WordGate.json", "name": "WordGate", "position": [0, 0, end - 22],
             "fields": {"BRELLIX.WordTrigger": {"_word": self.word}}},
            {"prefab": "prefabs/FinishLine.json", "name": "FinishLine", "position": [0, 0, end - 10]},
            {"prefab": "prefabs/Cannon.json", "name": "CannonMount", "position": [0, 0, end - 4]},
            {"name": "MultiplierRow", "position": [0, 0, end + 12], "components": [{"type": "BRELLIX.Multipliers"}],
             "children": blocks}]

    def save(self):
        root = {"id": "level%d" % (self.number - 1), "name": "Level%d" % self.number, "active": False,
                "children": self.road() + self.objects + self.finale()}
        write("levels/Level%d.json" % self.number, {"objects": [root]})


def levels():
    # 1: a short word, a hole in the outer lanes that the ball can be steered into.
    l = Level(1, "CAT", 90)
    l.holes[30] = "outer"
    l.letter("C", 1, 18)
    l.letter("A", 2, 48)
    l.letter("T", 0, 60)
    l.save()

    # 2: decoy letters beside the ones the word needs.
    l = Level(2, "STAR", 120)
    l.holes[50] = "outer"
    l.letter("S", 2, 18); l.letter("P", 1, 18)
    l.letter("T", 0, 32); l.letter("E", 1, 32); l.letter("O", 3, 32)
    l.letter("A", 1, 70); l.letter("K", 2, 70)
    l.letter("R", 3, 86); l.letter("B", 2, 86)
    l.save()

    # 3: rising spikes.
    l = Level(3, "MAGIC", 150)
    l.holes[100] = "outer"
    l.letter("M", 2, 16); l.letter("W", 3, 16)
    l.spike(2, 26); l.spike(0, 26)
    l.letter("A", 1, 36); l.letter("E", 0, 36)
    l.spike(1, 48); l.spike(2, 52)
    l.letter("G", 3, 62); l.letter("Q", 2, 62)
    l.spike(3, 74); l.spike(0, 74)
    l.letter("I", 0, 88); l.letter("L", 1, 88)
    l.spike(1, 96)
    l.letter("C", 2, 120); l.letter("O", 3, 120)
    l.spike(0, 126); l.spike(3, 130)
    l.save()

    # 4: spiked barrels, rolling along the road over two lanes and swinging across it.
    l = Level(4, "ROCKET", 180)
    l.holes[130] = "outer"
    l.letter("R", 1, 16); l.letter("B", 0, 16)
    l.barrel(1.5, 30, [0, 0, 1])
    l.letter("O", 0, 42); l.letter("U", 1, 42)
    l.spike(0, 54); l.spike(3, 54)
    l.letter("C", 2, 66); l.letter("G", 3, 66)
    l.barrel(0.0, 80, [1, 0, 0], distance=1.5, speed=4)
    l.letter("K", 3, 92); l.letter("X", 2, 92)
    l.spike(1, 102); l.spike(2, 106)
    l.letter("E", 0, 116); l.letter("F", 1, 116)
    l.barrel(-1.5, 146, [0, 0, 1])
    l.letter("T", 3, 156); l.letter("I", 2, 156)
    l.save()

    # 5: punching boxes from the road's sides.
    l = Level(5, "PLANET", 190)
    l.holes[60] = "outer"
    l.letter("P", 2, 16); l.letter("R", 1, 16)
    l.punching_box(1, 28)
    l.letter("L", 3, 40); l.letter("I", 2, 40)
    l.spike(1, 50)
    l.letter("A", 1, 76); l.letter("O", 0, 76)
    l.punching_box(-1, 88)
    l.barrel(1.5, 98, [0, 0, 1])
    l.letter("N", 0, 110); l.letter("M", 1, 110)
    l.punching_box(1, 122); l.punching_box(-1, 130)
    l.letter("E", 2, 142); l.letter("F", 3, 142)
    l.spike(2, 152); l.spike(1, 156)
    l.letter("T", 3, 166); l.letter("Y", 2, 166)
    l.save()

    # 6: jump pads over a gap across the whole road.
    l = Level(6, "RAINBOW", 200)
    l.holes[40] = "full"
    l.holes[130] = "outer"
    l.letter("R", 2, 16); l.letter("E", 3, 16)
    l.jump_pad(1, 40.5); l.jump_pad(2, 40.5)
    l.letter("A", 1, 60); l.letter("U", 0, 60)
    l.spike(1, 70); l.spike(3, 70)
    l.letter("I", 0, 82); l.letter("L", 1, 82)
    l.punching_box(-1, 94)
    l.letter("N", 2, 104); l.letter("M", 3, 104)
    l.barrel(-1.5, 118, [0, 0, 1])
    l.letter("B", 3, 146); l.letter("D", 2, 146)
    l.letter("O", 1, 160); l.letter("Q", 0, 160)
    l.spike(2, 170)
    l.letter("W", 0, 180); l.letter("V", 1, 180)
    l.save()

    # 7: rotating bars, one turning from the moment the level shows, one from the start.
    l = Level(7, "WIZARDS", 220)
    l.holes[120] = "full"
    l.letter("W", 1, 16); l.letter("M", 2, 16)
    l.rotator(2.25, 30, 90, True, half=True)
    l.letter("I", 0, 42); l.letter("L", 1, 42)
    l.spike(0, 52)
    l.letter("Z", 2, 62); l.letter("K", 3, 62)
    l.rotator(0.0, 80, 60, False)
    l.letter("A", 3, 96); l.letter("E", 2, 96)
    l.punching_box(1, 106)
    l.jump_pad(0, 120.5); l.jump_pad(3, 120.5)
    l.letter("R", 0, 140); l.letter("P", 1, 140)
    l.barrel(1.5, 152, [0, 0, 1])
    l.letter("D", 1, 166); l.letter("B", 0, 166)
    l.rotator(-2.25, 180, 90, True, half=True)
    l.letter("S", 3, 196); l.letter("T", 2, 196)
    l.save()


if __name__ == "__main__":
    prefabs()
    levels()
