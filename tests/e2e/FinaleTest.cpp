// The whole level on the real game scene, headless: the autoplay bot from a fresh save to the win,
// letters taken and refused, hazards that end the play once, the cannon shot's flight by where the
// meter stood when the fire control was pressed, and five levels in a row from the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/player/PlayerController.h"
#include "game/track/BarrelExit.h"
#include "game/track/ForceSlider.h"
#include "game/track/Multipliers.h"
#include "game/track/ObjectCollision.h"
#include "game/words/Ball.h"
#include "game/words/WordManager.h"
#include "tests/support/GameWorld.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScratchDir.h"

namespace {

using BRELLIX::GameController;
using BRELLIX::PlayerController;
using BRELLIX::WordManager;
using nlohmann::json;


// The game scene in this process over a fresh save directory, stepped at the headless rate.
class LiveGame : public testsupport::GameWorld {
protected:
    LiveGame() : GameWorld("e2e-live") {}

    // Loads the game scene; `levelIndex` is saved first when given, and the bot plays when asked.
    void Load(int levelIndex = -1, bool withBot = false) {
        GameWorld::Load(testsupport::GameLaunch().Level(levelIndex).Bot(withBot ? 1 : 0));
    }
    static GameController& Game() { return *GameController::Instance(); }
};

TEST_F(LiveGame, TheBotWinsTheFirstLevelFromAFreshSave) {
    Load(-1, true);
    std::string word;
    bool allLit = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            auto* words = WordManager::Instance();
            if (words && word.empty()) word = words->CorrectWord();
            if (words && !words->Letters().empty() && !allLit) {
                bool lit = true;
                for (const auto& slot : words->Letters())
                    lit = lit && slot &&
                          slot->GetComponent<engine::Text>()->Color() == engine::Color(1, 1, 1, 1);
                allLit = lit;
            }
            return bot->Done();
        },
        120.0));
    EXPECT_EQ(word, "CAT");
    EXPECT_TRUE(allLit) << "every slot of the word turned white";
    ASSERT_EQ(bot->Reports().size(), 1u);
    const app::AutoplayLevelReport& report = bot->Reports()[0];
    EXPECT_TRUE(report.won);
    EXPECT_EQ(report.taken, "CAT");
    EXPECT_EQ(TraceCount("result", "\"win\":true"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GameplayCount", -1), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LevelIndex", -1), 1);
    EXPECT_EQ(TraceCount("analytics", "\"status\":\"complete\",\"statusCode\":2,\"progression01\":\"1\""), 1);
    EXPECT_EQ(TraceCount("bot", "\"word\":\"CAT\",\"taken\":\"CAT\",\"result\":\"won\""), 1);
    EXPECT_GT(report.hazardMargin, 0.f);
    EXPECT_GT(report.gapMargin, 0.f);
}

TEST_F(LiveGame, TheBotReportsALossAndStopsThere) {
    Load(-1, true);
    // A wall of hazards across every lane: no way round.
    engine::GameObject* wall = engine::GameObject::Create("TestWall");
    wall->transform()->SetPosition({0.f, 0.5f, 30.f});
    wall->AddComponent<engine::BoxCollider>()->SetSize({6.f, 1.f, 0.5f});
    wall->AddComponent<BRELLIX::ObjectCollision>();
    ASSERT_TRUE(RunUntil([&] { return bot->Done(); }, 20.0));
    ASSERT_EQ(bot->Reports().size(), 1u);
    EXPECT_FALSE(bot->Reports()[0].won);
    EXPECT_FALSE(bot->AllWon());
    EXPECT_LT(bot->Reports()[0].hazardMargin, 0.05f) << "it met the wall";
    EXPECT_EQ(TraceCount("bot", "\"result\":\"lost\""), 1);
    EXPECT_TRUE(engine::Engine::Get().QuitRequested()) << "the run ends at the loss";
}

TEST_F(LiveGame, ARefusedLetterStaysOnTheTrackAsAnInertObstacle) {
    // Level 2 (STAR): a P beside the S at z 18. One lane to the left meets it.
    Load(1);
    Script("1.5 click StartButton\n1.6 axis Horizontal -1\n1.9 axis Horizontal 0\n");
    engine::GameObject* decoy = engine::GameObject::Find("Letter_P");
    ASSERT_NE(decoy, nullptr);
    const engine::Vector3 placed = decoy->transform()->Position();
    const engine::Vector3 size = Player().transform()->LocalScale();
    ASSERT_TRUE(RunUntil([&] { return !decoy->GetComponent<BRELLIX::Ball>(); }, 6.0)) << "the ball met the P";
    Frame();
    EXPECT_EQ(engine::GameObject::Find("Letter_P"), decoy) << "the object stays";
    EXPECT_NE(decoy->GetComponent<engine::SphereCollider>(), nullptr) << "and so does its collider";
    EXPECT_EQ(decoy->transform()->Position().z, placed.z);
    EXPECT_EQ(decoy->transform()->Position().x, placed.x);
    EXPECT_EQ(WordManager::Instance()->CorrectWord(), "STAR") << "nothing taken";
    EXPECT_EQ(Player().PrevScale().x, size.x) << "no growth";
    EXPECT_EQ(TraceCount("audio", "Merge"), 0) << "no merge sound";
    // Touching it again does nothing at all.
    const int haptics = TraceCount("haptic");
    RunUntil([] { return false; }, 0.5);
    EXPECT_EQ(TraceCount("haptic"), haptics);
    EXPECT_FALSE(Game().IsGameOver());
}

TEST_F(LiveGame, TwoHazardsTouchedInOneFrameLoseOnce) {
    Load();
    Frame();
    // Two spiked blocks either side of the ball's lane, met in the same physics step.
    const float x = Player().transform()->Position().x;
    std::vector<engine::GameObject*> blocks;
    for (float side : {-1.f, 1.f}) {
        engine::GameObject* block = engine::GameObject::Create("TestHazard");
        blocks.push_back(block);
        block->transform()->SetPosition({x + side * 0.6f, 0.5f, 12.f});
        block->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 1.f, 0.4f});
        block->AddComponent<BRELLIX::ObjectCollision>();
    }
    int finishes = 0;
    int token = GameController::OnGameFinish.Subscribe([&](bool) { ++finishes; });
    Script("1.5 click StartButton\n");
    bool over = RunUntil([] { return Game().IsGameOver(); }, 4.0);
    Frame();  // the hazards' components go at the end of the frame that reported
    const int finishedThen = finishes;
    RunUntil([] { return false; }, 0.5);
    GameController::OnGameFinish.Unsubscribe(token);
    ASSERT_TRUE(over);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(finishedThen, finishes);
    EXPECT_EQ(TraceCount("result"), 1);
    EXPECT_EQ(TraceCount("result", "\"win\":false"), 1);
    EXPECT_EQ(TraceCount("analytics", "\"status\":\"fail\""), 1);
    EXPECT_EQ(TraceCount("haptic", "heavy"), 1);
    EXPECT_NE(engine::GameObject::Find("GameOverPanel"), nullptr);
    for (engine::GameObject* block : blocks)
        EXPECT_EQ(block->GetComponent<BRELLIX::ObjectCollision>(), nullptr)
            << "both were touched and both let go";
}

TEST_F(LiveGame, AFlyingLetterStartsOnTheLetterBallsPlaceOnScreen) {
    // Level 1 keeps the ball in its lane to the A at z 48.
    Load();
    engine::GameObject* letter = engine::GameObject::Find("Letter_A");
    ASSERT_NE(letter, nullptr);
    const engine::Vector3 at = letter->transform()->Position();
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    // Looked at right after the contacts of each physics step, before the letter's flight has moved it.
    bool seen = false;
    engine::Vector3 start, projected;
    int phase = engine::Engine::Get().AddPhase(engine::Phase::PhysicsStep, [&] {
        if (seen) return;
        for (engine::Transform* child : canvas->transform()->Children()) {
            if (child->gameObject()->Name() != "WordSlot") continue;
            seen = true;
            start = child->Position();
            projected = engine::Camera::Main()->WorldToScreenPoint(at);
        }
    });
    Script("1.5 click StartButton\n");
    bool flew = RunUntil([&] { return seen; }, 10.0);
    engine::Engine::Get().RemovePhase(phase);
    ASSERT_TRUE(flew);
    EXPECT_NEAR(start.x, projected.x, 2.f);
    EXPECT_NEAR(start.y, projected.y, 2.f);
}

struct Shot {
    float force = 0.f;
    double flight = 0.;
    bool won = false;
};

class CannonShot : public LiveGame {
protected:
    // Rolls level 1 to the finish untouched, then presses the fire control `afterMeter` seconds after
    // the meter started; returns the force read at the shot and the seconds from the shot to the win.
    Shot Fire(double afterMeter) {
        Shot shot;
        Load();
        Script("1.5 click StartButton\n");
        auto* meter = engine::FindObjectOfType<BRELLIX::ForceSlider>(true);
        if (!RunUntil([&] { return meter->gameObject()->ActiveInHierarchy(); }, 20.0)) return shot;
        // The meter started in the physics step of this frame.
        const double meterStart = Now() - DT;
        // A click presses in one frame and the control acts on the release in the next.
        Script(std::to_string(meterStart + afterMeter - DT) + " click FireButton\n");
        if (!RunUntil([] { return !Parked(); }, 4.0)) return shot;
        const double launched = Now() - DT;  // in the previous frame's animation step
        shot.force = BRELLIX::ForceSlider::Force;
        if (!RunUntil([] { return Game().IsGameOver(); }, 30.0)) return shot;
        shot.flight = Now() - launched;
        shot.won = TraceCount("result", "\"win\":true") == 1;
        return shot;
    }
};

TEST_F(CannonShot, AtTheMetersCentreTheBallFlies18Seconds) {
    Shot shot = Fire(0.5);
    EXPECT_TRUE(shot.won);
    EXPECT_NEAR(shot.force, 60.f, 0.01f);
    EXPECT_NEAR(shot.flight, 18.0, 1.5 * DT);
}

TEST_F(CannonShot, AtAnEndOfTheMeterTheBallFlies9Seconds) {
    Shot shot = Fire(1.0);
    EXPECT_TRUE(shot.won);
    EXPECT_NEAR(shot.force, 30.f, 0.01f);
    EXPECT_NEAR(shot.flight, 9.0, 1.5 * DT);
}

TEST_F(CannonShot, TheShotBallIsOutOfSightInsideTheBarrelAndShowsOnceOutOfTheMuzzle) {
    for (double afterMeter : {0.5, 1.0}) {  // full power and the weakest shot
        SCOPED_TRACE(afterMeter);
        TearDown();
        SetUp();
        Load();
        Script("1.5 click StartButton\n");
        auto* meter = engine::FindObjectOfType<BRELLIX::ForceSlider>(true);
        ASSERT_TRUE(RunUntil([&] { return meter->gameObject()->ActiveInHierarchy(); }, 20.0));
        Script(std::to_string(Now() - DT + afterMeter - DT) + " click FireButton\n");
        ASSERT_TRUE(RunUntil([] { return Parked(); }, 4.0));
        auto* ball = Player().GetComponent<engine::MeshRenderer>();
        EXPECT_TRUE(ball->Enabled()) << "the seated ball shows";
        ASSERT_TRUE(RunUntil([] { return !Parked(); }, 4.0));
        engine::Transform* muzzle = engine::GameObject::Find("ShootParticles")->transform();
        auto* exit = engine::FindObjectOfType<BRELLIX::BarrelExit>();
        ASSERT_NE(exit, nullptr);
        const float radius = 0.5f * Player().transform()->LocalScale().z;
        int hiddenFrames = 0, shownInside = 0, hiddenOutside = 0;
        for (int f = 0; f < 40; ++f) {
            const float past = Player().transform()->Position().z - radius - muzzle->Position().z;
            // A frame's step may carry the ball a unit past the muzzle before it shows again; out of
            // it, the ball waits until the barrel no longer hides any of it from the camera.
            if (past < 0.f) shownInside += ball->Enabled();
            const bool inSight = !BRELLIX::BarrelExit::BehindBarrel(
                engine::Camera::Main()->transform()->Position(), Player().transform()->Position(), radius,
                exit->BreechPoint(), muzzle->Position(), exit->BarrelRadius());
            if (past > 1.2f && inSight) hiddenOutside += !ball->Enabled();
            hiddenFrames += !ball->Enabled();
            Frame();
        }
        EXPECT_GT(hiddenFrames, 0) << "the ball leaves the barrel unseen";
        EXPECT_EQ(shownInside, 0) << "no frame shows it cutting through the barrel";
        EXPECT_EQ(hiddenOutside, 0) << "and it shows as soon as it is out";
        EXPECT_TRUE(ball->Enabled());
    }
}

// Which multiplier block (1 to 5) lies under a point of the track, 0 for none.
int BlockUnder(float x, float z) {
    auto* row = engine::FindObjectOfType<BRELLIX::Multipliers>();
    if (!row) return 0;
    for (int k = 1; k <= row->transform()->ChildCount(); ++k) {
        engine::Transform* slot = row->transform()->GetChild(k - 1)->Find("Block");
        engine::GameObject* block = slot ? slot->gameObject() : nullptr;
        if (!block) continue;
        auto* box = block->GetComponent<engine::BoxCollider>();
        if (!box) continue;
        const engine::Vector3 centre = block->transform()->TransformPoint(box->Center());
        const engine::Vector3 scale = block->transform()->LossyScale();
        if (std::fabs(z - centre.z) <= 0.5f * box->Size().z * scale.z &&
            std::fabs(x - centre.x) <= 0.5f * box->Size().x * scale.x)
            return k;
    }
    return 0;
}

TEST_F(LiveGame, AFullPowerShotPassesOverEveryBlockInTurnAndComesDownOnTheLast) {
    for (int level : {0, 19}) {
        SCOPED_TRACE(level);
        TearDown();
        SetUp();
        Load(level, true);
        ASSERT_TRUE(RunUntil([] { return Parked(); }, 60.0));
        ASSERT_TRUE(RunUntil([] { return !Parked(); }, 10.0));
        const double launched = Now();
        std::vector<double> firstOver(6, -1.), lastOver(6, -1.);
        double uncovered = 0.;
        while (!Game().IsGameOver() && Now() - launched < 30.0) {
            Frame();
            const engine::Vector3 at = Player().transform()->Position();
            const int k = BlockUnder(at.x, at.z);
            if (k == 0) {
                uncovered += DT;
                continue;
            }
            if (firstOver[k] < 0.) firstOver[k] = Now() - launched;
            lastOver[k] = Now() - launched;
        }
        ASSERT_TRUE(bot->AllWon());
        EXPECT_NEAR(Now() - launched, 18.0, 0.1);
        // Only the first moment, over the cannon and the road's end, has no block below.
        EXPECT_LT(uncovered, 0.3);
        for (int k = 1; k <= 5; ++k) {
            SCOPED_TRACE(k);
            ASSERT_GE(firstOver[k], 0.) << "the ball passed over the block";
            if (k > 1) {
                EXPECT_GT(firstOver[k], lastOver[k - 1] - 0.05) << "in the row's order";
            }
            // The blocks share the flight: none is crossed in a blink, none holds it for most of it.
            EXPECT_GT(lastOver[k] - firstOver[k], 2.5);
            EXPECT_LT(lastOver[k] - firstOver[k], 6.0);
        }
        const engine::Vector3 down = Player().transform()->Position();
        EXPECT_EQ(BlockUnder(down.x, down.z), 5) << "full power comes down on x5";
    }
}

// Runs the binary's --autoplay over `levels` levels from a fresh save; returns the exit code, the bot's
// trace lines and standard output.
int AutoplayRun(int levels, std::vector<json>& bot, std::string& output) {
    const testsupport::ScratchDir scratch("e2e-bot");
    if (scratch.Path().empty()) return -1;
    const testsupport::ProgramRun run = testsupport::RunProgram(
        scratch.Path(), {"--scene", "Game", "--autoplay", std::to_string(levels), "--seconds", "3000"});
    bot = run.Lines("bot");
    output = run.out + run.errors;
    return run.code;
}

void ExpectAllWon(int levels, const std::vector<std::string>& words) {
    std::vector<json> bot;
    std::string output;
    EXPECT_EQ(AutoplayRun(levels, bot, output), 0) << output;
    ASSERT_EQ(bot.size(), static_cast<std::size_t>(levels)) << output;
    for (std::size_t k = 0; k < bot.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(bot[k]["level"], k + 1);
        EXPECT_EQ(bot[k]["index"], k);
        EXPECT_EQ(bot[k]["word"], words[k]);
        std::string letters = words[k];
        std::erase(letters, ' ');
        std::string taken = bot[k]["taken"].get<std::string>();
        std::sort(letters.begin(), letters.end());
        std::sort(taken.begin(), taken.end());
        EXPECT_EQ(taken, letters) << "every letter of the word, none refused";
        EXPECT_EQ(bot[k]["result"], "won");
        EXPECT_NEAR(bot[k]["flight"].get<double>(), 18.0, 0.05);
        EXPECT_GT(bot[k]["hazardMargin"].get<double>(), 0.);
        EXPECT_GT(bot[k]["gapMargin"].get<double>(), 0.);
    }
    std::istringstream lines(output);
    int reported = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("autoplay: level ", 0) == 0 && line.find(", won,") != std::string::npos) ++reported;
    EXPECT_EQ(reported, levels) << "one line per level on standard output";
}

const std::vector<std::string> WORDS = {"CAT",      "STAR",     "MAGIC",    "ROCKET",   "PLANET",
                                        "RAINBOW",  "WIZARDS",  "DRAGONS",  "DIAMOND",  "JOURNEY",
                                        "MOUNTAIN", "TREASURE", "UNIVERSE", "ELEPHANT", "MIDNIGHT",
                                        "KEYBOARD", "CHAMPION", "FIREWORK", "DINOSAUR", "MAGIC WAND"};

TEST(AutoplayCommandLine, FiveLevelsInARowFromAFreshSave) {
    ExpectAllWon(5, WORDS);
}

TEST(AutoplayCommandLine, AllTwentyLevelsInARowFromAFreshSave) {
    ExpectAllWon(20, WORDS);
}

}  // namespace
