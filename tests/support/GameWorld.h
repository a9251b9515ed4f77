// The real game scene played in this test process: a scratch save folder, a fresh engine seeded the
// same way every time with every type and the generated content registered, the captured trace, and
// on request the autoplay bot, the keyboard's submit key and input scripts played through the same
// player as --input. A test derives from it (with ::testing::WithParamInterface for a table of
// cases), calls Load and steps frames; each Load is a new launch over the same save folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/KeyboardSubmit.h"
#include "app/TypeRegistration.h"
#include "app/bot/Autoplay.h"
#include "app/script/InputScript.h"
#include "app/script/InputScriptPlayer.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerController.h"
#include "tests/support/FrameStep.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/SilentMusic.h"
#include "tests/support/TraceLines.h"

namespace testsupport {

// What a launch of the game scene starts from, besides the save folder as the last launch left it;
// written as GameLaunch().Bot(1).Saved("Coins", 500).
struct GameLaunch {
    int levelIndex = -1;  // saved as LevelIndex first, when set
    std::vector<std::pair<std::string, int>> saved;
    std::vector<std::pair<std::string, std::string>> savedText;
    int botLevels = 0;      // the bot plays this many levels
    bool keyboard = false;  // Enter and Space press as on a desktop
    std::function<void()> beforeScene;  // runs with the engine up, just before the load

    GameLaunch& Level(int index) {
        levelIndex = index;
        return *this;
    }
    GameLaunch& Saved(std::string key, int value) {
        saved.emplace_back(std::move(key), value);
        return *this;
    }
    GameLaunch& Saved(std::string key, std::string value) {
        savedText.emplace_back(std::move(key), std::move(value));
        return *this;
    }
    GameLaunch& Bot(int levels) {
        botLevels = levels;
        return *this;
    }
    GameLaunch& Keyboard() {
        keyboard = true;
        return *this;
    }
    GameLaunch& BeforeScene(std::function<void()> run) {
        beforeScene = std::move(run);
        return *this;
    }
};

class GameWorld : public ScratchTest {
protected:
    // `kind` names the scratch folder.
    explicit GameWorld(std::string kind) : ScratchTest(std::move(kind)) {}

    void TearDown() override {
        Close();
        ScratchTest::TearDown();
    }

    // Ends the launch (if any) and starts a new one on the game scene.
    void Load(const GameLaunch& launch = {}) {
        Close();
        _engine = std::make_unique<engine::Engine>();
        // As in the program's headless runs: a test never starts a browser on the machine it runs on.
        engine::Application::SetLauncher([](const std::vector<std::string>&) { return false; });
        engine::Random::InitState(0);
        engine::PlayerPrefs::Open(Dir());
        if (launch.levelIndex >= 0) engine::PlayerPrefs::SetInt("LevelIndex", launch.levelIndex);
        for (const auto& [key, value] : launch.saved) engine::PlayerPrefs::SetInt(key, value);
        for (const auto& [key, value] : launch.savedText) engine::PlayerPrefs::SetString(key, value);
        {
            // Headless: no one hears the music, as in the program's own headless runs.
            const SilentMusic silent;
            app::RegisterAllTypes();
        }
        engine::Trace::CaptureTo(&trace);
        if (launch.botLevels > 0) {
            bot = std::make_unique<app::Autoplay>(launch.botLevels, nullptr);
            bot->Attach();
        }
        if (launch.keyboard) {
            _submit = std::make_unique<app::KeyboardSubmit>();
            _submit->Attach();
        }
        if (launch.beforeScene) launch.beforeScene();
        engine::SceneManager::LoadScene("Game");
    }
    // Ends the launch: what hooked into the engine first, then the engine, the store and the trace.
    void Close() {
        _scripts.clear();
        _submit.reset();
        bot.reset();
        if (_engine) _engine->Quit();
        _engine.reset();
        engine::PlayerPrefs::Close();
        engine::Trace::CaptureTo(nullptr);
    }

    // Input script steps, applied through the same player as --input; times are unscaled game time.
    void Script(const std::string& text) {
        std::istringstream in(text);
        app::InputScript script = app::InputScript::Parse(in);
        ASSERT_TRUE(script.Ok());
        _scripts.push_back(std::make_unique<app::InputScriptPlayer>(script.Steps()));
        _scripts.back()->Attach();
    }

    void Frame() { _engine->Frame(DT); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Steps until `done` holds or `seconds` are up; true when it held. The bot asks the engine to quit
    // at its end of the run, which stops the stepping unless `playPastQuit` is set (the test plays on
    // as the player).
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = Now() + seconds;
        while (Now() < end && (playPastQuit || !QuitRequested())) {
            Frame();
            if (done()) return true;
        }
        return done();
    }
    bool QuitRequested() const { return _engine && _engine->QuitRequested(); }

    static double Now() { return engine::Time::UnscaledTimeAsDouble(); }
    // Shown: active in the hierarchy (Find sees active objects only).
    static bool Shown(const char* name) { return engine::GameObject::Find(name) != nullptr; }
    static std::string TextOf(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    static BRELLIX::PlayerController& Player() {
        return *engine::FindObjectOfType<BRELLIX::PlayerController>();
    }
    // The ball sits in the cannon.
    static bool Parked() {
        engine::Transform* seat = Player().transform()->Parent();
        return seat && seat->gameObject()->Name() == "SpawnPoint";
    }
    int TraceCount(const std::string& kind, const std::string& part = "") const {
        return CountTraceLines(trace, kind, part);
    }
    std::vector<std::string> trace;
    std::unique_ptr<app::Autoplay> bot;
    bool playPastQuit = false;

private:
    std::unique_ptr<engine::Engine> _engine;
    std::unique_ptr<app::KeyboardSubmit> _submit;
    std::vector<std::unique_ptr<app::InputScriptPlayer>> _scripts;
};

}  // namespace testsupport
