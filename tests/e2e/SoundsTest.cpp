// The sounds of the result and start screens in the real game scene: every button clicks, coins
// landing in the wallet ring (once for a crowd that lands together, once per coin for coins that
// land apart), and the victory screen's stars ding, rising, as they pop.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/economy/CoinAnimator.h"
#include "game/economy/CoinArrivalSound.h"
#include "game/ui/ButtonClickSound.h"
#include "game/ui/Victory.h"
#include "tests/support/GameWorld.h"

namespace {

// The start screen half a second after the scene came up.
class SoundsInGame : public testsupport::GameWorld {
protected:
    SoundsInGame() : GameWorld("e2e-sounds") {}

    void SetUp() override {
        GameWorld::SetUp();
        if (HasFatalFailure()) return;
        Load();
        Frames(30);
    }
    // One-shots of `clip` traced since the last call.
    int OneShots(const std::string& clip) {
        int n = 0;
        for (const auto& line : trace)
            n += line.find("\"event\":\"oneshot\"") != std::string::npos &&
                 line.find("\"clip\":\"" + clip + "\"") != std::string::npos;
        trace.clear();
        return n;
    }
};

TEST_F(SoundsInGame, EveryButtonClicks) {
    // Every button of the scene, shown or not, pressed while it can be: each press is one click.
    int pressed = 0;
    std::vector<engine::Ref<engine::Button>> buttons;
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>(true)) buttons.push_back(b);
    ASSERT_GT(buttons.size(), 5u);
    for (auto& ref : buttons) {
        engine::Button* b = ref.Get();
        if (!b) continue;  // an earlier press reloaded the scene or removed it
        // Show the button and its panels for the press, then put them back.
        std::vector<std::pair<engine::Ref<engine::GameObject>, bool>> shown;
        for (engine::Transform* t = b->transform(); t; t = t->Parent()) {
            shown.push_back({t->gameObject(), t->gameObject()->ActiveSelf()});
            t->gameObject()->SetActive(true);
        }
        if (b->IsActiveAndEnabled() && b->IsInteractable()) {
            const std::string name = b->gameObject()->Name();
            OneShots("UIClick");
            b->Press();
            EXPECT_EQ(OneShots("UIClick"), 1) << name;
            ++pressed;
        }
        for (auto& [go, active] : shown)
            if (go.Get()) go->SetActive(active);
    }
    EXPECT_GT(pressed, 5);
    // A button that cannot be pressed makes no sound.
    for (auto& ref : buttons) {
        if (!ref.Get()) continue;
        ref->gameObject()->SetActive(false);
        OneShots("UIClick");
        ref->Press();
        EXPECT_EQ(OneShots("UIClick"), 0);
        break;
    }
}

TEST_F(SoundsInGame, CoinsLandingInTheWalletRing) {
    BRELLIX::CoinAnimator* animator = BRELLIX::CoinAnimator::Instance();
    ASSERT_NE(animator, nullptr);
    auto sounds = engine::FindObjectsOfType<BRELLIX::CoinArrivalSound>();
    ASSERT_EQ(sounds.size(), 1u);
    // The scene's crowd pattern lands all its coins at once: one ring.
    OneShots("CoinArrival");
    animator->AnimateCoins();
    Frames(60 * 5);
    EXPECT_EQ(OneShots("CoinArrival"), 1);
    // Coins that land 0.2 s apart ring one by one.
    OneShots("CoinArrival");
    for (int i = 0; i < 4; ++i) {
        animator->ShakeDestination(nullptr);
        Frames(12);
    }
    EXPECT_EQ(OneShots("CoinArrival"), 4);
}

TEST_F(SoundsInGame, TheVictoryStarsDingRisingAsTheyPop) {
    auto screens = engine::FindObjectsOfType<BRELLIX::Victory>(true);
    ASSERT_EQ(screens.size(), 1u);
    for (engine::Transform* t = screens[0]->transform(); t; t = t->Parent()) t->gameObject()->SetActive(true);
    trace.clear();
    Frames(60 * 4);
    std::vector<double> pitches;
    for (const auto& line : trace) {
        if (line.find("\"event\":\"play\"") == std::string::npos ||
            line.find("\"clip\":\"StarDing\"") == std::string::npos)
            continue;
        const auto at = line.find("\"pitch\":");
        ASSERT_NE(at, std::string::npos);
        pitches.push_back(std::stod(line.substr(at + 8)));
    }
    ASSERT_EQ(pitches.size(), 3u) << "one ding per star";
    EXPECT_LT(pitches[0], pitches[1]);
    EXPECT_LT(pitches[1], pitches[2]);
}

}  // namespace
