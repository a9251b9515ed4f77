// Every screen of the real game scene laid out at the window shapes players have, portrait and
// landscape: each visible label's text, measured with the game's own font as the renderer lays it
// out, stays inside its parent's rectangle and on screen, and no two controls a player can reach
// partly cover each other. The screens are reached by playing: the bot wins a level that unlocks a
// ball (start, play, meter, each stage of the win screen, the popup), a wall ends a run (game over),
// and the gear and the hidden hold open the settings, the login and the testers' tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Screen.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameController.h"
#include "game/ui/Victory.h"
#include "game/settings/DeveloperOptions.h"
#include "game/track/ObjectCollision.h"
#include "tests/game/settings/TestPassword.h"
#include "tests/support/GameWorld.h"
#ifdef SPELL_HAS_FONT_ATLAS
#include "engine/backends/sdl_gl/GlFontAtlas.h"
#endif

namespace {

// Half a pixel of rounding either way is not a fault a player can see.
constexpr float SLACK = 1.f;

struct Shape {
    int width, height;
};

std::string PathOf(engine::GameObject* go) {
    std::string path = go->Name();
    for (engine::Transform* t = go->transform()->Parent(); t; t = t->Parent())
        path = t->gameObject()->Name() + "/" + path;
    return path;
}

std::string Describe(const engine::Rect& r) {
    std::ostringstream out;
    out << "[" << std::lround(r.x) << "," << std::lround(r.y) << " " << std::lround(r.width) << "x"
        << std::lround(r.height) << "]";
    return out.str();
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK &&
           inner.x + inner.width <= outer.x + outer.width + SLACK &&
           inner.y + inner.height <= outer.y + outer.height + SLACK;
}

float OverlapArea(const engine::Rect& a, const engine::Rect& b) {
    float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0.f && h > 0.f ? w * h : 0.f;
}

// The label's measured text box in screen pixels.
engine::Rect ScreenBox(engine::Text& text, const engine::FontMetrics& font, bool& truncated) {
    engine::RectTransform* rt = text.GetRectTransform();
    const engine::Rect local = rt->GetRect();
    const engine::Rect screen = rt->ScreenRect();
    truncated = false;
    if (std::fabs(local.width) < 1e-3f || std::fabs(local.height) < 1e-3f)
        return {screen.x, screen.y, 0.f, 0.f};
    const float sx = screen.width / local.width, sy = screen.height / local.height;
    engine::MeasuredText m = engine::TextLayout::Measure(text, font, sy);
    truncated = m.truncated;
    return {screen.x + (m.box.x - local.x) * sx, screen.y + (m.box.y - local.y) * sy, m.box.width * sx,
            m.box.height * sy};
}

// A control a player can press now: active, interactable, and the top-most thing at its centre.
bool Reachable(engine::Selectable& s) {
    if (!s.IsActiveAndEnabled() || !s.IsInteractable() ||
        !engine::CanvasGroup::BlocksRaycastsAt(s.gameObject()))
        return false;
    auto* rt = s.gameObject()->GetComponent<engine::RectTransform>();
    engine::UiSystem* ui = engine::UiSystem::Find();
    if (!rt || !ui) return false;
    engine::GameObject* hit = ui->Raycast(rt->ScreenCenter());
    return hit && (hit == s.gameObject() || hit->transform()->IsChildOf(s.transform()));
}

// What covers a label drawn at `index`: a modal's full-screen backdrop (dark enough that what lies
// under it is out of play), or an opaque panel or card (not one the label sits on) over part or all
// of its box. The coins that fly to the counter pass over everything on purpose and cover nothing.
enum class Cover { None, Hidden, Partly };

bool FlyingCoin(engine::Transform* t) {
    for (; t; t = t->Parent())
        if (t->gameObject()->Name() == "CoinFlyArea") return true;
    return false;
}

Cover CoverOf(const std::vector<engine::Graphic*>& drawn, std::size_t index, const engine::Rect& box,
              const engine::Rect& screen) {
    engine::Transform* label = drawn[index]->transform();
    Cover cover = Cover::None;
    for (std::size_t k = index + 1; k < drawn.size(); ++k) {
        auto* image = dynamic_cast<engine::Image*>(drawn[k]);
        if (!image || !image->RaycastTarget() || label->IsChildOf(image->transform()) ||
            FlyingCoin(image->transform()))
            continue;
        const float alpha = image->DrawColor().a;
        const engine::Rect r = image->GetRectTransform()->ScreenRect();
        if (alpha >= 0.5f && Inside(screen, r)) return Cover::Hidden;
        if (alpha < 0.9f) continue;
        if (Inside(box, r)) return Cover::Hidden;
        if (OverlapArea(box, r) > 4.f) cover = Cover::Partly;
    }
    return cover;
}

// Everything wrong with the screen as it stands, one line each.
std::vector<std::string> LayoutFaults(const engine::FontMetrics& font) {
    std::vector<std::string> faults;
    struct Label {
        engine::Text* text;
        engine::Rect box;
    };
    std::vector<Label> labels;
    const engine::Rect screen{0.f, 0.f, static_cast<float>(engine::Screen::Width()),
                              static_cast<float>(engine::Screen::Height())};
    engine::UiSystem* ui = engine::UiSystem::Find();
    if (!ui) return {"no UI"};
    const std::vector<engine::Graphic*> drawn = ui->GraphicsInDrawOrder();
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        auto* text = dynamic_cast<engine::Text*>(drawn[i]);
        if (!text || text->GetText().empty() || text->DrawColor().a <= 0.01f) continue;
        engine::GameObject* go = text->gameObject();
        bool truncated = false;
        const engine::Rect box = ScreenBox(*text, font, truncated);
        const Cover cover = CoverOf(drawn, i, box, screen);
        if (cover == Cover::Hidden) continue;
        const std::string what = "\"" + text->GetText() + "\" (" + PathOf(go) + ")";
        labels.push_back({text, box});
        if (cover == Cover::Partly) faults.push_back(what + " " + Describe(box) + " is partly covered");
        if (truncated)
            faults.push_back(what + " loses lines in " + Describe(text->GetRectTransform()->ScreenRect()));
        engine::Transform* parent = go->transform()->Parent();
        auto* parentRect = parent ? parent->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
        if (parentRect && !Inside(box, parentRect->ScreenRect()))
            faults.push_back(what + " " + Describe(box) + " leaves its parent " +
                             Describe(parentRect->ScreenRect()));
        else if (!Inside(box, screen))
            faults.push_back(what + " " + Describe(box) + " leaves the screen");
    }
    // Two labels of different elements never print over each other.
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            engine::Transform *a = labels[i].text->transform(), *b = labels[j].text->transform();
            if (a->IsChildOf(b) || b->IsChildOf(a) || a->Parent() == b->Parent()) continue;
            if (OverlapArea(labels[i].box, labels[j].box) > 4.f)
                faults.push_back("\"" + labels[i].text->GetText() + "\" (" +
                                 PathOf(labels[i].text->gameObject()) + ") and \"" +
                                 labels[j].text->GetText() + "\" (" + PathOf(labels[j].text->gameObject()) +
                                 ") overlap");
        }
    // The top bar (level badge, clock, coins) stays clear of every label, card and picture drawn
    // over it (a modal's backdrop only dims it).
    for (const char* name : {"LevelBadge", "Clock", "CoinCounter"}) {
        engine::GameObject* bar = engine::GameObject::Find(name);
        if (!bar) continue;
        const engine::Rect r = bar->GetComponent<engine::RectTransform>()->ScreenRect();
        bool drawnAfter = false;
        for (engine::Graphic* g : drawn) {
            engine::Transform* t = g->transform();
            if (t == bar->transform() || t->IsChildOf(bar->transform())) {
                drawnAfter = true;
                continue;
            }
            auto* image = dynamic_cast<engine::Image*>(g);
            if (!drawnAfter || !image || image->DrawColor().a < 0.9f || FlyingCoin(t)) continue;
            const engine::Rect over = image->GetRectTransform()->ScreenRect();
            if (!Inside(screen, over) && OverlapArea(over, r) > 4.f)
                faults.push_back(std::string(name) + " " + Describe(r) + " is covered by " +
                                 PathOf(g->gameObject()) + " " + Describe(over));
        }
        for (const Label& l : labels) {
            engine::Transform* t = l.text->transform();
            if (t == bar->transform() || t->IsChildOf(bar->transform())) continue;
            if (OverlapArea(l.box, r) > 4.f)
                faults.push_back(std::string(name) + " " + Describe(r) + " is covered by \"" +
                                 l.text->GetText() + "\" (" + PathOf(l.text->gameObject()) + ")");
        }
    }
    std::vector<engine::Selectable*> controls;
    for (engine::Selectable* s : engine::FindObjectsOfType<engine::Selectable>())
        if (Reachable(*s)) controls.push_back(s);
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            engine::Transform *a = controls[i]->transform(), *b = controls[j]->transform();
            if (a->IsChildOf(b) || b->IsChildOf(a)) continue;
            const engine::Rect ra =
                controls[i]->gameObject()->GetComponent<engine::RectTransform>()->ScreenRect();
            const engine::Rect rb =
                controls[j]->gameObject()->GetComponent<engine::RectTransform>()->ScreenRect();
            // One inside the other is a button on a tap-anywhere area; a partial cover hides an edge.
            if (OverlapArea(ra, rb) > 1.f && !Inside(ra, rb) && !Inside(rb, ra))
                faults.push_back(PathOf(controls[i]->gameObject()) + " " + Describe(ra) + " and " +
                                 PathOf(controls[j]->gameObject()) + " " + Describe(rb) + " overlap");
        }
    return faults;
}

// What pops in on a result card (a star, the praise, the coins box, the unlock, the title on its
// ribbon) stays on what it sits on all through its pop, at twice its size at the peak and tilted, not
// only once it has settled. The sparkles that burst out of the stars leave the card on purpose.
// The box `go` shows on screen: its measured text for a label (turned and scaled with it), else its
// rectangle.
engine::Rect ShownBox(engine::GameObject& go, const engine::FontMetrics& font) {
    auto* rt = go.GetComponent<engine::RectTransform>();
    const engine::Rect screen = rt->ScreenRect();
    auto* text = go.GetComponent<engine::Text>();
    if (!text) return screen;
    const engine::Rect local = rt->GetRect();
    const float unit = local.height != 0.f ? screen.height / local.height : 1.f;
    const engine::Rect m = engine::TextLayout::Measure(*text, font, unit).box;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const engine::Vector2 c : {engine::Vector2{m.x, m.y}, engine::Vector2{m.x + m.width, m.y},
                                    engine::Vector2{m.x, m.y + m.height},
                                    engine::Vector2{m.x + m.width, m.y + m.height}}) {
        const engine::Vector3 w = go.transform()->TransformPoint({c.x, c.y, 0.f});
        minX = std::min(minX, w.x);
        maxX = std::max(maxX, w.x);
        minY = std::min(minY, w.y);
        maxY = std::max(maxY, w.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

std::vector<std::string> PopFaults(engine::GameObject& card, const engine::FontMetrics& font) {
    std::vector<std::string> faults;
    for (engine::RectTransform* rt : card.GetComponentsInChildren<engine::RectTransform>()) {
        engine::GameObject* go = rt->gameObject();
        engine::Transform* t = go->transform();
        if (go == &card || !go->ActiveInHierarchy() || t->LocalScale().x <= 1.001f) continue;
        if (!go->GetComponent<engine::Text>() && !go->GetComponent<engine::Image>()) continue;
        if (auto* text = go->GetComponent<engine::Text>(); text && text->GetText().empty()) continue;
        bool sparkle = false;
        for (engine::Transform* up = t; up && up != card.transform(); up = up->Parent())
            sparkle = sparkle || up->gameObject()->Name() == "StarParticles";
        if (sparkle) continue;
        auto* under = t->Parent()->gameObject()->GetComponent<engine::RectTransform>();
        const engine::Rect edge = under->ScreenRect();
        // Only what rests on it: a button placed under the card pops beside it.
        const engine::Vector3 scale = t->LocalScale();
        t->SetLocalScale(engine::Vector3::One());
        const bool rests = Inside(ShownBox(*go, font), edge);
        t->SetLocalScale(scale);
        const engine::Rect box = ShownBox(*go, font);
        if (rests && !Inside(box, edge))
            faults.push_back(PathOf(go) + " " + Describe(box) + " at scale " + std::to_string(scale.x) +
                             " leaves " + under->gameObject()->Name() + " " + Describe(edge));
    }
    return faults;
}

// The active UI as names, and where its labels are: when neither has changed for a moment, the
// screen has settled (no panel coming or going, no label sliding or zooming in).
std::string Signature() {
    std::string s;
    for (engine::RectTransform* rt : engine::FindObjectsOfType<engine::RectTransform>())
        if (rt->gameObject()->ActiveInHierarchy()) {
            s += rt->gameObject()->Name() + ";";
            if (rt->gameObject()->GetComponent<engine::Text>()) s += Describe(rt->ScreenRect());
        }
    return s;
}

class Layout : public testsupport::GameWorld, public ::testing::WithParamInterface<Shape> {
protected:
    Layout() : GameWorld("e2e-layout") {}

    void SetUp() override {
#ifndef SPELL_HAS_FONT_ATLAS
        GTEST_SKIP() << "measuring needs the window backend's font";
#else
        std::string error;
        ASSERT_TRUE(_font.Load(error)) << error;
#endif
        GameWorld::SetUp();
        if (HasFatalFailure()) return;
        _savedPassword = BRELLIX::DeveloperOptions::Password;
        _password = settingstest::MakeTestPassword();
        BRELLIX::DeveloperOptions::Password = _password;
        engine::Screen::SetSize(GetParam().width, GetParam().height);
    }
    void TearDown() override {
        GameWorld::TearDown();
        BRELLIX::DeveloperOptions::Password = _savedPassword;
        engine::Screen::SetSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
    }
    void Load(const std::vector<std::pair<std::string, int>>& saved, bool withBot,
              const std::vector<std::pair<std::string, std::string>>& savedText = {}) {
        testsupport::GameLaunch launch;
        launch.saved = saved;
        launch.savedText = savedText;
        // Two levels, so that the bot does not end the run at the first result.
        if (withBot) launch.Bot(2);
        GameWorld::Load(launch);
    }
    const engine::FontMetrics& Font() const { return _font; }

    // Plays for `seconds` and checks each screen once it has held still for `settle` seconds;
    // `seen` collects the screens checked by the name of an object that marks them.
    // `afterCheck` runs with the screen's marks once it has been checked.
    void PlayAndCheck(double seconds, const std::vector<std::string>& marks, std::set<std::string>& seen,
                      const std::function<void(const std::string&)>& afterCheck = {}, double settle = 0.25) {
        const double end = Now() + seconds;
        std::string last;
        double since = Now();
        std::set<std::string> checked;
        while (Now() < end && !QuitRequested()) {
            Frame();
            if (bot && bot->Reports().size() == 1) bot.reset();  // the screens after the result are ours
            std::string now = Signature();
            if (now != last) {
                last = now;
                since = Now();
                continue;
            }
            if (Now() - since < settle || checked.count(now)) continue;
            checked.insert(now);
            std::string screen;
            for (const std::string& m : marks)
                if (Shown(m.c_str())) screen += (screen.empty() ? "" : "+") + m;
            seen.insert(screen);
            for (const std::string& fault : LayoutFaults(_font)) _faults.insert(screen + ": " + fault);
            if (afterCheck) afterCheck(screen);
        }
    }

    std::set<std::string> _faults;
    std::string _password;

private:
    std::string _savedPassword;
#ifdef SPELL_HAS_FONT_ATLAS
    engine::gl::GlFontAtlas _font;
#else
    struct : engine::FontMetrics {
        float LineWidth(std::string_view, float) const override { return 0.f; }
        float LineHeight(float, float) const override { return 0.f; }
    } _font;
#endif
};

std::string Join(const std::set<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "\n  " + l;
    return out;
}

TEST_P(Layout, EveryScreenOfAWinThatUnlocksABallFits) {
    // Two wins behind and the cube at 66: this win opens the new-ball popup.
    Load({{"GameplayCount", 2}, {"Cube", 66}, {"Coins", 1000}}, true);
    std::set<std::string> seen;
    PlayAndCheck(70.0,
                 {"StartButton", "ShapeList", "WordArea", "MeterPanel", "WinPanel", "ObjectivePanel",
                  "VictoryWinPanel", "ClaimRewardsButton", "HomeButton", "UnlockItemPanel"},
                 seen, [&](const std::string& screen) {
                     // Closed as a player would, to see the screen behind it.
                     if (screen.find("UnlockItemPanel") != std::string::npos)
                         Script(std::to_string(Now() + 0.05) + " click NewBallCloseButton\n");
                 });
    const auto any = [&](const std::string& part) {
        return std::any_of(seen.begin(), seen.end(),
                           [&](const std::string& s) { return s.find(part) != std::string::npos; });
    };
    for (const char* screen : {"StartButton", "WordArea", "MeterPanel", "ObjectivePanel",
                               "ClaimRewardsButton", "HomeButton", "UnlockItemPanel"})
        EXPECT_TRUE(any(screen)) << "reached " << screen << "; seen:" << Join(seen);
    EXPECT_TRUE(_faults.empty()) << GetParam().width << "x" << GetParam().height << Join(_faults);
}

TEST_P(Layout, TheGameOverCardFits) {
    Load({}, false);
    Script("1.5 click StartButton\n");
    engine::GameObject* wall = engine::GameObject::Create("TestWall");
    wall->transform()->SetPosition({0.f, 0.5f, 30.f});
    wall->AddComponent<engine::BoxCollider>()->SetSize({8.f, 2.f, 0.5f});
    wall->AddComponent<BRELLIX::ObjectCollision>();
    std::set<std::string> seen;
    PlayAndCheck(12.0, {"GameOverPanel"}, seen);
    EXPECT_TRUE(seen.count("GameOverPanel")) << Join(seen);
    EXPECT_TRUE(_faults.empty()) << GetParam().width << "x" << GetParam().height << Join(_faults);
}

TEST_P(Layout, TheSettingsTheLoginAndTheTestersToolsFit) {
    // A second ball owned, so the start screen shows the shape list.
    Load({{"Cube", 99}}, false, {{"AvailableShapes", "0,1"}});
    Script(
        "1.5 click GearButton\n"
        "3.0 click CloseSettingsButton\n"
        "3.5 press DevHold\n"
        "8.7 release DevHold\n"
        "9.5 type PasswordField " +
        _password +
        "\n"
        "10.0 click LoginButton\n");
    std::set<std::string> seen;
    PlayAndCheck(12.0, {"ShapeList", "SettingsPanel", "LoginPanel", "Testers"}, seen);
    for (const char* screen : {"ShapeList", "SettingsPanel", "LoginPanel", "Testers"})
        EXPECT_TRUE(std::any_of(seen.begin(), seen.end(),
                                [&](const std::string& s) { return s.find(screen) != std::string::npos; }))
            << "reached " << screen << "; seen:" << Join(seen);
    EXPECT_TRUE(_faults.empty()) << GetParam().width << "x" << GetParam().height << Join(_faults);
}

TEST_P(Layout, WhatPopsInOnTheResultCardsStaysOnTheCard) {
    Load({}, false);
    Frames(30);
    BRELLIX::GameController::Instance()->Result(true);
    engine::GameObject* panel = engine::GameObject::Find("WinPanel");
    ASSERT_NE(panel, nullptr) << "the win shows the panel";
    engine::Transform* background = panel->transform()->Find("VictoryPanel/Frame/Background");
    ASSERT_NE(background, nullptr);
    engine::GameObject* card = background->gameObject();
    // The second card's sequence runs beside the first one's; only where each one pops is looked at.
    auto* screen = engine::FindObjectOfType<BRELLIX::Victory>(true);
    ASSERT_NE(screen, nullptr);
    engine::GameObject* victory = screen->gameObject();
    engine::Transform* areaT = victory->transform()->Find("Frame/Area");
    ASSERT_NE(areaT, nullptr);
    engine::GameObject* area = areaT->gameObject();
    victory->SetActive(true);
    int popping = 0;
    for (int f = 0; f < 9 * 60; ++f) {
        Frame();
        for (engine::GameObject* c : {card, area}) {
            if (!c->ActiveInHierarchy()) continue;
            // The first moment each one leaves, not every frame of it.
            for (const std::string& fault : PopFaults(*c, Font()))
                if (std::none_of(_faults.begin(), _faults.end(), [&](const std::string& seen) {
                        return seen.substr(0, seen.find(' ')) == fault.substr(0, fault.find(' '));
                    }))
                    _faults.insert(fault);
        }
        for (const char* name : {"ResultText", "PerfectionText", "Star3", "FilledStar3"})
            if (engine::GameObject* go = engine::GameObject::Find(name))
                popping += go->transform()->LocalScale().x > 1.5f;
    }
    EXPECT_GT(popping, 4) << "the stars and the praise were seen popping";
    EXPECT_TRUE(_faults.empty()) << GetParam().width << "x" << GetParam().height << Join(_faults);
}

INSTANTIATE_TEST_SUITE_P(Shapes, Layout,
                         ::testing::Values(Shape{540, 960}, Shape{480, 1040}, Shape{720, 1280},
                                           Shape{1080, 1920}, Shape{1080, 2400}, Shape{960, 540},
                                           Shape{1920, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
