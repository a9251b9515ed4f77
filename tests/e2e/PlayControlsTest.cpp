// The player's controls on the real game scene, headless: Space on the start screen presses the
// start control (not a button of a hidden card), and the joystick is there only while the ball is
// the player's to steer: not on the start screen, from the start of the play, gone at the finale.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/KeyboardSubmit.h"
#include "app/TypeRegistration.h"
#include "app/bot/Autoplay.h"
#include "app/script/InputScript.h"
#include "app/script/InputScriptPlayer.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameController.h"
#include "tests/support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
constexpr float DT = 1.f / 60.f;

class PlayControls : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = testsupport::MakeScratchDir("e2e-controls");
        ASSERT_FALSE(_dir.empty());
        _engine = std::make_unique<engine::Engine>();
        engine::Random::InitState(0);
        engine::PlayerPrefs::Open(_dir);
        app::RegisterAllTypes();
        engine::Trace::CaptureTo(&trace);
    }
    void TearDown() override {
        _scripts.clear();
        _submit.reset();
        bot.reset();
        _engine->Quit();
        _engine.reset();
        engine::PlayerPrefs::Close();
        engine::Trace::CaptureTo(nullptr);
        fs::remove_all(_dir);
    }
    void Load() {
        _submit = std::make_unique<app::KeyboardSubmit>();
        _submit->Attach();
        engine::SceneManager::LoadScene("Game");
    }
    void Script(const std::string& text) {
        std::istringstream in(text);
        app::InputScript script = app::InputScript::Parse(in);
        ASSERT_TRUE(script.Ok());
        _scripts.push_back(std::make_unique<app::InputScriptPlayer>(script.Steps()));
        _scripts.back()->Attach();
    }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = engine::Time::UnscaledTimeAsDouble() + seconds;
        while (engine::Time::UnscaledTimeAsDouble() < end && !_engine->QuitRequested()) {
            _engine->Frame(DT);
            if (done()) return true;
        }
        return done();
    }
    static bool Shown(const char* name) { return engine::GameObject::Find(name) != nullptr; }

    std::vector<std::string> trace;
    std::unique_ptr<app::Autoplay> bot;

private:
    fs::path _dir;
    std::unique_ptr<engine::Engine> _engine;
    std::unique_ptr<app::KeyboardSubmit> _submit;
    std::vector<std::unique_ptr<app::InputScriptPlayer>> _scripts;
};

TEST_F(PlayControls, SpaceOnTheStartScreenStartsThePlay) {
    Load();
    Script("1.5 key Space tap\n");
    ASSERT_TRUE(RunUntil([] { return !Shown("StartButton"); }, 3.0)) << "the start control was pressed";
    EXPECT_FALSE(Shown("GameOverPanel"));
    EXPECT_FALSE(BRELLIX::GameController::Instance()->IsGameOver());
    EXPECT_FALSE(Shown("GearButton")) << "the start control's own bindings ran";
}

TEST_F(PlayControls, TheJoystickShowsOnlyWhileSteering) {
    bot = std::make_unique<app::Autoplay>(1, nullptr);
    bot->Attach();
    Load();
    RunUntil([] { return false; }, 1.0);
    EXPECT_TRUE(Shown("StartButton"));
    EXPECT_FALSE(Shown("Joystick")) << "not on the start screen";
    ASSERT_TRUE(RunUntil([] { return Shown("Joystick"); }, 5.0)) << "it comes with the play";
    EXPECT_FALSE(Shown("StartButton"));
    ASSERT_TRUE(RunUntil([] { return Shown("MeterPanel"); }, 30.0)) << "the finale";
    EXPECT_FALSE(Shown("Joystick")) << "gone with the finale";
    RunUntil([] { return !Shown("MeterPanel"); }, 5.0);
    RunUntil([] { return false; }, 2.0);
    EXPECT_FALSE(Shown("Joystick")) << "and it does not come back for the flight";
}

}  // namespace
