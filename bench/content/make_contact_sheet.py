#!/usr/bin/env python3
# Writes assets/scenes/ContactSheet.json: every generated piece of content on one 1600 x 1000 screen,
# under an orthographic camera and the game's sun. Edit the layout here and run it again; look at it with
#   spellrunner --headless --scene ContactSheet --window 1600x1000 --screenshot sheet.png@0.2 --seconds 0.25
import json, math, pathlib

PITCH = 40.0
SIN, COS = math.sin(math.radians(PITCH)), math.cos(math.radians(PITCH))
ORTHO = 10.0
CZ = 4.0
objects = []

def z_for(screen_y):
    """The ground z whose contact point shows at `screen_y` (units from the screen's middle)."""
    return round(CZ + screen_y / SIN, 2)

def mesh_obj(name, mesh, materials, pos, rot=None, scale=None, children=None):
    o = {"name": name, "position": pos,
         "components": [{"type": "MeshFilter", "fields": {"_mesh": mesh}},
                        {"type": "MeshRenderer", "fields": {"_materials": materials}}]}
    if rot: o["rotation"] = rot
    if scale: o["scale"] = scale
    if children: o["children"] = children
    return o

def prefab(pf, pos, rot=None, scale=None, **kw):
    o = {"prefab": f"prefabs/visual/{pf}.json", "position": pos}
    if rot: o["rotation"] = rot
    if scale: o["scale"] = scale
    o.update(kw)
    return o

back = 20.0  # far enough that nothing in view comes nearer than the near plane
f = [0, -SIN, COS]
centre = [0.0, 0.0, CZ]
cam_pos = [round(centre[i] - f[i] * back, 3) for i in range(3)]
objects.append({"name": "Main Camera", "tag": "MainCamera", "position": cam_pos, "rotation": [PITCH, 0, 0],
                "components": [{"type": "Camera", "fields": {"_orthographic": True, "_orthographicSize": ORTHO,
                                                             "_near": 0.3, "_far": 100, "_background": "#8ED6FF",
                                                             "_clearFlags": "SolidColor"}}]})
objects.append({"name": "Directional Light", "rotation": [50, -30, 0],
                "components": [{"type": "Light", "fields": {"_type": "Directional", "_color": "#FFF4E0",
                                                            "_intensity": 1.1}}]})
objects.append(mesh_obj("Meadow", "Track/Meadow", ["TrackMaterials/Grass", "TrackMaterials/GrassLight"],
                        [0, -0.02, 10], scale=[1, 1, 0.25]))

# Row 3: the five shapes, then the 26 letter balls ---------------------------------------------------
SHAPES = ["Sphere", "Cube", "Heart", "SoccerBall", "Hexagone"]
SHAPE_MATS = [["LetterMaterials/A"], ["LetterMaterials/E"], ["LetterMaterials/U"],
              ["TrackMaterials/FinishWhite", "TrackMaterials/FinishBlack"], ["LetterMaterials/K"]]
shapes = {"name": "Shapes", "position": [-14.6, 0, z_for(-3.1)], "children": []}
for i, (s, m) in enumerate(zip(SHAPES, SHAPE_MATS)):
    shapes["children"].append(mesh_obj(s, "Shapes/" + s, m, [i * 2.05, 0.7, 0], rot=[PITCH - 15, 20, 0],
                                       scale=[1.4, 1.4, 1.4]))
objects.append(shapes)

BALL = 1.2
letters = {"name": "Letters", "position": [-4.3, 0, z_for(-3.55)], "children": []}
for k in range(26):
    c = chr(65 + k)
    col, row = k % 13, k // 13
    letters["children"].append(prefab("LetterBall", [col * 1.58, 0.5 * BALL, (1 - row) * (1.5 / SIN)],
                                      rot=[PITCH, 0, 0], scale=[BALL, BALL, BALL], name="Ball" + c,
                                      fields={"MeshRenderer": {"_materials": ["LetterMaterials/" + c]}},
                                      overrides={"Letter": {"fields": {"MeshFilter": {"_mesh": "Letters/" + c}}}}))
objects.append(letters)

# Row 2: hazards, the cannon with a ball in its seat, a jump pad throwing a ball ------------------------
seated = prefab("PlayerBall", [0, 0, 0], fields={"MeshRenderer": {"_materials": ["LetterMaterials/L"]}})
# The star burst plays as the ball takes a letter; here it goes off once as the sheet opens, in the
# letter's colour.
burst_color = {"mode": "Color", "colorMin": "#FF60B5"}
burst = prefab("StarBurst", [0, 0, 0], overrides={
    part: {"fields": {"ParticleSystem": {"_main": {"playOnAwake": True, "startColor": burst_color}}}}
    for part in ("Stars", "Glow", "Sparks")})
flying = prefab("PlayerBall", [0, 1.9, 0.3], rot=[PITCH, 0, 0],
                fields={"MeshRenderer": {"_materials": ["LetterMaterials/U"]}}, children=[burst])
hazards = {"name": "Hazards", "position": [0, 0, z_for(-0.4)], "children": [
    prefab("Cannon", [-13.6, 0, 0], rot=[0, -55, 0], overrides={"Seat": {"children": [seated]}}),
    prefab("Spike", [-9.5, 0, 0]),
    prefab("SpikedBarrel", [-5.9, 0.55, 0]),
    prefab("PunchingBox", [-2.0, 0, 0], rot=[0, -90, 0]),
    prefab("RotatingBar", [5.0, 0, 0], rot=[0, 12, 0]),
    prefab("JumpPad", [12.4, 0, 0], children=[flying]),
]}
objects.append(hazards)

# Row 1: road, gap, finish line, lose-volume hint, word gate and the multiplier blocks -----------------
S, SM = 0.5, 0.4
zt = z_for(2.7)
track = {"name": "Track", "position": [0, 0, zt], "children": [
    prefab("RoadSegment", [-14.2, 0, 0], scale=[S, S, S]),
    prefab("RoadGap", [-10.6, 0, 0], scale=[S, S, S]),
    prefab("FinishLine", [-6.9, 0, 0.3], scale=[S, S, S]),
    prefab("LoseZone", [-6.9, 0, 3.9], scale=[S, S, S]),
    prefab("WordGate", [-2.6, 0, 1.6], scale=[S, S, S]),
] + [prefab(f"Multiplier{k}", [1.9 + (k - 1) * 2.75, 0.3 * SM, 9 * SM], scale=[SM, SM, SM]) for k in range(1, 6)]}
objects.append(track)

# The UI strip ------------------------------------------------------------------------------------------
def rect(amin, amax, pos, size, pivot=None):
    f = {"anchorMin": amin, "anchorMax": amax, "anchoredPosition": pos, "sizeDelta": size}
    if pivot: f["pivot"] = pivot
    return {"type": "RectTransform", "fields": f}

def image(name, sprite, pos, size, color="#FFFFFF", extra=None, children=None, anchor=(0, 0)):
    fields = {"sprite": sprite, "color": color, "raycastTarget": False}
    if extra: fields.update(extra)
    o = {"name": name, "components": [rect(list(anchor), list(anchor), pos, size), {"type": "Image", "fields": fields}]}
    if children: o["children"] = children
    return o

def text(name, s, pos, size, font_size, color="#FFFFFF", anchor=(0.5, 0.5)):
    return {"name": name, "components": [rect(list(anchor), list(anchor), pos, size),
                                          {"type": "Text", "fields": {"text": s, "fontSize": font_size, "color": color,
                                                                      "alignment": "MiddleCenter", "fontStyle": "Bold",
                                                                      "raycastTarget": False,
                                                                      "horizontalOverflow": "Overflow"}}]}

strip = [image("Strip", "Sprites/Panel", [800, 152], [1560, 284], color="#FFFFFFEE", extra={"type": "Sliced"})]
# A title ribbon across the top, on a sliced panel.
strip.append(image("Title", "Sprites/Ribbon", [800, 948], [620, 96], color="#FF8A3D", extra={"type": "Sliced"},
                   children=[text("Label", "SPELL RUNNER", [0, 8], [500, 70], 46)]))
y1, y2 = 222, 90
x = 50
# The result screens' sunburst behind the coin.
strip.append(image("Rays", "Sprites/Rays", [x + 48, y1], [124, 124], color="#FFB00080"))
for name, sprite in [("Coin", "Sprites/Coin"), ("StarFilled", "Sprites/StarFilled"), ("StarLarge", "Sprites/StarLarge"),
                     ("StarEmpty", "Sprites/StarEmpty")]:
    strip.append(image(name, sprite, [x + 48, y1], [96, 96]))
    x += 106
x += 10
strip.append(image("Panel", "Sprites/Panel", [x + 110, y1], [220, 110], color="#5B6CFF", extra={"type": "Sliced"},
                   children=[text("Label", "LEVEL 7", [0, 0], [200, 90], 40)]))
x += 236
strip.append(image("Button", "Sprites/Button", [x + 110, y1], [220, 100], color="#3DDC84", extra={"type": "Sliced"},
                   children=[text("Label", "PLAY", [0, 4], [200, 80], 46)]))
x += 236
strip.append(image("ButtonRound", "Sprites/ButtonRound", [x + 50, y1], [100, 100], color="#FF8A3D",
                   children=[text("Label", "II", [0, 3], [80, 80], 40)]))
x += 116
strip.append(image("JoystickBase", "Sprites/JoystickBase", [x + 64, y1], [128, 128], color="#FFFFFF",
                   children=[image("Knob", "Sprites/JoystickKnob", [0, 0], [60, 60], anchor=(0.5, 0.5))]))
x += 144
strip.append(image("BadgeFree", "Sprites/BadgeFree", [x + 70, y1], [141, 64]))
x += 157
strip.append(image("BadgePrice", "Sprites/BadgePrice", [x + 83, y1], [166, 64]))
x = 50
for s in SHAPES:
    strip.append(image("Picture" + s, "ShapePictures/" + s, [x + 55, y2], [110, 110]))
    x += 122
x += 40
for s in SHAPES[1:]:
    strip.append(image("Silhouette" + s, "Silhouettes/" + s, [x + 55, y2], [110, 110]))
    x += 122
# Unlock progress as the level-complete screen shows it: the picture fills up over its silhouette.
x += 20
strip.append(image("UnlockBackdrop", "Silhouettes/Heart", [x + 55, y2], [110, 110],
                   children=[image("UnlockFill", "ShapePictures/Heart", [0, 0], [110, 110], anchor=(0.5, 0.5),
                                   extra={"type": "Filled", "fillMethod": "Vertical", "fillAmount": 0.66})]))
strip.append(text("UnlockLabel", "66%", [x + 55 - 800, y2 - 500 - 60], [110, 28], 24, color="#1E2A4A"))
x += 140
strip.append(image("Pill", "Sprites/ButtonRound", [x + 105, y2], [210, 76], color="#FF4A75", extra={"type": "Sliced"},
                   children=[text("Label", "CLAIM", [0, 3], [200, 70], 38)]))
canvas = {"name": "Canvas", "components": [
    {"type": "RectTransform"}, {"type": "Canvas"},
    {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1600, 1000],
                                        "matchWidthOrHeight": 0.5}}],
    "children": strip}
objects.append(canvas)

OUT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "scenes" / "ContactSheet.json"
with open(OUT, "w") as fh:
    json.dump({"objects": objects}, fh, indent=2)
    fh.write("\n")
