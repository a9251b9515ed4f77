// The coin fly animation: set-up and its error texts, the scatter area, the built coin template, and
// the queue, crowd and mix patterns followed coin by coin (when each appears, leaves and arrives),
// with the destination's shakes, a destination moved mid-flight, no coins, prefab copies and pause.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/economy/EconomyWorld.h"

namespace economytest {
namespace {

using BRELLIX::CoinAnimator;
using engine::GameObject;
using engine::Vector3;

// Builds small JSON scenes around a CoinAnimator, starts its animation and follows each coin copy
// frame by frame. LoadAnimator describes and loads the scene, Animate makes the call and steps the
// frames, and Observe records in `coins` when each copy appeared, moved off and vanished. The
// tests then compare those frame numbers with times worked out from the settings. LoadAnimator
// appends to `objects`, so a test that loads several cases empties that list before each one.
class Coins : public EconomyWorld {
protected:
    // The base set-up runs first because this one adds to the canvas children. The sprite is 64 by
    // 32 and the usual coin size 100 by 100, so the checks can tell width from height and one size
    // source from the other.
    void SetUp() override {
        EconomyWorld::SetUp();
        sprites = {{"Test/Coin", 64, 32}};
        canvasChildren.push_back({{"id", "origin"}, {"name", "Origin"}, {"components", {Rect({10, 10}, {-300, -500})}}});
        canvasChildren.push_back({{"id", "area"}, {"name", "Area"}, {"components", {Rect({400, 300}, {0, 200})}}});
    }
    // The time scale is a global setting that the pause test puts at 0, so it is restored before
    // the next test.
    void TearDown() override {
        engine::Time::SetTimeScale(1.f);
        EconomyWorld::TearDown();
    }
    // The animator with the scene's canvas and the total label as destination, plus `fields`.
    void LoadAnimator(json fields, bool withCanvas = true) {
        json all = {{"_destination", Ref("total")}, {"_origin", Ref("origin")}, {"_coinSprite", "Test/Coin"},
                    {"_size", {100, 100}}};
        // Without a canvas the destination and origin references are dropped too, since the origin
        // is one of the canvas's children and would not exist.
        if (withCanvas)
            all["_canvas"] = Ref("canvas");
        else
            all.erase("_destination"), all.erase("_origin");
        // The case's fields are applied last, so they replace the defaults above. A null value, as
        // in the case with no sprite, overwrites the default in the same way.
        for (auto& [k, v] : fields.items()) all[k] = v;
        objects.push_back({{"id", "animator"},
                           {"name", "CoinAnimator"},
                           {"components", {{{"type", "BRELLIX.CoinAnimator"}, {"fields", all}}}}});
        Load({}, withCanvas);
    }
    // Dereferences the registered instance, so a scene with an animator must have been loaded
    // first.
    CoinAnimator& A() { return *CoinAnimator::Instance(); }

    // The history of one coin. `shown`, `left` and `gone` are frame numbers, with -1 meaning that
    // it has not happened yet. `coin` turns empty when the object is destroyed, while the
    // positions stay readable afterwards.
    struct Track {
        engine::Ref<GameObject> coin;
        int shown = -1, left = -1, gone = -1;
        Vector3 start, last;
        engine::Vector2 anchored;
    };
    // Every coin copy seen so far, in order of appearance; frame 0 is the moment of the call.
    std::vector<Track> coins;
    // The highest number of tweens seen on the total label in a single observation, which tells
    // coins landing together from coins landing one by one.
    int destinationShakesAtOnce = 0;

    // Works in two passes: it first adds coins not seen before, then updates the whole list. A
    // coin found in this call therefore goes through the second pass at once, where its distance
    // from the start is still zero.
    void Observe(int frame) {
        for (engine::Scene* scene : engine::Lifecycle::Get().LoadedScenes())
            for (GameObject* root : scene->RootObjects())
                for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>()) {
                    GameObject* go = t->gameObject();
                    // The template carries the same name as its copies but is hidden, so the
                    // hidden check keeps it out of the list.
                    if (go->Name() != CoinAnimator::COIN_IMAGE_NAME || go->IsHidden()) continue;
                    bool known = false;
                    for (const Track& c : coins) known = known || c.coin.Get() == go;
                    if (known) continue;
                    Track c;
                    c.coin = go;
                    c.shown = frame;
                    c.start = c.last = go->transform()->Position();
                    if (auto* r = go->GetComponent<engine::RectTransform>()) c.anchored = r->AnchoredPosition();
                    coins.push_back(c);
                }
        for (Track& c : coins) {
            if (c.coin) {
                const Vector3 p = c.coin->transform()->Position();
                // A coin counts as having left in the first frame that finds it more than 0.001
                // units from where it appeared; the margin absorbs rounding.
                if (c.left < 0 && (p - c.start).Magnitude() > 1e-3f) c.left = frame;
                // Updated only while the coin exists, so after its removal this holds the position
                // from the last frame in which it was seen.
                c.last = p;
            } else if (c.gone < 0) {
                c.gone = frame;
            }
        }
        const int shakes = engine::Tweens::CountOn(Find("total"));
        if (shakes > destinationShakesAtOnce) destinationShakesAtOnce = shakes;
    }
    // Resets the records, starts the animation and observes once before any frame runs. A coin
    // created directly by the call is thus recorded as shown in frame 0.
    void Animate(float seconds) {
        coins.clear();
        destinationShakesAtOnce = 0;
        A().AnimateCoins();
        Observe(0);
        for (int f = 1; f <= FramesOf(seconds); ++f) {
            Frames(1);
            Observe(f);
        }
    }
};

TEST_F(Coins, SetUpProblemsAreLoggedWithTheirTextsAndTheBadOnesSwitchTheAnimatorOff) {
    struct Case {
        const char* name;
        json fields;
        bool withCanvas;
        const char* error;
        bool staysEnabled;
    };
    // A missing prefab or custom area disables the animator, whereas a missing sprite or canvas is
    // only reported and leaves it enabled.
    const Case cases[] = {
        {"prefab asked for, none given", {{"_usePrefab", true}}, true, "Coin Image Prefab is null.", false},
        {"custom area asked for, none given",
         {{"_useCustomArea", true}},
         true,
         "You want to use custom area but the area field is empty.",
         false},
        {"no coin sprite", {{"_coinSprite", nullptr}}, true, "Coin Sprite is empty.", true},
        {"no canvas anywhere", json::object(), false, "Please drag the main canvas of the scene to _canvas.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        objects = json::array();
        // The capture starts before the scene is loaded because the messages are written during
        // set-up.
        engine::LogCapture log;
        LoadAnimator(c.fields, c.withCanvas);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_EQ(A().Enabled(), c.staysEnabled);
        if (!c.withCanvas) {
            EXPECT_EQ(A().Width, 0.f);
            EXPECT_EQ(A().Height, 0.f);
            // Every coin then shows up at the area's centre.
            Animate(0.5f);
            ASSERT_FALSE(coins.empty());
            EXPECT_EQ(coins[0].anchored, (engine::Vector2{0.f, 0.f}));
        }
    }
}

TEST_F(Coins, TheScatterAreaIsTheCanvasOrTheCustomAreaLessHalfACoinWhenAsked) {
    struct Case {
        const char* name;
        json fields;
        float w, h;
    };
    // Half a coin is taken off each dimension when coins must stay inside. With the set size of
    // 100 by 100, 1080 - 50 = 1030 and 1920 - 50 = 1870. With the sprite's 64 by 32, 400 - 32 =
    // 368 and 300 - 16 = 284.
    const Case cases[] = {
        {"the canvas's reference size", json::object(), 1080.f, 1920.f},
        {"found without a canvas reference", {{"_canvas", nullptr}}, 1080.f, 1920.f},
        {"inside the canvas with the set size", {{"_shouldBeInsideTheArea", true}}, 1030.f, 1870.f},
        {"the custom area", {{"_useCustomArea", true}, {"_customArea", Ref("area", "RectTransform")}}, 400.f, 300.f},
        {"inside the custom area, sized from the sprite",
         {{"_useCustomArea", true},
          {"_customArea", Ref("area", "RectTransform")},
          {"_useDefaultSize", true},
          {"_shouldBeInsideTheArea", true}},
         368.f,
         284.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        objects = json::array();
        LoadAnimator(c.fields);
        EXPECT_FLOAT_EQ(A().Width, c.w);
        EXPECT_FLOAT_EQ(A().Height, c.h);
        // This also holds for the case whose canvas field is null, so the animator must have found
        // the canvas by itself.
        EXPECT_EQ(A().Canvas(), Find("Canvas")->transform());
    }
}

TEST_F(Coins, TheBuiltTemplateIsAHiddenInactiveImageOfTheSpriteUnderTheCanvas) {
    struct Case {
        bool useDefaultSize;
        engine::Vector2 size;
    };
    for (const Case& c : {Case{false, {100.f, 100.f}}, Case{true, {64.f, 32.f}}}) {
        SCOPED_TRACE(c.useDefaultSize ? "the sprite's pixel size" : "the set size");
        objects = json::array();
        LoadAnimator({{"_useDefaultSize", c.useDefaultSize}});
        GameObject* coin = A().CoinImage();
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->Name(), "CoinImage");
        EXPECT_FALSE(coin->ActiveSelf());
        EXPECT_TRUE(coin->IsHidden());
        EXPECT_EQ(coin->transform()->Parent(), Find("Canvas")->transform());
        auto* image = coin->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->Sprite()->Name(), "Test/Coin");
        EXPECT_TRUE(image->PreserveAspect());
        EXPECT_EQ(coin->GetComponent<engine::RectTransform>()->SizeDelta(), c.size);
        EXPECT_EQ(coin->GetComponent<engine::RectTransform>()->AnchoredPosition(), (engine::Vector2{0.f, 0.f}));
    }
}

TEST_F(Coins, EachPatternShowsSendsAndLandsItsCoinsOnTime) {
    struct Case {
        const char* pattern;
        // Seconds after the call for coin i.
        std::function<float(int)> shown, leaves, arrives;
        bool scattered;
        // The ten Crowd coins land together and their shakes overlap; in the other patterns the
        // landings are 0.2 s apart, so one shake ends before the next begins.
        int shakesAtOnce;
    };
    const float D = 0.2f, T = 0.2f;
    const Case cases[] = {
        {"Crowd", [=](int i) { return i * D; }, [=](int) { return 10 * D + 1.f; },
         [=](int) { return 10 * D + 1.f + T; }, true, 10},
        {"Linear", [=](int i) { return i * D; }, [=](int i) { return i * D; }, [=](int i) { return i * D + T; },
         false, 1},
        {"Both", [=](int i) { return i * D; }, [=](int i) { return (i + 1) * D; },
         [=](int i) { return (i + 1) * D + T; }, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        objects = json::array();
        LoadAnimator({{"_coinSimulationType", c.pattern}});
        const Vector3 scale = Find("total")->transform()->LocalScale();
        const Vector3 origin = Find("Origin")->transform()->Position();
        // The latest landing is at 3.2 s, so four seconds also leave time for the last shakes to
        // finish before the label's scale is compared.
        Animate(4.f);
        ASSERT_EQ(coins.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE("coin " + std::to_string(i));
            const Track& t = coins[static_cast<std::size_t>(i)];
            // Times are turned into frames, and two frames of slack allow for rounding and for a
            // step that is only noticed in the next frame.
            EXPECT_NEAR(t.shown, FramesOf(c.shown(i)), 2);
            EXPECT_NEAR(t.left, FramesOf(c.leaves(i)), 2);
            EXPECT_NEAR(t.gone, FramesOf(c.arrives(i)), 2);
            EXPECT_EQ(t.coin.Get(), nullptr) << "arrived coins are removed";
            if (c.scattered) {
                // Anchored positions are measured from the centre here, so the limits are half of
                // the 1080 by 1920 canvas.
                EXPECT_LE(std::abs(t.anchored.x), 540.f);
                EXPECT_LE(std::abs(t.anchored.y), 960.f);
            } else {
                EXPECT_LT((t.start - origin).Magnitude(), 1e-3f) << "queued coins start at the origin";
            }
            const Vector3 destination = Find("total")->transform()->Position();
            // Positions are sampled once a frame and the coin is removed on landing, so its last
            // sample may fall short of the target. Being within a fifth of the starting distance
            // is enough.
            EXPECT_LT((t.last - destination).Magnitude(), 0.2f * (t.start - destination).Magnitude())
                << "the coin was last seen near the destination";
        }
        if (c.scattered) {
            EXPECT_NE(coins[0].anchored, coins[1].anchored) << "coins are scattered at random";
        }
        EXPECT_EQ(destinationShakesAtOnce, c.shakesAtOnce);
        EXPECT_EQ(Find("total")->transform()->LocalScale(), scale) << "the shakes end where they began";
    }
}

TEST_F(Coins, SpawnTimeAndArrivalTimeFollowTheSettings) {
    struct Case {
        int amount;
        float delay, flight;
        float spawn, arrival;
    };
    // The spawn time is amount * delay, and the arrival adds one second and the flight: 4 * 0.5 =
    // 2, then 2 + 1 + 1 = 4. With no coins the spawn time is 0 but the second and the flight still
    // count, giving 1.3.
    const Case cases[] = {{10, 0.2f, 0.2f, 2.f, 3.2f}, {4, 0.5f, 1.f, 2.f, 4.f}, {0, 0.2f, 0.3f, 0.f, 1.3f}};
    for (const Case& c : cases) {
        objects = json::array();
        LoadAnimator({{"_amount", c.amount}, {"_delay", c.delay}, {"_timeToReachDestination", c.flight}});
        EXPECT_FLOAT_EQ(A().SpawnTimeDelay(), c.spawn);
        EXPECT_FLOAT_EQ(A().Delay(), c.arrival);
    }
}

TEST_F(Coins, TheFlightAimsWhereTheDestinationWasWhenItLeft) {
    LoadAnimator({{"_coinSimulationType", "Crowd"}, {"_amount", 3}});
    const Vector3 before = Find("total")->transform()->Position();
    A().AnimateCoins();
    Frames(FramesOf(3 * 0.2f + 1.f) + 3);  // all three are under way
    Find("total")->transform()->SetPosition(before + Vector3{0.f, -800.f, 0.f});
    // Tracking starts only after the destination has moved, so frame 0 and the start positions
    // belong to coins already in flight. Only their last position and their removal are checked.
    coins.clear();
    Observe(0);
    for (int f = 1; f <= FramesOf(1.f); ++f) {
        Frames(1);
        Observe(f);
    }
    ASSERT_EQ(coins.size(), 3u);
    const Vector3 moved = Find("total")->transform()->Position();
    for (const Track& t : coins) {
        EXPECT_GE(t.gone, 0);
        // Each coin must end far closer to the old position than to the new one, so the target was
        // fixed at departure and not followed.
        EXPECT_LT((t.last - before).Magnitude(), 0.2f * (t.last - moved).Magnitude());
    }
}

TEST_F(Coins, NoCoinsShowNoCoinsAndADisabledAnimatorShowsNone) {
    LoadAnimator({{"_amount", 0}});
    Animate(2.f);
    EXPECT_TRUE(coins.empty());
    objects = json::array();
    // The custom area is asked for but not given, which disables the animator in set-up. Calling
    // it afterwards must still produce nothing.
    LoadAnimator({{"_useCustomArea", true}});
    Animate(3.f);
    EXPECT_TRUE(coins.empty()) << "set-up switched the animator off";
}

TEST_F(Coins, PrefabCopiesWithoutARectangleKeepTheTemplatesPlacement) {
    // The prefab is written before the load that refers to it. It has a position but no rectangle,
    // so a copy cannot be scattered by anchored position and should keep (5, 6, 0).
    WritePrefab("Coin", {{"name", "CoinImage"}, {"position", {5, 6, 0}}});
    LoadAnimator({{"_usePrefab", true}, {"_coinImagePrefab", {{"prefab", "prefabs/Coin.json"}}}, {"_amount", 3},
                  {"_coinSimulationType", "Both"}});
    EXPECT_EQ(A().CoinImage(), nullptr) << "no image is built when a template is given";
    // A tenth of a second is enough to show the first coin but too short for the second to appear
    // or the first to leave, so its placement can be read undisturbed.
    Animate(0.1f);
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0].coin->transform()->Parent(), Find("Canvas")->transform());
    EXPECT_EQ(coins[0].coin->transform()->LocalPosition(), (Vector3{5.f, 6.f, 0.f}));
}

TEST_F(Coins, APausedGameHoldsTheSpawningButFlightsCanRunOnRealTime) {
    // Linear is used because its first coin sets off as soon as it appears, without waiting on
    // game time, which stands still in this test.
    LoadAnimator({{"_coinSimulationType", "Linear"}, {"_ignoreTimeScale", true}});
    engine::Time::SetTimeScale(0.f);
    Animate(1.f);
    ASSERT_EQ(coins.size(), 1u) << "the wait between spawns runs on game time";
    EXPECT_NEAR(coins[0].gone, FramesOf(0.2f), 2) << "the first coin's flight ignores the pause";
}

}  // namespace
}  // namespace economytest
