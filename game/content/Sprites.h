// Every user-interface picture, drawn at start-up from signed-distance shapes, the bundled font and the
// shape meshes.
#pragma once

#include <vector>

#include "game/content/Font.h"
#include "game/content/ImageData.h"
#include "game/content/MeshData.h"

namespace BRELLIX::Content {

struct SpriteSet {
    // "Coin", "StarFilled", "StarEmpty", "StarLarge", "Ribbon", "Rays", "Panel", "Button", "ButtonRound",
    // "JoystickBase", "JoystickKnob", "Gear", "BadgeFree", "BadgePrice", and the white particle pictures
    // "ParticleStar", "ParticleGlow", "ParticleSpark" that particle colours tint.
    std::vector<ImageData> ui;
    // One picture per shape, in shape-index order, named after the shape.
    std::vector<ImageData> shapePictures;
    // A flat backdrop per unlockable shape (every shape after "Sphere"), named after the shape.
    std::vector<ImageData> silhouettes;
};

ImageData MakeCoinSprite(int size = 128);
ImageData MakeStarSprite(bool filled, int size = 128);
ImageData MakeLargeStarSprite();
ImageData MakeRibbonSprite();
ImageData MakeRaysSprite(int size = 256);
ImageData MakePanelSprite();
ImageData MakeButtonSprite();
ImageData MakeRoundButtonSprite();
ImageData MakeJoystickBaseSprite();
ImageData MakeJoystickKnobSprite();
// The power meter's dial: an arc coloured red (weak) at both ends through yellow to green (strong)
// at the top, for a needle pivoting at the bottom centre that swings 62 degrees either way.
ImageData MakeGaugeSprite();
ImageData MakeGearSprite(int teeth = 8);
ImageData MakeFreeBadgeSprite(const Font& font);
ImageData MakePriceBadgeSprite(const Font& font, int price = 100);
ImageData MakeParticleSprite(const char* kind);  // "ParticleStar", "ParticleGlow" or "ParticleSpark"

SpriteSet MakeSprites(const Font& font, const std::vector<MeshData>& shapes);

}  // namespace BRELLIX::Content
