// What the renderer reads from the model: draw order, colours under canvas groups, and the parts
// of an image that preserve-aspect and bar fills leave visible.
#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiWorld.h"

using namespace engine;
using uitest::UiWorld;

namespace {

// Text has a colour alpha of 0.8 under two groups of 0.5, which gives 0.8 * 0.5 * 0.5 = 0.2. Once
// Inner ignores its parents, Toast's factor drops out but Inner's own stays: 0.8 * 0.5 = 0.4.
TEST(DrawModel, GroupsMultiplyAlphaAndIgnoringParentsStopsThem) {
    UiWorld w;
    GameObject* toast = w.Box("Toast", nullptr, {0, 0}, {400, 100}, false);
    toast->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    GameObject* inner = w.Box("Inner", toast, {0, 0}, {100, 100}, false);
    inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    GameObject* text = w.Box("Text", inner, {0, 0}, {50, 50}, false);
    auto* image = text->GetComponent<Image>();
    image->SetColor({1, 1, 1, 0.8f});
    EXPECT_NEAR(image->DrawColor().a, 0.2f, 1e-6f);
    inner->GetComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
    EXPECT_NEAR(image->DrawColor().a, 0.4f, 1e-6f);
    // Draw order is depth-first in child order: the toast, then what it holds, then later siblings.
    w.Box("Later", nullptr, {0, 0}, {10, 10}, false);
    std::vector<std::string> names;
    for (Graphic* g : UiSystem::Get().GraphicsInDrawOrder()) names.push_back(g->gameObject()->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Toast", "Inner", "Text", "Later"}));
}

// Rectangles are in the image's own units around its centre, as x, y, width, height. Fitting 200 x
// 100 into 100 x 100 takes the smaller scale, 0.5, so the picture is 100 x 50 and starts at y =
// -25.
TEST(DrawModel, PreserveAspectAndBarFills) {
    UiWorld w;
    auto texture = std::make_shared<Texture2D>(200, 100, "coin");
    auto sprite = Sprite::Create(texture);
    EXPECT_EQ(sprite->GetRect(), (Rect{0, 0, 200, 100})) << "an empty rect means the whole texture";
    GameObject* go = w.Box("Picture", nullptr, {0, 0}, {100, 100}, false);
    auto* image = go->GetComponent<Image>();
    image->SetSprite(sprite);
    EXPECT_EQ(image->DrawRect(), (Rect{-50, -50, 100, 100}));
    image->SetPreserveAspect(true);
    EXPECT_EQ(image->DrawRect(), (Rect{-50, -25, 100, 50}));
    // The preferred size comes from the sprite and not from the box, which is 100 x 100.
    EXPECT_EQ(image->PreferredSize(), (Vector2{200, 100}));
    // Switched off again so that the bar fills below are measured on the full box.
    image->SetPreserveAspect(false);
    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Horizontal);
    image->SetFillOrigin(static_cast<int>(OriginHorizontal::Right));
    // Amounts above 1 are clamped when set.
    image->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.f);
    image->SetFillAmount(0.25f);
    // A quarter of 100 is 25, and counting from the right edge at 50 the bar starts at x = 25.
    EXPECT_EQ(image->FilledRect(), (Rect{25, -50, 25, 100}));
    image->SetFillMethod(FillMethod::Vertical);
    // The origin is a plain int taken from a different enum for each method, so it is set anew
    // along with the method. The amount of 0.25 carries over.
    image->SetFillOrigin(static_cast<int>(OriginVertical::Bottom));
    EXPECT_EQ(image->FilledRect(), (Rect{-50, -50, 100, 25}));
}

}  // namespace
