#include "game/content/Sprites.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "game/content/Canvas.h"
#include "game/content/MeshPicture.h"
#include "game/content/ParallelMap.h"
#include "game/content/Sdf.h"

namespace BRELLIX::Content {

using engine::Color;
using engine::Vector2;

namespace {

// A vertical gradient from `top` to `bottom` across [y0, y1].
Canvas::Paint Vertical(Color top, Color bottom, float y0, float y1) {
    return [=](Vector2 p) { return Color::Lerp(top, bottom, (p.y - y0) / (y1 - y0)); };
}

std::u32string Digits(int value) {
    std::u32string out;
    for (char c : std::to_string(value)) out.push_back(static_cast<char32_t>(c));
    return out;
}

// Draws a small coin (disc, rim and highlight) centred at `c` with radius `r`.
void DrawCoin(Canvas& canvas, Vector2 c, float r) {
    canvas.Fill(
        [=](Vector2 p) {
            return Sdf::Circle(p + Vector2{0.f, -r * 0.06f}, c, r * 0.98f);
        },
        Color::Hex("#A8610A"));  // the coin's edge, seen below its face
    canvas.Fill([=](Vector2 p) { return Sdf::Circle(p, c, r * 0.94f); },
                Vertical(Color::Hex("#FFE066"), Color::Hex("#F2A516"), c.y - r, c.y + r));
    canvas.Fill([=](Vector2 p) { return Sdf::Ring(p, c, r * 0.74f, r * 0.045f); }, Color::Hex("#C9800E"));
    canvas.Fill(
        [=](Vector2 p) {
            return Sdf::Star(p, c + Vector2{0.f, r * 0.04f}, r * 0.46f, 0.45f);
        },
        Vertical(Color::Hex("#FFF3B0"), Color::Hex("#F7B92E"), c.y - r * 0.5f, c.y + r * 0.5f));
    // A glint along the upper left of the rim, kept on the coin's face.
    canvas.Fill(
        [=](Vector2 p) {
            const float glint = Sdf::Ring(p, c, r * 0.82f, r * 0.03f) + (p.x - c.x + p.y - c.y) * 0.08f;
            return std::max(glint, Sdf::Circle(p, c, r * 0.9f));
        },
        Color{1.f, 1.f, 1.f, 0.45f});
}

ImageData Pill(const Font& font, const std::u32string& text, Color top, Color bottom, bool withCoin) {
    const int height = 64;
    const auto label = font.RenderText(text, 44.f, 0);
    const int coinSpace = withCoin ? 52 : 0;
    const int width = std::max(height * 2, label.width + coinSpace + 40);
    Canvas canvas(width, height);
    const Vector2 centre{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
    const Vector2 half{static_cast<float>(width) * 0.5f - 2.f, static_cast<float>(height) * 0.5f - 2.f};
    canvas.Fill(
        [=](Vector2 p) {
            return Sdf::RoundedBox(p, centre + Vector2{0.f, 2.f}, half, half.y);
        },
        Color{0.f, 0.f, 0.f, 0.25f});
    canvas.Fill(
        [=](Vector2 p) {
            return Sdf::RoundedBox(p, centre, half - Vector2{0.f, 2.f}, half.y - 2.f);
        },
        Vertical(top, bottom, 0.f, static_cast<float>(height)));
    const int textX = (width - label.width - coinSpace) / 2 + coinSpace;
    const int textY = (height - label.height) / 2;
    canvas.Stamp(label, textX + 1, textY + 2, Color{0.f, 0.f, 0.f, 0.3f});
    canvas.Stamp(label, textX, textY, Color::White());
    if (withCoin) DrawCoin(canvas, {static_cast<float>(textX - 28), centre.y}, 21.f);
    return canvas.ToImage("");
}

}  // namespace

ImageData MakeCoinSprite(int size) {
    Canvas canvas(size, size);
    const float s = static_cast<float>(size);
    DrawCoin(canvas, {s * 0.5f, s * 0.48f}, s * 0.47f);
    ImageData img = canvas.ToImage("Coin");
    return img;
}

ImageData MakeStarSprite(bool filled, int size) {
    Canvas canvas(size, size);
    const float s = static_cast<float>(size);
    const Vector2 c{s * 0.5f, s * 0.53f};
    const float r = s * 0.47f;
    if (filled) {
        canvas.Fill([=](Vector2 p) { return Sdf::Star(p, c, r, 0.5f) - s * 0.02f; }, Color::Hex("#D9780B"));
        canvas.Fill([=](Vector2 p) { return Sdf::Star(p, c, r * 0.9f, 0.5f); },
                    Vertical(Color::Hex("#FFF07A"), Color::Hex("#FFB000"), c.y - r, c.y + r * 0.8f));
        // A soft sheen over the upper half.
        canvas.Fill(
            [=](Vector2 p) { return std::max(Sdf::Star(p, c, r * 0.72f, 0.5f), p.y - c.y + r * 0.05f); },
            Color{1.f, 1.f, 1.f, 0.35f});
    } else {
        canvas.Fill([=](Vector2 p) { return Sdf::Star(p, c, r, 0.5f) - s * 0.02f; },
                    Color{0.1f, 0.12f, 0.2f, 0.9f});
        canvas.Fill([=](Vector2 p) { return Sdf::Star(p, c, r * 0.86f, 0.5f); },
                    Color{0.3f, 0.34f, 0.46f, 0.95f});
    }
    return canvas.ToImage(filled ? "StarFilled" : "StarEmpty");
}

ImageData MakeLargeStarSprite() {
    // The result screens' stars stand 230 to 300 units tall: drawn large so they stay crisp.
    ImageData img = MakeStarSprite(true, 256);
    img.name = "StarLarge";
    return img;
}

ImageData MakeRibbonSprite() {
    // White so that images tint it: a band over two notched tails, the folds a shade darker.
    const float w = 320.f, h = 120.f;
    Canvas canvas(static_cast<int>(w), static_cast<int>(h));
    const Color fold{0.55f, 0.55f, 0.55f, 1.f};
    const Color tail{0.8f, 0.8f, 0.8f, 1.f};
    for (float side : {-1.f, 1.f}) {
        // The tail's outer end runs from x = 2 to 66, with a V cut into its end.
        canvas.Fill(
            [=](Vector2 p) {
                const float x = side < 0.f ? p.x : w - p.x;
                const float box = std::max({2.f - x, x - 70.f, 34.f - p.y, p.y - 114.f});
                const float notch = 24.f * (1.f - std::fabs(p.y - 74.f) / 40.f) + 2.f - x;
                return std::max(box, notch);
            },
            tail);
        // The fold where the band turns under.
        canvas.Fill(
            [=](Vector2 p) {
                const float x = side < 0.f ? p.x : w - p.x;
                return std::max({46.f - x, x - 70.f, 86.f - p.y, p.y - 100.f - 0.6f * (70.f - x)});
            },
            fold);
    }
    canvas.Fill(
        [=](Vector2 p) {
            return Sdf::RoundedBox(p, {w * 0.5f, 50.f}, {w * 0.5f - 46.f, 40.f}, 10.f);
        },
        Vertical(Color::White(), Color{0.88f, 0.88f, 0.88f, 1.f}, 10.f, 90.f));
    ImageData img = canvas.ToImage("Ribbon");
    img.border[0] = img.border[2] = 80;
    img.border[1] = img.border[3] = 0;
    return img;
}

ImageData MakeRaysSprite(int size) {
    // A soft sunburst of sixteen rays fading outwards; tinted by the image that shows it.
    Canvas canvas(size, size);
    const float s = static_cast<float>(size);
    const Vector2 c{s * 0.5f, s * 0.5f};
    const float radius = s * 0.5f - 1.f;
    canvas.Fill([=](Vector2 p) { return Sdf::Circle(p, c, radius); },
                [=](Vector2 p) {
                    const Vector2 d = p - c;
                    const float r = Sdf::Length(d) / radius;
                    const float wave = 0.5f + 0.5f * std::cos(std::atan2(d.y, d.x) * 16.f);
                    const float ray = std::clamp((wave - 0.35f) / 0.3f, 0.f, 1.f);
                    const float fade = std::pow(std::max(0.f, 1.f - r), 1.4f);
                    const float core = std::pow(std::max(0.f, 1.f - r * 1.6f), 2.f);
                    return Color{1.f, 1.f, 1.f, std::min(1.f, ray * fade + core * 0.6f)};
                });
    return canvas.ToImage("Rays");
}

ImageData MakePanelSprite() {
    // White so that images tint it; the wide rounded corners survive nine-slice stretching.
    Canvas canvas(96, 96);
    canvas.Fill(
        [](Vector2 p) {
            return Sdf::RoundedBox(p, {48.f, 48.f}, {47.f, 47.f}, 28.f);
        },
        Color::White());
    ImageData img = canvas.ToImage("Panel");
    std::fill(std::begin(img.border), std::end(img.border), 36);
    return img;
}

ImageData MakeButtonSprite() {
    Canvas canvas(128, 80);
    canvas.Fill(
        [](Vector2 p) {
            return Sdf::RoundedBox(p, {64.f, 42.f}, {63.f, 37.f}, 26.f);
        },
        Color{0.72f, 0.72f, 0.72f, 1.f});  // the lip underneath
    canvas.Fill(
        [](Vector2 p) {
            return Sdf::RoundedBox(p, {64.f, 37.f}, {63.f, 36.f}, 26.f);
        },
        Vertical(Color::White(), Color{0.9f, 0.9f, 0.9f, 1.f}, 0.f, 74.f));
    ImageData img = canvas.ToImage("Button");
    img.border[0] = img.border[2] = 34;
    img.border[1] = img.border[3] = 32;
    return img;
}

ImageData MakeRoundButtonSprite() {
    Canvas canvas(96, 96);
    canvas.Fill(
        [](Vector2 p) {
            return Sdf::Circle(p, {48.f, 50.f}, 45.f);
        },
        Color{0.72f, 0.72f, 0.72f, 1.f});
    canvas.Fill(
        [](Vector2 p) {
            return Sdf::Circle(p, {48.f, 46.f}, 45.f);
        },
        Vertical(Color::White(), Color{0.9f, 0.9f, 0.9f, 1.f}, 0.f, 92.f));
    ImageData img = canvas.ToImage("ButtonRound");
    // Sliced, it stretches into a pill with round ends; drawn simple, it stays a circle.
    std::fill(std::begin(img.border), std::end(img.border), 46);
    return img;
}

ImageData MakeJoystickBaseSprite() {
    Canvas canvas(256, 256);
    const Vector2 c{128.f, 128.f};
    canvas.Fill([=](Vector2 p) { return Sdf::Circle(p, c, 124.f); }, Color{0.f, 0.f, 0.f, 0.28f});
    canvas.Fill([=](Vector2 p) { return Sdf::Ring(p, c, 118.f, 4.f); }, Color{1.f, 1.f, 1.f, 0.8f});
    // Left and right chevrons: the stick only steers sideways.
    for (float side : {-1.f, 1.f}) {
        const Vector2 tip{c.x + side * 100.f, c.y};
        const Vector2 up{c.x + side * 84.f, c.y - 16.f}, down{c.x + side * 84.f, c.y + 16.f};
        canvas.Fill(
            [=](Vector2 p) {
                return std::min(Sdf::Segment(p, up, tip, 4.f), Sdf::Segment(p, down, tip, 4.f));
            },
            Color{1.f, 1.f, 1.f, 0.8f});
    }
    return canvas.ToImage("JoystickBase");
}

ImageData MakeGaugeSprite() {
    Canvas canvas(512, 288);
    const Vector2 c{256.f, 276.f};
    constexpr float RADIUS = 212.f, DEG = 3.14159265f / 180.f;
    // Degrees from straight up, positive to either side.
    auto angle = [=](Vector2 p) { return std::fabs(std::atan2(p.x - c.x, c.y - p.y)) / DEG; };
    // The arc limited to `limit` degrees either side, as a distance along the rim in pixels.
    auto arc = [=](float halfWidth, float limit) {
        return [=](Vector2 p) {
            return std::max(Sdf::Ring(p, c, RADIUS, halfWidth), (angle(p) - limit) * DEG * RADIUS);
        };
    };
    // A dark bowl under the whole dial, so the needle reads over any road or sky.
    canvas.Fill([=](Vector2 p) { return std::max(Sdf::Circle(p, c, RADIUS + 40.f), p.y - c.y - 10.f); },
                Color{0.04f, 0.07f, 0.19f, 0.78f});
    canvas.Fill(arc(50.f, 72.f), Color::Hex("#0B1330"));
    const Color strong = Color::Hex("#3DDC84"), middle = Color::Hex("#FFC928"), weak = Color::Hex("#E8333A");
    canvas.Fill(arc(38.f, 66.f), [=](Vector2 p) {
        // The colour of the force where the needle points: strongest upright, weakest at the ends.
        const float t = std::clamp(angle(p) / 62.f, 0.f, 1.f);
        return t < 0.5f ? Color::Lerp(strong, middle, t * 2.f) : Color::Lerp(middle, weak, t * 2.f - 1.f);
    });
    // Ticks every 15.5 degrees, dark notches across the colour.
    for (int k = -4; k <= 4; ++k) {
        const float a = static_cast<float>(k) * 15.5f * DEG;
        const Vector2 dir{std::sin(a), -std::cos(a)};
        const Vector2 inner = c + dir * (RADIUS - 38.f), outer = c + dir * (RADIUS - 22.f);
        canvas.Fill([=](Vector2 p) { return Sdf::Segment(p, inner, outer, 3.f); },
                    Color{0.04f, 0.07f, 0.19f, 0.8f});
    }
    return canvas.ToImage("Gauge");
}

ImageData MakeJoystickKnobSprite() {
    Canvas canvas(128, 128);
    const Vector2 c{64.f, 64.f};
    canvas.Fill(
        [=](Vector2 p) {
            return Sdf::Circle(p, c + Vector2{0.f, 3.f}, 58.f);
        },
        Color{0.f, 0.f, 0.f, 0.3f});
    canvas.Fill([=](Vector2 p) { return Sdf::Circle(p, c, 58.f); },
                [=](Vector2 p) {
                    // Lit from the upper left, like a dome.
                    const float d = Sdf::Length(p - (c + Vector2{-18.f, -20.f})) / 90.f;
                    return Color::Lerp(Color::White(), Color{0.78f, 0.8f, 0.86f, 1.f}, d);
                });
    return canvas.ToImage("JoystickKnob");
}

ImageData MakeGearSprite(int teeth) {
    // White so that images tint it: a toothed wheel with a round hole, the settings button's icon.
    const int size = 128;
    Canvas canvas(size, size);
    const Vector2 c{64.f, 64.f};
    const float body = 40.f, tip = 60.f, toothHalfWidth = 10.f, hole = 17.f;
    canvas.Fill(
        [=](Vector2 p) {
            const Vector2 d = p - c;
            float dist = Sdf::Length(d) - body;
            for (int k = 0; k < teeth; ++k) {
                const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(teeth);
                // The point in the tooth's own frame: x out along the tooth, y across it.
                const Vector2 q{d.x * std::cos(a) + d.y * std::sin(a),
                                -d.x * std::sin(a) + d.y * std::cos(a)};
                const float half = (tip - body + 8.f) * 0.5f;
                dist = std::min(dist, Sdf::RoundedBox(q, {tip - half, 0.f}, {half, toothHalfWidth}, 4.f));
            }
            return std::max(dist, -(Sdf::Length(d) - hole));
        },
        Color::White());
    return canvas.ToImage("Gear");
}

ImageData MakeFreeBadgeSprite(const Font& font) {
    ImageData img = Pill(font, U"FREE", Color::Hex("#5EE06A"), Color::Hex("#229A3A"), false);
    img.name = "BadgeFree";
    return img;
}

ImageData MakePriceBadgeSprite(const Font& font, int price) {
    ImageData img = Pill(font, Digits(price), Color::Hex("#FFA23A"), Color::Hex("#E0590F"), true);
    img.name = "BadgePrice";
    return img;
}

ImageData MakeParticleSprite(const char* kind) {
    Canvas canvas(64, 64);
    const Vector2 c{32.f, 32.f};
    const std::string k = kind;
    if (k == "ParticleStar") {
        canvas.Fill([=](Vector2 p) { return Sdf::Star(p, c, 29.f, 0.5f) - 1.f; }, Color::White());
    } else {
        // A soft round falloff; the spark's core is tighter and brighter.
        const float core = k == "ParticleSpark" ? 0.35f : 0.f;
        canvas.Fill([=](Vector2 p) { return Sdf::Circle(p, c, 31.f); },
                    [=](Vector2 p) {
                        const float r = std::min(1.f, Sdf::Length(p - c) / 31.f);
                        const float falloff = std::clamp((1.f - r) / (1.f - core), 0.f, 1.f);
                        return Color{1.f, 1.f, 1.f, falloff * falloff};
                    });
    }
    return canvas.ToImage(kind);
}

SpriteSet MakeSprites(const Font& font, const std::vector<MeshData>& shapes) {
    // Each picture is drawn from its own shapes alone, so they are all drawn at once.
    using Maker = ImageData (*)(const Font&);
    static constexpr Maker UI[] = {
        [](const Font&) { return MakeCoinSprite(); },
        [](const Font&) { return MakeStarSprite(true); },
        [](const Font&) { return MakeStarSprite(false); },
        [](const Font&) { return MakeLargeStarSprite(); },
        [](const Font&) { return MakeRibbonSprite(); },
        [](const Font&) { return MakeRaysSprite(); },
        [](const Font&) { return MakePanelSprite(); },
        [](const Font&) { return MakeButtonSprite(); },
        [](const Font&) { return MakeRoundButtonSprite(); },
        [](const Font&) { return MakeJoystickBaseSprite(); },
        [](const Font&) { return MakeJoystickKnobSprite(); },
        [](const Font&) { return MakeGaugeSprite(); },
        [](const Font&) { return MakeGearSprite(); },
        [](const Font& f) { return MakeFreeBadgeSprite(f); },
        [](const Font& f) { return MakePriceBadgeSprite(f); },
        [](const Font&) { return MakeParticleSprite("ParticleStar"); },
        [](const Font&) { return MakeParticleSprite("ParticleGlow"); },
        [](const Font&) { return MakeParticleSprite("ParticleSpark"); },
    };
    constexpr std::size_t UI_COUNT = std::size(UI);
    MeshPictureStyle style;
    style.subMeshColors = {Color::Hex("#F4F6FF"), Color::Hex("#20222B")};  // white body, black soccer pentagons
    // One list of jobs, the shape pictures (the costliest) first so they start first; a user-interface
    // picture comes back as a picture without a silhouette.
    std::vector<MeshPictureResult> made = ParallelMap(shapes.size() + UI_COUNT, [&](std::size_t k) {
        if (k < shapes.size()) return MeshPicture::Render(shapes[k], style, shapes[k].name);
        return MeshPictureResult{UI[k - shapes.size()](font), {}};
    });
    SpriteSet set;
    for (std::size_t k = shapes.size(); k < made.size(); ++k) set.ui.push_back(std::move(made[k].picture));
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        set.shapePictures.push_back(std::move(made[i].picture));
        // The sphere is owned from the start, so only the others have an unlock bar.
        if (i > 0) set.silhouettes.push_back(std::move(made[i].silhouette));
    }
    return set;
}

}  // namespace BRELLIX::Content
