// Sources under the null backend keep the timing of a real device: a clip sounds for exactly
// length / |pitch| of real time, loops never end, pauses hold; and every call is traced.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Drives audio sources through an Engine stepped by hand, one fixed delta at a time, so a sound's
// length can be checked as an exact number of frames. The fixture's helpers make clips and sources
// and run frames; the timing tests watch IsPlaying and Time under the null backend. Two tests swap
// in a recording backend before the first Play, to see which voices the service starts, steals and
// updates. The tests of mixer groups and clips at the end need no engine.
constexpr float DT = 1.f / 64.f;  // exact in binary, so "1 s" is exactly 64 frames

std::shared_ptr<AudioClip> Clip(const char* name, double seconds) {
    // One channel, so sample frames and samples are the same number here: 0.75 s gives 33075. The
    // cast drops any fraction of a frame.
    return AudioClip::Create(name, static_cast<int>(seconds * 44100.0), 1, 44100);
}

class AudioTest : public ::testing::Test {
protected:
    AudioSource* MakeSource(const char* name) {
        return GameObject::Create(name)->AddComponent<AudioSource>();
    }

    // Frames run until the source goes quiet (at most `limit`).
    int FramesUntilSilent(AudioSource* s, int limit = 10000) {
        int frames = 0;
        // Checked before the first frame, so a source that is already silent gives 0. The limit
        // ends the wait for a loop, and a result equal to it means the sound was still going.
        while (s->IsPlaying() && frames < limit) {
            _engine.Frame(DT);
            ++frames;
        }
        return frames;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) _engine.Frame(DT);
    }

    // GoogleTest builds a new fixture for each test, so every AudioTest gets its own engine. The
    // tests reach its services through Engine::Get().
    Engine _engine;
};

// The frame count is 64 / |pitch| rounded up, as silence can only be seen at a frame's end: pitch
// 1.25 gives 51.2, so 52. Pitch -2 lasts as long as 2, because only the magnitude sets the
// duration.
TEST_F(AudioTest, ClipSoundsForItsLengthOverPitch) {
    struct Case {
        float pitch;
        int frames;
    } cases[] = {{1.f, 64}, {2.f, 32}, {0.5f, 128}, {-2.f, 32}, {1.25f, 52}};
    for (auto& c : cases) {
        AudioSource* s = MakeSource("Merge");
        s->SetClip(Clip("merge", 1.0));
        s->SetPitch(c.pitch);
        s->Play();
        EXPECT_TRUE(s->IsPlaying());
        EXPECT_EQ(FramesUntilSilent(s), c.frames) << "pitch " << c.pitch;

        AudioSource* o = MakeSource("Hit");
        o->SetPitch(c.pitch);
        // This source has no clip of its own, so IsPlaying must count one-shots too, and they take
        // the source's pitch.
        o->PlayOneShot(Clip("hit", 1.0));
        EXPECT_EQ(FramesUntilSilent(o), c.frames) << "one-shot, pitch " << c.pitch;
    }
}

// Plays in Start and counts the Updates that still hear it.
class StartPlayer : public Behaviour {
public:
    // Must be set before the object's first frame, since Start hands it to the source.
    std::shared_ptr<AudioClip> clip;
    int heard = 0;
    void Start() override {
        auto* s = gameObject()->AddComponent<AudioSource>();
        s->SetClip(clip);
        s->Play();
    }
    void Update() override {
        if (GetComponent<AudioSource>()->IsPlaying()) ++heard;
    }
};

// The clip starts inside a frame here, not between frames. The Update of that same frame hears it
// at 0 s and Update k at k/64 s, so k = 0 to 31 makes 32, and the one at 0.5 s finds it silent.
// The 100 frames leave room for a clip that runs too long to show as a higher count.
TEST_F(AudioTest, TheFrameThatStartsAClipDoesNotCountAgainstIt) {
    auto* p = GameObject::Create("Jump")->AddComponent<StartPlayer>();
    p->clip = Clip("jump", 0.5);
    Run(100);
    EXPECT_EQ(p->heard, 32) << "heard at 0, 1/64 ... 31/64 s";
}

TEST_F(AudioTest, RealTimeNotGameTime) {
    AudioSource* s = MakeSource("Music");
    s->SetClip(Clip("music", 1.0));
    s->Play();
    Time::SetTimeScale(0.f);  // the ad service's hide handler freezes the game, not the sound
    EXPECT_EQ(FramesUntilSilent(s), 64);
    Time::SetTimeScale(1.f);
}

TEST_F(AudioTest, LoopNeverEndsAndItsTimeWraps) {
    AudioSource* s = MakeSource("Music");
    s->SetClip(Clip("track", 0.75));
    s->SetLoop(true);
    s->SetPriority(AudioSource::LOWEST_PRIORITY);
    s->Play();
    Run(64 * 20);
    EXPECT_TRUE(s->IsPlaying());
    // 26 whole passes take 19.5 s, which leaves the position at 0.5 s. The pass then has 0.25 s to
    // go, hence the 16 frames once looping is off.
    EXPECT_NEAR(s->Time(), std::fmod(20.0, 0.75), 1e-4);
    s->SetLoop(false);  // a loop switched off ends at the end of the current pass
    EXPECT_EQ(FramesUntilSilent(s), 16);
}

TEST_F(AudioTest, ALoopWithAnIntroHearsTheIntroOnceThenRepeatsTheRest) {
    // A 1 s clip whose first 0.25 s are an intro: after 20 s the voice has spent 0.25 s in the intro
    // and 19.75 s in the 0.75 s body.
    struct Case {
        double loopStart, seconds, expected;
    } cases[] = {{0.25, 20.0, 0.25 + std::fmod(19.75, 0.75)},
                 {0.25, 0.5, 0.5},  // still in the first pass
                 {0.0, 20.0, 0.0},  // no intro: the whole clip repeats
                 {0.5, 1.25, 0.75}};
    for (const auto& c : cases) {
        auto clip = Clip("track", 1.0);
        // The loop start is given in sample frames, not seconds: 0.25 s is 11025.
        clip->SetLoopStart(static_cast<int>(c.loopStart * 44100.0));
        AudioSource* s = MakeSource("Music");
        s->SetClip(clip);
        s->SetLoop(true);
        s->Play();
        Run(static_cast<int>(c.seconds * 64.0));
        EXPECT_TRUE(s->IsPlaying());
        EXPECT_NEAR(s->Time(), c.expected, 1e-4) << "loop start " << c.loopStart << ", after " << c.seconds;
        s->Stop();
    }
}

TEST_F(AudioTest, ListenerPauseHoldsPlaybackWhereItIs) {
    AudioSource* s = MakeSource("Merge");
    s->SetClip(Clip("merge", 1.0));
    s->Play();
    Run(32);
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::Pause());
    // Over 15 s, far more than the half second left in the clip, so a pause that let time run on
    // would end it.
    Run(1000);
    EXPECT_TRUE(s->IsPlaying()) << "a paused listener holds, it does not stop";
    EXPECT_FLOAT_EQ(s->Time(), 0.5f);
    AudioListener::SetPause(false);
    EXPECT_EQ(FramesUntilSilent(s), 32);
}

// Pause has to hold the one-shot as well as the clip. At the pause the 2 s one-shot has 112 of its
// 128 frames left; if the 100 paused frames counted, it would be over before the 64 that follow
// the restart. By then the 1 s clip has ended, so the one-shot alone keeps IsPlaying true.
TEST_F(AudioTest, SourcePauseStopAndRestart) {
    AudioSource* s = MakeSource("Slot");
    s->SetClip(Clip("slot", 1.0));
    s->Play();
    s->PlayOneShot(Clip("click", 2.0));
    Run(16);
    s->Pause();
    EXPECT_FALSE(s->IsPlaying());
    Run(100);
    s->UnPause();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_FLOAT_EQ(s->Time(), 0.25f);
    s->Play();
    EXPECT_FLOAT_EQ(s->Time(), 0.f) << "Play restarts the clip";
    Run(64);
    EXPECT_TRUE(s->IsPlaying()) << "the 2 s one-shot carries on (16 + 64 frames < 2 s)";
    s->Stop();
    EXPECT_FALSE(s->IsPlaying()) << "Stop silences one-shots too";
    // Silence is not enough: the voices must also be given back to the service.
    EXPECT_EQ(Engine::Get().Service<AudioService>().VoiceCount(), 0);
}

TEST_F(AudioTest, DisabledOrInactiveSourcesDoNotPlay) {
    LogCapture log;
    AudioSource* s = MakeSource("Gate");
    s->SetClip(Clip("gate", 1.0));
    s->Play();
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->IsPlaying()) << "deactivation stops the sound";
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "disabled audio source"));
    s->gameObject()->SetActive(true);
    // The object is active again, so this covers the other way to be silenced: a disabled
    // component on an active object, which refuses one-shots too.
    s->SetEnabled(false);
    s->PlayOneShot(Clip("x", 1.0));
    EXPECT_FALSE(s->IsPlaying());

    AudioSource* d = MakeSource("Doomed");
    d->SetClip(Clip("d", 1.0));
    d->Play();
    Object::Destroy(d->gameObject());
    // One frame lets the destruction take effect and is far too short for the 1 s clip to end by
    // itself.
    Run(1);
    EXPECT_EQ(Engine::Get().Service<AudioService>().VoiceCount(), 0);
}

TEST_F(AudioTest, PlayOnAwakeStartsTheClipOnActivation) {
    GameObject* go = GameObject::Create("Ambience");
    // Inactive while the source gets its clip, so activation is the first moment there is
    // something to start. Play-on-awake is not set here, which shows that it is on by default.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->SetClip(Clip("wind", 1.0));
    EXPECT_FALSE(s->IsPlaying());
    go->SetActive(true);
    EXPECT_TRUE(s->IsPlaying());
    auto* quiet = MakeSource("Quiet");
    quiet->SetPlayOnAwake(false);
    quiet->SetClip(Clip("q", 1.0));
    quiet->gameObject()->SetActive(false);
    quiet->gameObject()->SetActive(true);
    EXPECT_FALSE(quiet->IsPlaying());
}

TEST_F(AudioTest, EveryPlayStopAndOneShotIsTraced) {
    std::vector<std::string> lines;
    Trace::CaptureTo(&lines);
    auto group = std::make_shared<AudioMixerGroup>("Amplified", 2.f);
    AudioSource* s = MakeSource("Slot 2");
    s->SetClip(Clip("slot", 1.0));
    s->SetPitch(1.375f);
    s->SetVolume(0.5f);
    s->SetOutputAudioMixerGroup(group);
    s->Play();
    s->PlayOneShot(Clip("hit", 1.0), 0.5f);
    s->Stop();
    // Detached before `lines` goes out of scope, as the trace writes through the pointer it was
    // given.
    Trace::CaptureTo(nullptr);
    // Stop silences two sounds but traces one line, for the source's clip; the one-shot gets no
    // stop line.
    ASSERT_EQ(lines.size(), 3u);
    struct Want {
        const char* event;
        const char* clip;
        double volume;
    } want[] = {{"play", "slot", 1.0}, {"oneshot", "hit", 0.5}, {"stop", "slot", 1.0}};
    for (size_t i = 0; i < 3; ++i) {
        auto j = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(j["kind"], "audio");
        EXPECT_EQ(j["event"], want[i].event);
        EXPECT_EQ(j["clip"], want[i].clip);
        EXPECT_DOUBLE_EQ(j["pitch"].get<double>(), 1.375);
        EXPECT_NEAR(j["volume"].get<double>(), want[i].volume, 1e-6) << "volume x scale x group gain";
        EXPECT_EQ(j["source"], "Slot 2");
    }
}

// A backend that records what the engine asks of it: shows the interface is enough for a device.
class RecordingBackend : public AudioBackend {
public:
    struct V {
        VoiceParams params;
        bool paused = false;
    };
    // Small enough that a third sound already has to steal a voice or be refused.
    int maxVoices = 2;
    std::map<VoiceId, V> voices;
    std::vector<VoiceId> stopped;
    VoiceId next = 1;
    int MaxVoices() const override { return maxVoices; }
    VoiceId Start(const VoiceParams& p) override {
        voices[next] = {p};
        return next++;
    }
    void Stop(VoiceId v) override {
        // An id that is unknown or already stopped is ignored and not recorded twice.
        if (voices.erase(v)) stopped.push_back(v);
    }
    void SetParams(VoiceId v, float volume, float pitch, bool loop) override {
        // Throws for an id that is not playing, so a parameter update sent to a released voice
        // fails the test.
        auto& p = voices.at(v).params;
        p.volume = volume;
        p.pitch = pitch;
        p.loop = loop;
    }
    void SetPaused(VoiceId v, bool paused) override { voices.at(v).paused = paused; }
    void Seek(VoiceId, double) override {}
    // A voice lasts until Stop is called on it; with Update empty, no clip here ends by itself.
    bool IsPlaying(VoiceId v) const override { return voices.count(v) != 0; }
    double Position(VoiceId) const override { return 0.0; }
    void SetListenerPaused(bool) override {}
    void SetListenerVolume(float) override {}
    void Update(float) override {}
};

// A larger number means less important. With two voices, Music (256) gives way to Minor (256),
// Minor to Trivial (255) and Trivial to Vital (0). Background (256) finds only 128 and 255 playing
// and is refused. Sfx (128) is never the least important, so it survives throughout.
TEST_F(AudioTest, PriorityStealsTheLeastImportantVoice) {
    auto backend = std::make_unique<RecordingBackend>();
    // Taken before the move below empties the pointer; the service owns the backend from then on.
    RecordingBackend* rec = backend.get();
    Engine::Get().Service<AudioService>().SetBackend(std::move(backend));
    auto clip = Clip("c", 5.0);
    auto make = [&](const char* name, int priority) {
        AudioSource* s = MakeSource(name);
        s->SetClip(clip);
        s->SetPriority(priority);
        return s;
    };
    AudioSource* music = make("Music", 256);
    AudioSource* sfx = make("Sfx", 128);
    music->Play();
    sfx->Play();
    AudioSource* minor = make("Minor", 256);
    minor->Play();
    EXPECT_FALSE(music->IsPlaying()) << "equal priority: the newcomer takes the oldest slot";
    EXPECT_TRUE(minor->IsPlaying());
    AudioSource* trivial = make("Trivial", 255);
    trivial->Play();
    EXPECT_TRUE(trivial->IsPlaying()) << "255 is more important than 256";
    EXPECT_FALSE(minor->IsPlaying());
    AudioSource* background = make("Background", 256);
    background->Play();
    EXPECT_FALSE(background->IsPlaying()) << "nothing less important to steal";
    EXPECT_TRUE(sfx->IsPlaying());
    AudioSource* vital = make("Vital", 0);
    vital->Play();
    EXPECT_TRUE(vital->IsPlaying());
    EXPECT_FALSE(trivial->IsPlaying());
    EXPECT_TRUE(sfx->IsPlaying());
    EXPECT_EQ(rec->voices.size(), 2u);
}

TEST_F(AudioTest, VoiceParametersFollowTheSourceEveryFrame) {
    auto backend = std::make_unique<RecordingBackend>();
    RecordingBackend* rec = backend.get();
    Engine::Get().Service<AudioService>().SetBackend(std::move(backend));
    auto group = std::make_shared<AudioMixerGroup>("Mixer");
    AudioSource* s = MakeSource("Merge");
    s->SetClip(Clip("merge", 5.0));
    s->SetVolume(0.8f);
    s->SetOutputAudioMixerGroup(group);
    s->Play();
    ASSERT_EQ(rec->voices.size(), 1u);
    // This reference sees later updates because a std::map entry stays in place until it is
    // erased, so the voice must not be stopped while it is in use.
    VoiceParams& p = rec->voices.begin()->second.params;
    EXPECT_FLOAT_EQ(p.volume, 0.8f);
    EXPECT_EQ(p.clip, s->Clip());
    s->SetPitch(1.1f);  // the merge pitch step reaches a sound already playing
    // About half the gain, 10^(-6.0206 / 20), so the voice's volume goes from 0.8 to 0.4 once a
    // frame has run.
    group->SetVolumeDb(-6.0206f);
    Run(1);
    EXPECT_FLOAT_EQ(p.pitch, 1.1f);
    EXPECT_NEAR(p.volume, 0.4f, 1e-4f);
    s->SetMute(true);
    Run(1);
    EXPECT_FLOAT_EQ(p.volume, 0.f);
    s->Pause();
    // No frame runs in between: a pause reaches the backend at once, while volume and pitch are
    // checked after the next frame.
    EXPECT_TRUE(rec->voices.begin()->second.paused);
}

// Gain is 10^(dB / 20), so 20 dB is 10 and gains above 1 are allowed. Zero has no logarithm, so
// -80 dB stands for silence and converts back to exactly 0, not 0.0001. Negative gains are clamped
// to 0.
TEST(AudioMixerGroupTest, DecibelsAndLinearGainAgree) {
    AudioMixerGroup g("Amplified");
    EXPECT_FLOAT_EQ(g.VolumeDb(), 0.f);
    g.SetVolumeDb(20.f);
    EXPECT_NEAR(g.Volume(), 10.f, 1e-4f);
    g.SetVolume(0.f);
    EXPECT_FLOAT_EQ(g.VolumeDb(), -80.f);
    g.SetVolumeDb(-80.f);
    EXPECT_FLOAT_EQ(g.Volume(), 0.f);
    g.SetVolume(-1.f);
    EXPECT_FLOAT_EQ(g.Volume(), 0.f);
}

TEST(AudioClipTest, LengthFromFramesAndRate) {
    auto c = AudioClip::Create("stereo", 22050, 2, 44100);
    EXPECT_FLOAT_EQ(c->Length(), 0.5f);
    EXPECT_EQ(c->Data().size(), 44100u);
    LogCapture log;
    // Two samples, one stereo frame, more than the clip holds: the surplus is dropped with a
    // warning and the call still succeeds.
    EXPECT_TRUE(c->SetData(std::vector<float>(44102, 0.5f)));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "dropped"));
    EXPECT_FLOAT_EQ(c->Data().back(), 0.5f);
}

TEST(AudioClipTest, TheLoopStartStaysInsideTheClip) {
    auto c = AudioClip::Create("track", 44100, 1, 44100);
    EXPECT_EQ(c->LoopStart(), 0);
    // Clamped to 0 and the last frame, 44099, so the repeated part is never empty.
    const std::pair<int, int> cases[] = {{11025, 11025}, {-5, 0}, {44100, 44099}, {1 << 30, 44099}};
    for (auto [asked, kept] : cases) {
        c->SetLoopStart(asked);
        EXPECT_EQ(c->LoopStart(), kept) << asked;
    }
    c->SetLoopStart(22050);
    EXPECT_DOUBLE_EQ(c->LoopStartSeconds(), 0.5);
}

}  // namespace
}  // namespace engine
