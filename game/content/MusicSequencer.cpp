#include "game/content/MusicSequencer.h"

#include <algorithm>
#include <cmath>

#include "game/content/Loudness.h"
#include "game/content/ParallelMap.h"
#include "game/content/Synth.h"

namespace BRELLIX::Content {

namespace {

float MidiToHz(int midi) {
    return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f);
}

// A phase in cycles folded into -0.5..0.5 by rounding through the float mantissa (exact below 2^22):
// unlike floor or an integer conversion this vectorises on every x86-64, and the note loops are where
// the music spends its time.
inline float Centre(float x) {
    return x - ((x + 12582912.f) - 12582912.f);
}

// sin(2π·s) for a centred phase s, by a corrected parabola.
inline float CentredSine(float s) {
    const float y = 8.f * s - 16.f * s * std::fabs(s);
    return 0.225f * (y * std::fabs(y) - y) + y;
}

struct Shape {
    float attack, decay, release, sustain;
};

Shape ShapeOf(Voice v) {
    switch (v) {
        case Voice::Bass:
            return {0.005f, 0.6f, 0.04f, 0.35f};
        case Voice::Lead:
            return {0.008f, 0.5f, 0.08f, 0.45f};
        case Voice::Pluck:
            return {0.002f, 0.35f, 0.05f, 0.f};
        case Voice::Pad:
            return {0.25f, 3.f, 0.45f, 0.6f};
        case Voice::Kick:
            return {0.001f, 0.28f, 0.02f, 0.f};
        case Voice::Snare:
            return {0.001f, 0.16f, 0.02f, 0.f};
        case Voice::Hat:
            return {0.0005f, 0.045f, 0.01f, 0.f};
    }
    return {0.01f, 0.5f, 0.05f, 0.f};
}

// Envelope: linear attack, exponential fall towards the sustain level, linear release after `held`.
float EnvelopeAt(const Shape& shape, float t, float held) {
    const float a = std::min(1.f, t / shape.attack);
    const float r = t < held ? 1.f : std::max(0.f, 1.f - (t - held) / shape.release);
    return a * r * (shape.sustain + (1.f - shape.sustain) * std::exp(-6.9f * t / shape.decay));
}

// Envelopes and pitch glides move slowly: they are evaluated every BLOCK samples and interpolated in
// between, which keeps the per-sample work to a few multiply-adds the compiler can vectorise.
constexpr std::size_t BLOCK = 64;

// Samples a note sounds for, its release included, when held for `held` seconds.
std::size_t NoteSamples(Voice voice, float held) {
    return static_cast<std::size_t>((held + ShapeOf(voice).release) * RATE);
}

// The drums with wires and cymbals draw one noise value per sample; the other voices none.
bool DrawsNoise(Voice voice) {
    return voice == Voice::Snare || voice == Voice::Hat;
}

// Renders one note from its start; `out` is sized to the note's whole sounding length.
void RenderNote(const SequencedNote& note, float held, std::vector<float>& out, Synth::Noise& noise) {
    const Shape shape = ShapeOf(note.voice);
    const std::size_t total = NoteSamples(note.voice, held);
    out.resize(total);  // every sample is written below
    const float f = MidiToHz(note.midi);
    const float inc = f / RATE;
    float phase[3] = {0.f, 0.f, 0.f};
    // Noise of the snare and hat, band-limited: a low cut leaves the metal and the wires, two low-pass
    // sections take away the hiss at the top of the band.
    using Kind = Synth::Biquad::Kind;
    const bool hat = note.voice == Voice::Hat;
    Synth::Biquad filter, lowA, lowB;
    filter.Set(Kind::HighPass, hat ? 6500.f : 1000.f, 0.7071f, RATE);
    lowA.Set(Kind::LowPass, hat ? 10000.f : 7000.f, 0.7071f, RATE);
    lowB.Set(Kind::LowPass, hat ? 10000.f : 7000.f, 0.7071f, RATE);
    constexpr float KICK_TAU = 0.03f, KICK_CLICK = 1.2f;
    auto kickPhase = [&](float t) { return 45.f * t + 95.f * KICK_TAU * (1.f - std::exp(-t / KICK_TAU)); };

    for (std::size_t b = 0; b < total; b += BLOCK) {
        const std::size_t n = std::min(BLOCK, total - b);
        const float t0 = static_cast<float>(b) / RATE, t1 = static_cast<float>(b + n) / RATE;
        const float e0 = note.velocity * EnvelopeAt(shape, t0, held);
        const float de = (note.velocity * EnvelopeAt(shape, t1, held) - e0) / static_cast<float>(n);
        float* o = out.data() + b;
        const int count = static_cast<int>(n);
        switch (note.voice) {
            case Voice::Bass: {
                const float p0 = Centre(phase[0]), q0 = Centre(phase[1]);
                for (int i = 0; i < count; ++i) {
                    const float fi = static_cast<float>(i);
                    const float p = Centre(p0 + fi * inc), q = Centre(q0 + fi * inc * 0.5f);
                    o[i] = (e0 + de * fi) * (0.7f * (1.f - 4.f * std::fabs(p)) + 0.5f * CentredSine(q));
                }
                phase[0] = p0 + static_cast<float>(n) * inc;
                phase[1] = q0 + static_cast<float>(n) * inc * 0.5f;
                break;
            }
            case Voice::Lead: {
                // Odd harmonics make a soft square; a little vibrato once the note has settled.
                const float depth = std::min(1.f, t0 / 0.25f) * 0.003f;
                const float k = inc * (1.f + depth * std::sin(2.f * 3.14159265f * 5.5f * t0));
                const float h5 = 5.f * f < 9000.f ? 0.12f : 0.f;
                const float p0 = Centre(phase[0]);
                for (int i = 0; i < count; ++i) {
                    const float fi = static_cast<float>(i);
                    const float p = p0 + fi * k;
                    const float v = CentredSine(Centre(p)) + 0.28f * CentredSine(Centre(3.f * p)) +
                                    h5 * CentredSine(Centre(5.f * p));
                    o[i] = (e0 + de * fi) * v;
                }
                phase[0] = p0 + static_cast<float>(n) * k;
                break;
            }
            case Voice::Pluck: {
                const float b0 = std::exp(-6.9f * t0 / 0.12f), b1 = std::exp(-6.9f * t1 / 0.12f);
                const float db = (b1 - b0) / static_cast<float>(n);
                const float p0 = Centre(phase[0]);
                for (int i = 0; i < count; ++i) {
                    const float fi = static_cast<float>(i);
                    const float p = p0 + fi * inc;
                    o[i] = (e0 + de * fi) *
                           (CentredSine(Centre(p)) + 0.3f * (b0 + db * fi) * CentredSine(Centre(2.f * p)));
                }
                phase[0] = p0 + static_cast<float>(n) * inc;
                break;
            }
            case Voice::Pad: {
                // Two sines a few cents apart beat slowly, which is all the warmth a pad needs here.
                const float k2 = inc * 1.0035f;
                const float p0 = Centre(phase[0]), q0 = Centre(phase[1] + (b == 0 ? 0.37f : 0.f));
                for (int i = 0; i < count; ++i) {
                    const float fi = static_cast<float>(i);
                    o[i] = (e0 + de * fi) * 0.5f *
                           (CentredSine(Centre(p0 + fi * inc)) + CentredSine(Centre(q0 + fi * k2)));
                }
                phase[0] = p0 + static_cast<float>(n) * inc;
                phase[1] = q0 + static_cast<float>(n) * k2;
                break;
            }
            case Voice::Kick: {
                // The beater's click, a 2.2 kHz blip gone in a few milliseconds, lets the kick be heard
                // on a phone; the body below it drops in pitch.
                const float k0 = kickPhase(t0);
                const float k = (kickPhase(t1) - k0) / static_cast<float>(n);
                const float p0 = Centre(k0);
                // Past 0.12 s the click is 80 dB down and skipped.
                const float c0 = t0 < 0.12f ? KICK_CLICK * std::exp(-t0 / 0.018f) : 0.f;
                const float c1 = t0 < 0.12f ? KICK_CLICK * std::exp(-t1 / 0.018f) : 0.f;
                const float dc = (c1 - c0) / static_cast<float>(n);
                const float q0 = Centre(1800.f * t0), kc = 1800.f / RATE;
                const float r0 = Centre(2900.f * t0), kr = 2900.f / RATE;
                for (int i = 0; i < count; ++i) {
                    const float fi = static_cast<float>(i);
                    o[i] = (e0 + de * fi) * (CentredSine(Centre(p0 + fi * k)) +
                                             (c0 + dc * fi) * (CentredSine(Centre(q0 + fi * kc)) +
                                                               0.6f * CentredSine(Centre(r0 + fi * kr))));
                }
                break;
            }
            case Voice::Snare: {
                const float body = std::exp(-t0 / 0.04f);
                const float p0 = Centre(phase[0]), k = 190.f / RATE;
                for (int i = 0; i < count; ++i) {
                    const float fi = static_cast<float>(i);
                    const float wires = lowB.Run(lowA.Run(filter.Run(noise.Next())));
                    o[i] = (e0 + de * fi) * (1.1f * wires + 0.6f * body * CentredSine(Centre(p0 + fi * k)));
                }
                phase[0] = p0 + static_cast<float>(n) * k;
                break;
            }
            case Voice::Hat: {
                for (int i = 0; i < count; ++i)
                    o[i] = (e0 + de * static_cast<float>(i)) * 1.6f *
                           lowB.Run(lowA.Run(filter.Run(noise.Next())));
                break;
            }
        }
    }
}

float VoiceGain(Voice v) {
    switch (v) {
        case Voice::Bass:
            return 0.5f;
        case Voice::Lead:
            return 0.28f;
        case Voice::Pluck:
            return 0.22f;
        case Voice::Pad:
            return 0.12f;
        case Voice::Kick:
            return 0.75f;
        case Voice::Snare:
            return 0.35f;
        case Voice::Hat:
            return 0.12f;
    }
    return 0.2f;
}

}  // namespace

MusicSequencer::MusicSequencer(float bpm, int bars, int beatsPerBar)
    : _bpm(bpm), _bars(bars), _beatsPerBar(beatsPerBar) {
    const double seconds = static_cast<double>(bars * beatsPerBar) * 60.0 / static_cast<double>(bpm);
    _loopSamples = static_cast<std::size_t>(std::llround(seconds * SAMPLE_RATE));
}

void MusicSequencer::SetIntroBars(int bars) {
    bars = std::clamp(bars, 0, _bars - 1);
    const double seconds = static_cast<double>(bars * _beatsPerBar) * 60.0 / static_cast<double>(_bpm);
    _introSamples = static_cast<std::size_t>(std::llround(seconds * SAMPLE_RATE));
}

void MusicSequencer::Add(Voice voice, float beat, float length, int midi, float velocity) {
    _notes.push_back({voice, beat, length, midi, velocity});
}

void MusicSequencer::AddChord(Voice voice, float beat, float length, const std::vector<int>& notes,
                              float velocity) {
    for (int n : notes) Add(voice, beat, length, n, velocity);
}

PcmData MusicSequencer::Render(const std::string& name) const {
    PcmData pcm;
    pcm.name = name;
    pcm.loops = true;
    pcm.loopStart = _introSamples;
    pcm.samples.assign(_loopSamples, 0.f);
    const double samplesPerBeat = 60.0 / static_cast<double>(_bpm) * SAMPLE_RATE;
    const float secondsPerBeat = 60.f / _bpm;
    // Where each note lands and the noise it starts from. The notes draw from one noise source in
    // turn, so each note's share is known before any is rendered.
    struct Placed {
        std::size_t start, sounding;
        Synth::Noise noise;
    };
    std::vector<Placed> placed;
    placed.reserve(_notes.size());
    Synth::Noise noise(0x5EEDu);
    for (const auto& note : _notes) {
        const std::size_t total = NoteSamples(note.voice, note.length * secondsPerBeat);
        auto start = static_cast<std::size_t>(std::llround(static_cast<double>(note.beat) * samplesPerBeat));
        start %= _loopSamples;
        // An intro note stops where the intro does.
        const bool intro = start < _introSamples;
        placed.push_back({start, intro ? std::min(total, _introSamples - start) : total, noise});
        if (DrawsNoise(note.voice))
            for (std::size_t i = 0; i < total; ++i) noise.Next();
    }
    // The clip is mixed in time slices side by side. Each slice adds, sample by sample, the notes that
    // reach it in note order, exactly as one pass over the whole clip would; a note reaching two slices
    // is rendered for each.
    const std::size_t body = _loopSamples - _introSamples;
    constexpr std::size_t SLICES = 8;
    const std::size_t sliceLength = (_loopSamples + SLICES - 1) / SLICES;
    ParallelMap(SLICES, [&](std::size_t slice) {
        const std::size_t lo = slice * sliceLength, hi = std::min(_loopSamples, lo + sliceLength);
        std::vector<float> scratch;
        for (std::size_t n = 0; n < _notes.size(); ++n) {
            const SequencedNote& note = _notes[n];
            const float gain = VoiceGain(note.voice);
            const std::size_t start = placed[n].start, sounding = placed[n].sounding;
            bool rendered = false;
            // Whatever sounds past the loop's end is heard again at the loop start, so the seam is
            // continuous.
            std::size_t done = 0;
            while (done < sounding) {
                const std::size_t linear = start + done;
                const std::size_t at =
                    linear < _loopSamples ? linear : _introSamples + (linear - _loopSamples) % body;
                const std::size_t run = std::min(sounding - done, _loopSamples - at);
                const std::size_t from = std::max(at, lo), to = std::min(at + run, hi);
                if (from < to) {
                    if (!rendered) {
                        Synth::Noise own = placed[n].noise;
                        RenderNote(note, note.length * secondsPerBeat, scratch, own);
                        rendered = true;
                    }
                    float* dst = pcm.samples.data() + from;
                    const float* src = scratch.data() + done + (from - at);
                    for (std::size_t i = 0; i < to - from; ++i) dst[i] += gain * src[i];
                }
                done += run;
            }
        }
        return slice;
    });
    // Level by loudness, then let the limiter hold the few stacked drum hits under the ceiling. The
    // measure is the costly part of the music's start-up, so it is taken again only when the limiter
    // took a noticeable share of the energy.
    Loudness::LevelTo(pcm.samples, SAMPLE_RATE, Loudness::MUSIC_LUFS, 6.f, true);
    auto energy = [&] {
        double sum = 0.0;
        for (float v : pcm.samples) sum += static_cast<double>(v) * v;
        return sum;
    };
    const double unlimited = energy();
    Synth::Limit(pcm.samples, SAMPLE_RATE, Synth::PEAK_DBFS - 0.6f);
    if (energy() < 0.99 * unlimited)
        Loudness::LevelTo(pcm.samples, SAMPLE_RATE, Loudness::MUSIC_LUFS, Synth::PEAK_DBFS, true);
    return pcm;
}

}  // namespace BRELLIX::Content
