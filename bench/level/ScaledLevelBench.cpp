// Plays one level of the game scene with its hazards and letters copied side by side (1, 4 or 16
// sets, each further out beside the road), the autoplay bot steering the ball through the original
// set, and reports the CPU time of a frame and the shares of it spent in the physics step and in the
// bot. The copies never meet the ball, so the play is the same at every size and the growth is the
// cost of the extra moving and sleeping colliders (and of everything else that looks at them).
#include <benchmark/benchmark.h>
#include <time.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/bot/Autoplay.h"
#include "bench/support/GameBench.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/track/Multipliers.h"
#include "game/track/ObjectCollision.h"
#include "game/words/Ball.h"

namespace {

constexpr float DT = 1.f / 60.f;
constexpr double MAX_SECONDS = 300.0;
// Far enough beside the four lanes and their rails that no copy overlaps the road or another copy.
constexpr float COPY_SPACING = 12.f;

double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

bool HoldsHazardOrLetter(engine::GameObject& object) {
    if (object.GetComponentInChildren<BRELLIX::Multipliers>(true)) return false;
    return object.GetComponentInChildren<BRELLIX::ObjectCollision>(true) ||
           object.GetComponentInChildren<BRELLIX::Ball>(true);
}

// The shown level's hazards and letters, copied `copies - 1` times, each copy under a holder
// shifted sideways so every copy keeps its own local layout (a barrel's sweep, a spike's travel).
void CopyHazardsAndLetters(int copies) {
    engine::GameObject* levels = copies > 1 ? engine::GameObject::Find("Levels") : nullptr;
    if (!levels) return;
    // The level controller shows the one level being played and hides the others.
    engine::GameObject* level = nullptr;
    for (engine::Transform* child : levels->transform()->Children())
        if (child->gameObject()->ActiveSelf()) level = child->gameObject();
    if (!level) return;
    std::vector<engine::GameObject*> originals;
    for (engine::Transform* child : level->transform()->Children())
        if (HoldsHazardOrLetter(*child->gameObject())) originals.push_back(child->gameObject());
    for (int k = 1; k < copies; ++k) {
        // Alternate sides so the copies spread both ways from the road.
        float side = (k % 2 == 1 ? 1.f : -1.f) * static_cast<float>((k + 1) / 2) * COPY_SPACING;
        auto* holder = engine::GameObject::Create("Copy" + std::to_string(k), level->transform());
        holder->transform()->SetLocalPosition({side, 0.f, 0.f});
        for (engine::GameObject* original : originals) engine::Instantiate(original, holder->transform(), false);
    }
}

void BM_ScaledLevel(benchmark::State& state) {
    benchsupport::GameBench bench("scaled");
    if (!bench.Ok()) {
        state.SkipWithError("no temporary directory");
        return;
    }
    const int level = static_cast<int>(state.range(0));
    const int copies = static_cast<int>(state.range(1));
    double frames = 0., frameSeconds = 0., physicsSeconds = 0., physicsTotal = 0.;
    double botSeconds = 0., botTotal = 0.;
    int colliders = 0;
    bool allWon = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = bench.FreshEngine(level);
        // Phases of one kind run in the order they were added: these two bracket the world's step.
        double stepStart = 0.;
        engine->AddPhase(engine::Phase::PhysicsStep, [&] { stepStart = ThreadSeconds(); });
        engine::PhysicsWorld::Get();
        engine->AddPhase(engine::Phase::PhysicsStep, [&] { physicsSeconds += ThreadSeconds() - stepStart; });
        // Subscribed before the bot, so the copies exist when it maps the track.
        int loadedToken = engine::SceneManager::SceneLoaded().Subscribe(
            [copies](engine::Scene&) { CopyHazardsAndLetters(copies); });
        // The same around the bot's input step.
        double botStart = 0.;
        engine->AddPhase(engine::Phase::Input, [&] { botStart = ThreadSeconds(); });
        app::Autoplay bot(1, nullptr);
        bot.Attach();
        engine->AddPhase(engine::Phase::Input, [&] { botSeconds += ThreadSeconds() - botStart; });
        state.ResumeTiming();

        engine::SceneManager::LoadScene("Game");
        // The first frame loads the scene and makes the copies: that is not a frame of play.
        engine->Frame(DT);
        physicsSeconds = botSeconds = 0.;
        double start = ThreadSeconds();
        int played = 0;
        while (!engine->QuitRequested() && engine::Time::UnscaledTimeAsDouble() < MAX_SECONDS) {
            engine->Frame(DT);
            ++played;
        }
        frameSeconds += ThreadSeconds() - start;

        state.PauseTiming();
        frames += played;
        physicsTotal += physicsSeconds;
        botTotal += botSeconds;
        colliders = engine::PhysicsWorld::Get().ColliderCount();
        allWon = allWon && bot.AllWon();
        engine::SceneManager::SceneLoaded().Unsubscribe(loadedToken);
        engine->Quit();
        engine.reset();
        engine::PlayerPrefs::Close();
        state.ResumeTiming();
    }
    if (!allWon) state.SkipWithError("the bot did not win the level");
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["frame_us"] = frames > 0. ? 1e6 * frameSeconds / frames : 0.;
    state.counters["physics_pct"] = frameSeconds > 0. ? 100. * physicsTotal / frameSeconds : 0.;
    state.counters["bot_pct"] = frameSeconds > 0. ? 100. * botTotal / frameSeconds : 0.;
    state.counters["colliders"] = colliders;
}
// CPU time on this thread: the machine may be busy with other work.
BENCHMARK(BM_ScaledLevel)
    ->ArgNames({"level", "copies"})
    ->ArgsProduct({{7}, {1, 4, 16}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
