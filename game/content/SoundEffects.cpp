#include "game/content/SoundEffects.h"

#include <cmath>
#include <iterator>

#include "game/content/Loudness.h"
#include "game/content/ParallelMap.h"
#include "game/content/Synth.h"

namespace BRELLIX::Content {

namespace {

std::size_t SamplesFor(float seconds) {
    return static_cast<std::size_t>(seconds * RATE);
}

PcmData Finish(const char* name, std::vector<float> samples, float fadeIn = 0.002f, float fadeOut = 0.01f) {
    Synth::FadeEnds(samples, SAMPLE_RATE, fadeIn, fadeOut);
    Loudness::LevelTo(samples, SAMPLE_RATE, Loudness::EFFECT_LUFS);
    PcmData pcm;
    pcm.name = name;
    pcm.samples = std::move(samples);
    return pcm;
}

// A struck tone made of partials (frequency ratio, level, decay seconds) over a fundamental.
struct Partial {
    float ratio, level, decay;
};

void AddTone(std::vector<float>& out, std::size_t start, float freq, float attack, const Partial* partials,
             int count, float gain = 1.f) {
    for (int p = 0; p < count; ++p) {
        const float inc = freq * partials[p].ratio / RATE;
        if (inc >= 0.45f) continue;  // above Nyquist even before pitching up
        float phase = 0.f;
        Synth::PluckEnvelope env(attack, partials[p].decay, RATE);
        const float level = gain * partials[p].level;
        for (std::size_t i = start; i < out.size(); ++i) {
            out[i] += level * env.Next() * Synth::Sine(phase);
            phase += inc;
            phase -= phase >= 1.f ? 1.f : 0.f;
        }
    }
}

}  // namespace

PcmData MakeMergeSound() {
    // Two sine partials gliding up a fifth in the first 50 ms: reads as "got it" and, being nearly pure,
    // stays sweet an octave higher.
    std::vector<float> s(SamplesFor(0.26f), 0.f);
    float phase1 = 0.f, phase2 = 0.f;
    Synth::Decay glide(0.018f, RATE), overtone(0.04f, RATE);
    Synth::PluckEnvelope env(0.003f, 0.22f, RATE);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float f = 784.f * (1.f + 0.5f * (1.f - glide.Next()));  // G5 up to D6
        s[i] = env.Next() * (Synth::Sine(phase1) + 0.35f * Synth::Sine(phase2) * overtone.Next());
        phase1 += f / RATE;
        phase2 += 2.f * f / RATE;
    }
    return Finish("Merge", std::move(s));
}

PcmData MakeJumpSound() {
    // A spring let go: the pitch sweeps up an octave and a half in the first 200 ms, keeps climbing more
    // gently, and a small wobble rides on it.
    std::vector<float> s(SamplesFor(0.5f), 0.f);
    float phase = 0.f;
    Synth::Decay wobbleDecay(0.15f, RATE);
    Synth::PluckEnvelope env(0.004f, 0.55f, RATE);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / RATE;
        const float sweep = t < 0.2f ? std::pow(2.8f, t / 0.2f) : 2.8f * (1.f + 0.6f * (t - 0.2f));
        const float wobble = 1.f + 0.03f * Synth::Sine(14.f * t) * wobbleDecay.Next();
        const float f = 210.f * sweep * wobble;
        s[i] = env.Next() * (0.8f * Synth::Triangle(phase) + 0.4f * Synth::Sine(phase * 2.f));
        phase += f / RATE;
        phase -= phase >= 1.f ? 1.f : 0.f;
    }
    return Finish("Jump", std::move(s), 0.002f, 0.03f);
}

std::vector<PcmData> MakeBallHitSounds() {
    struct Variant {
        const char* name;
        float pitch, brightness, knock;
        std::uint32_t seed;
    };
    const Variant variants[] = {{"BallHit1", 150.f, 1800.f, 1900.f, 11u},
                                {"BallHit2", 190.f, 2600.f, 2400.f, 23u},
                                {"BallHit3", 120.f, 1300.f, 1500.f, 37u}};
    std::vector<PcmData> out;
    for (const auto& v : variants) {
        std::vector<float> s(SamplesFor(0.16f), 0.f);
        Synth::Noise noise(v.seed);
        Synth::OnePole filter;
        filter.SetCutoff(v.brightness, RATE);
        float phase = 0.f, knockPhase = 0.f;
        Synth::Decay drop(0.012f, RATE);
        Synth::PluckEnvelope bodyEnv(0.001f, 0.11f, RATE), clickEnv(0.0005f, 0.025f, RATE),
            knockEnv(0.0004f, 0.07f, RATE);
        for (std::size_t i = 0; i < s.size(); ++i) {
            // A body thump that drops in pitch, a click of filtered noise on contact, and the hollow
            // knock of the shell in the 1–3 kHz band a phone speaker still plays.
            const float f = v.pitch * (1.f + 0.8f * drop.Next());
            const float body = Synth::Sine(phase) * bodyEnv.Next();
            const float click = filter.LowPass(noise.Next()) * clickEnv.Next();
            const float knock =
                (Synth::Sine(knockPhase) + 0.4f * Synth::Sine(knockPhase * 1.51f)) * knockEnv.Next();
            s[i] = 0.6f * body + 1.4f * click + 0.7f * knock;
            phase += f / RATE;
            knockPhase += v.knock / RATE;
        }
        Synth::Saturate(s, 2.5f);
        out.push_back(Finish(v.name, std::move(s), 0.0005f, 0.01f));
    }
    return out;
}

PcmData MakeSlotTickSound() {
    // A soft mallet tone at A5: warm enough to climb an octave over a long word.
    static constexpr Partial partials[] = {{1.f, 1.f, 0.28f}, {2.f, 0.25f, 0.08f}, {3.99f, 0.12f, 0.03f}};
    std::vector<float> s(SamplesFor(0.3f), 0.f);
    AddTone(s, 0, 880.f, 0.002f, partials, 3);
    return Finish("SlotTick", std::move(s), 0.001f, 0.02f);
}

PcmData MakeStarDingSound() {
    // Bell partials are inharmonic; the long fundamental rings after the bright ones have gone.
    static constexpr Partial partials[] = {{1.f, 1.f, 1.2f},
                                           {2.f, 0.5f, 0.7f},
                                           {2.76f, 0.35f, 0.45f},
                                           {5.4f, 0.18f, 0.2f},
                                           {8.93f, 0.08f, 0.1f}};
    std::vector<float> s(SamplesFor(1.3f), 0.f);
    AddTone(s, 0, 1046.5f, 0.002f, partials, 5);
    return Finish("StarDing", std::move(s), 0.001f, 0.05f);
}

PcmData MakeCoinArrivalSound() {
    // B5 then E6, each a hollow square-like tone built from its odd harmonics only up to 9 kHz, so
    // nothing folds back from above the audible band. The first note rings on under the second.
    std::vector<float> s(SamplesFor(0.45f), 0.f);
    struct Note {
        float freq, start, decay;
    };
    const Note notes[] = {{987.77f, 0.f, 0.3f}, {1318.51f, 0.07f, 0.35f}};
    for (const auto& note : notes) {
        Partial partials[8];
        int count = 0;
        for (int k = 1; k <= 15 && count < 8; k += 2) {
            if (note.freq * static_cast<float>(k) > 9000.f) break;
            // Upper harmonics fade sooner, the way a struck coin dulls.
            const float kf = static_cast<float>(k);
            partials[count++] = {kf, 1.f / kf, note.decay / (1.f + 0.35f * (kf - 1.f))};
        }
        AddTone(s, SamplesFor(note.start), note.freq, 0.002f, partials, count, 0.5f);
    }
    return Finish("CoinArrival", std::move(s), 0.001f, 0.02f);
}

PcmData MakeCannonShotSound() {
    std::vector<float> s(SamplesFor(0.9f), 0.f);
    Synth::Noise noise(77u);
    Synth::OnePole lowA, lowB;
    float phase = 0.f;
    Synth::Decay closing(0.05f, RATE), drop(0.08f, RATE);
    Synth::PluckEnvelope airEnv(0.002f, 0.5f, RATE), boomEnv(0.003f, 0.7f, RATE),
        crackEnv(0.0005f, 0.15f, RATE);
    Synth::OnePole crackHigh, crackLow;
    crackHigh.SetCutoff(1000.f, RATE);
    crackLow.SetCutoff(3200.f, RATE);
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The blast's brightness closes quickly, leaving the rumble.
        if (i % 32 == 0) {
            const float cutoff = 300.f + 3500.f * closing.Next();
            lowA.SetCutoff(cutoff, RATE);
            lowB.SetCutoff(cutoff, RATE);
            for (int k = 0; k < 31; ++k) closing.Next();
        }
        const float air = lowB.LowPass(lowA.LowPass(noise.Next())) * airEnv.Next();
        const float f = 38.f + 60.f * drop.Next();
        const float boom = Synth::Sine(phase) * boomEnv.Next();
        // The crack of the muzzle, a burst of noise in the 1–3 kHz band, carries the shot on small speakers.
        const float crack = crackLow.LowPass(crackHigh.HighPass(noise.Next())) * crackEnv.Next();
        s[i] = 1.8f * air + boom + 2.8f * crack;
        phase += f / RATE;
    }
    // Driving the boom warms it and adds the overtones a small speaker can play.
    Synth::Saturate(s, 2.f);
    return Finish("CannonShot", std::move(s), 0.001f, 0.05f);
}

PcmData MakeUiClickSound() {
    // A short wooden tick: a tone at 1.75 kHz with a faint fifth above it and a breath of noise on the
    // attack; long enough (90 ms) to be heard beside the game's other sounds.
    std::vector<float> s(SamplesFor(0.09f), 0.f);
    Synth::Noise noise(5u);
    Synth::OnePole high;
    high.SetCutoff(2000.f, RATE);
    float phase = 0.f;
    Synth::PluckEnvelope toneEnv(0.0008f, 0.11f, RATE), noiseEnv(0.0003f, 0.006f, RATE);
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = (Synth::Sine(phase) + 0.25f * Synth::Sine(1.5f * phase)) * toneEnv.Next() +
               0.3f * high.HighPass(noise.Next()) * noiseEnv.Next();
        phase += 1750.f / RATE;
        phase -= phase >= 2.f ? 2.f : 0.f;
    }
    Synth::Saturate(s, 1.5f);
    return Finish("UIClick", std::move(s), 0.0005f, 0.015f);
}

PcmData MakeUnlockFanfareSound() {
    // C5 E5 G5 C6 in quick steps, the last held over a C major chord voiced just under it, so the
    // fanfare ends where it climbed to.
    const float notes[] = {523.25f, 659.26f, 783.99f, 1046.5f};
    std::vector<float> s(SamplesFor(1.8f), 0.f);
    for (int n = 0; n < 4; ++n) {
        const auto start = SamplesFor(0.11f * static_cast<float>(n));
        const float decay = n == 3 ? 1.4f : 0.45f;
        float phase = 0.f;
        Synth::OnePole filter;
        filter.SetCutoff(4200.f, RATE);
        const float inc = notes[n] / RATE;
        Synth::PluckEnvelope env(0.005f, decay, RATE);
        for (std::size_t i = start; i < s.size(); ++i) {
            s[i] += 0.45f * filter.LowPass(Synth::Saw(phase, inc)) * env.Next();
            phase += inc;
        }
    }
    static constexpr Partial soft[] = {{1.f, 1.f, 1.3f}, {2.f, 0.3f, 0.6f}};
    const auto chordStart = SamplesFor(0.33f);
    for (float f : {523.25f, 659.26f, 783.99f}) AddTone(s, chordStart, f, 0.03f, soft, 2, 0.3f);
    return Finish("UnlockFanfare", std::move(s), 0.001f, 0.08f);
}

std::vector<PcmData> MakeSoundEffects() {
    // Every sound has its own notes and noise, so they are synthesised side by side.
    using Maker = std::vector<PcmData> (*)();
    static constexpr Maker MAKERS[] = {
        [] { return std::vector<PcmData>{MakeMergeSound()}; },
        [] { return std::vector<PcmData>{MakeJumpSound()}; },
        [] { return MakeBallHitSounds(); },
        [] { return std::vector<PcmData>{MakeSlotTickSound()}; },
        [] { return std::vector<PcmData>{MakeStarDingSound()}; },
        [] { return std::vector<PcmData>{MakeCoinArrivalSound()}; },
        [] { return std::vector<PcmData>{MakeCannonShotSound()}; },
        [] { return std::vector<PcmData>{MakeUiClickSound()}; },
        [] { return std::vector<PcmData>{MakeUnlockFanfareSound()}; },
    };
    std::vector<PcmData> all;
    for (auto& made : ParallelMap(std::size(MAKERS), [](std::size_t k) { return MAKERS[k](); }))
        for (auto& pcm : made) all.push_back(std::move(pcm));
    return all;
}

}  // namespace BRELLIX::Content
