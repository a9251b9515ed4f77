// OpenAL voices rendered through the loopback device, so levels and endings are exact: gains above
// 1 amplify, one-shots end on time (sooner at a higher pitch), loops go on, the listener's pause
// silences and resumes, and a lost device turns into a silent backend with one warning.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/backends/openal/OpenAlBackend.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Engine.h"

using engine::al::OpenAlBackend;

namespace {

constexpr int RATE = 48000;

std::shared_ptr<engine::AudioClip> Tone(float seconds, float amplitude = 0.25f) {
    int frames = static_cast<int>(seconds * RATE);
    std::vector<float> data(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        data[static_cast<size_t>(i)] =
            amplitude * std::sin(2.f * engine::Mathf::PI * 440.f * static_cast<float>(i) / RATE);
    auto clip = engine::AudioClip::Create("tone", frames, 1, RATE);
    clip->SetData(data);
    return clip;
}

class Loopback : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        backend = OpenAlBackend::OpenLoopback(RATE, error);
        if (!backend) GTEST_SKIP() << error;
    }
    // RMS of the left channel over the next `seconds`.
    double Rms(double seconds) {
        auto frames = static_cast<int>(seconds * RATE);
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        backend->Render(out.data(), frames);
        double sum = 0.0;
        for (int i = 0; i < frames; ++i)
            sum += static_cast<double>(out[static_cast<size_t>(i) * 2]) * out[static_cast<size_t>(i) * 2];
        return std::sqrt(sum / frames);
    }
    engine::VoiceId Play(std::shared_ptr<engine::AudioClip> clip, float volume, float pitch = 1.f,
                         bool loop = false) {
        engine::VoiceParams p;
        p.clip = std::move(clip);
        p.volume = volume;
        p.pitch = pitch;
        p.loop = loop;
        return backend->Start(p);
    }
    engine::Engine engine;
    std::unique_ptr<OpenAlBackend> backend;
};

}  // namespace

TEST_F(Loopback, OffersAtLeastThirtyTwoVoices) {
    EXPECT_GE(backend->MaxVoices(), OpenAlBackend::WANTED_VOICES);
}

TEST_F(Loopback, AGainAboveOneAmplifies) {
    auto clip = Tone(1.f);
    engine::VoiceId v = Play(clip, 1.f);
    ASSERT_NE(v, 0u);
    Rms(0.05);
    double unity = Rms(0.2);
    // The mixer picks up a change at its next update period (a few hundredths of a second).
    backend->SetParams(v, 2.f, 1.f, false);
    Rms(0.05);
    double doubled = Rms(0.2);
    ASSERT_GT(unity, 0.01);
    EXPECT_NEAR(doubled / unity, 2.0, 0.1);
    backend->SetParams(v, 0.f, 1.f, false);
    Rms(0.05);
    EXPECT_LT(Rms(0.1), 1e-3);
}

TEST_F(Loopback, OneShotsEndOnTimeFasterWhenPitchedUpAndLoopsGoOn) {
    engine::VoiceId normal = Play(Tone(0.3f), 1.f);
    engine::VoiceId fast = Play(Tone(0.3f), 1.f, 2.f);
    engine::VoiceId looped = Play(Tone(0.1f), 1.f, 1.f, true);
    Rms(0.2);
    backend->Update(0.2f);
    EXPECT_TRUE(backend->IsPlaying(normal));
    EXPECT_FALSE(backend->IsPlaying(fast)) << "0.3 s at double speed is over after 0.15 s";
    Rms(0.15);
    backend->Update(0.15f);
    EXPECT_FALSE(backend->IsPlaying(normal));
    EXPECT_TRUE(backend->IsPlaying(looped));
    EXPECT_GT(Rms(0.1), 0.01);
}

TEST_F(Loopback, ALoopWithAnIntroNeverHearsTheIntroAgain) {
    // A loud 0.2 s intro, then a quiet 0.1 s body: after the first pass only the body sounds.
    const int intro = RATE / 5, body = RATE / 10;
    std::vector<float> data(static_cast<size_t>(intro + body));
    for (int i = 0; i < intro + body; ++i)
        data[static_cast<size_t>(i)] = (i < intro ? 0.5f : 0.05f) *
                                       std::sin(2.f * engine::Mathf::PI * 400.f * static_cast<float>(i) / RATE);
    auto clip = engine::AudioClip::Create("introLoop", intro + body, 1, RATE);
    clip->SetData(data);
    clip->SetLoopStart(intro);
    engine::VoiceId v = Play(clip, 1.f, 1.f, true);
    ASSERT_NE(v, 0u);
    const double first = Rms(0.15);
    Rms(0.1);
    double loudest = 0.0;
    for (int k = 0; k < 10; ++k) loudest = std::max(loudest, Rms(0.05));  // half a second of the loop
    EXPECT_TRUE(backend->IsPlaying(v));
    EXPECT_GT(first, 0.2);
    EXPECT_GT(loudest, 0.02) << "the body goes on";
    EXPECT_LT(loudest, 0.06) << "the intro came back";
}

TEST_F(Loopback, TheListenersPauseHoldsEveryVoice) {
    engine::VoiceId v = Play(Tone(1.f), 1.f);
    Rms(0.1);
    double before = backend->Position(v);
    backend->SetListenerPaused(true);
    Rms(0.05);
    EXPECT_LT(Rms(0.2), 1e-4);
    EXPECT_TRUE(backend->IsPlaying(v));
    EXPECT_NEAR(backend->Position(v), before, 0.02);
    backend->SetListenerPaused(false);
    EXPECT_GT(Rms(0.1), 0.01);
}

TEST_F(Loopback, ALostDeviceWarnsOnceAndTheGameGoesOnSilently) {
    engine::LogCapture log;
    engine::VoiceId v = Play(Tone(1.f), 1.f);
    ASSERT_TRUE(backend->IsPlaying(v));
    backend->SimulateDeviceLoss();
    backend->Update(1.f / 60.f);
    backend->Update(1.f / 60.f);
    EXPECT_TRUE(backend->IsLost());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    // New voices keep time like the null backend: a 1 s clip plays, then ends.
    engine::VoiceId silent = Play(Tone(1.f), 1.f);
    ASSERT_NE(silent, 0u);
    EXPECT_TRUE(backend->IsPlaying(silent));
    for (int i = 0; i < 30; ++i) {
        engine.Frame(1.f / 60.f);
        backend->Update(1.f / 60.f);
    }
    EXPECT_TRUE(backend->IsPlaying(silent));
    for (int i = 0; i < 40; ++i) {
        engine.Frame(1.f / 60.f);
        backend->Update(1.f / 60.f);
    }
    EXPECT_FALSE(backend->IsPlaying(silent));
}
