#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/data/AssetRoot.h"
#include "game/content/Loudness.h"
#include "game/content/MusicSequencer.h"
#include "game/content/MusicTracks.h"
#include "game/content/SoundEffects.h"
#include "game/content/Synth.h"
#include "game/content/WavFile.h"

namespace BRELLIX::Content {
namespace {

double RmsDb(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return 10.0 * std::log10(sum / static_cast<double>(s.size()) + 1e-30);
}

// A sine at f has RMS(x[n] − x[n−1]) / RMS(x) = 2·sin(πf / rate): a cheap measure of where the energy sits.
double EffectiveFrequency(const std::vector<float>& s, int rate) {
    double e = 0, d = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        e += static_cast<double>(s[i]) * s[i];
        d += static_cast<double>(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
    }
    return rate / 3.14159265 * std::asin(std::min(1.0, std::sqrt(d / e) / 2.0));
}

std::vector<float> NeighbourDifferences(const std::vector<float>& s) {
    std::vector<float> d;
    d.reserve(s.size());
    for (std::size_t i = 1; i < s.size(); ++i) d.push_back(std::fabs(s[i] - s[i - 1]));
    return d;
}

// Power (dB) at `hz` over samples [from, to), through a Hann window so a neighbouring note a few
// hundred hertz away does not leak in.
double PowerDb(const std::vector<float>& s, double hz, std::size_t from, std::size_t to, int rate) {
    to = std::min(to, s.size());
    std::complex<double> sum = 0.0;
    const double n = static_cast<double>(to - from);
    for (std::size_t i = from; i < to; ++i) {
        const double k = static_cast<double>(i - from);
        const double w = 0.5 - 0.5 * std::cos(2.0 * 3.14159265358979 * k / n);
        sum += w * s[i] * std::polar(1.0, -2.0 * 3.14159265358979 * hz * k / rate);
    }
    return 20.0 * std::log10(std::abs(sum) / n + 1e-12);
}

// The strongest frequency between `lo` and `hi` Hz over samples [from, to).
double DominantHz(const std::vector<float>& s, std::size_t from, std::size_t to, int rate, double lo,
                  double hi) {
    double best = lo, bestDb = -1e9;
    for (double hz = lo; hz <= hi; hz += 4.0) {
        const double db = PowerDb(s, hz, from, to, rate);
        if (db > bestDb) {
            bestDb = db;
            best = hz;
        }
    }
    return best;
}

// A steep high-pass (four Butterworth-like sections, 48 dB per octave) at `hz`.
std::vector<float> HighPassed(const std::vector<float>& s, double hz, int rate) {
    const double w = 2.0 * 3.14159265358979 * hz / rate, alpha = std::sin(w) / (2.0 * 0.7071);
    const double a0 = 1.0 + alpha, c = std::cos(w);
    const double b0 = (1.0 + c) / 2.0 / a0, b1 = -(1.0 + c) / a0, b2 = b0, a1 = -2.0 * c / a0,
                 a2 = (1.0 - alpha) / a0;
    std::vector<double> x(s.begin(), s.end());
    for (int section = 0; section < 4; ++section) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& v : x) {
            const double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = v;
            y2 = y1;
            y1 = y;
            v = y;
        }
    }
    return {x.begin(), x.end()};
}

// How much of the energy lies above `hz`, in dB.
double EnergyAboveDb(const std::vector<float>& s, double hz, int rate) {
    return RmsDb(HighPassed(s, hz, rate)) - RmsDb(s);
}

float Percentile(std::vector<float> v, double p) {
    const auto k = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

class SoundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        effects = MakeSoundEffects();
        music = MakeMusicTracks();
    }
    static std::vector<PcmData> effects, music;
};
std::vector<PcmData> SoundTest::effects, SoundTest::music;

TEST_F(SoundTest, TheGameFindsEveryNamedSound) {
    std::set<std::string> names;
    for (const auto& e : effects) names.insert(e.name);
    for (const char* expected : {"Merge", "Jump", "BallHit1", "BallHit2", "BallHit3", "SlotTick", "StarDing",
                                 "CoinArrival", "CannonShot", "UIClick", "UnlockFanfare"}) {
        EXPECT_TRUE(names.count(expected)) << expected;
    }
    EXPECT_EQ(names.size(), effects.size()) << "names are unique";
    ASSERT_EQ(music.size(), 2u);
}

TEST_F(SoundTest, EveryClipPeaksAtOrBelowMinusOneDbfsWithoutBeingQuiet) {
    std::vector<const PcmData*> all;
    for (const auto& e : effects) all.push_back(&e);
    for (const auto& m : music) all.push_back(&m);
    for (const PcmData* pcm : all) {
        SCOPED_TRACE(pcm->name);
        ASSERT_FALSE(pcm->samples.empty());
        EXPECT_EQ(pcm->rate, SAMPLE_RATE);
        EXPECT_EQ(pcm->channels, 1);
        for (float s : pcm->samples) ASSERT_TRUE(std::isfinite(s));
        const float peak = Synth::PeakDbfs(pcm->samples);
        EXPECT_LE(peak, -1.f);
        // Levelled by loudness, not by peak: every clip reaches its target under the peak ceiling.
        const double target = pcm->loops ? Loudness::MUSIC_LUFS : Loudness::EFFECT_LUFS;
        EXPECT_NEAR(Loudness::IntegratedLufs(pcm->samples, pcm->rate, pcm->loops), target, 0.1);
        EXPECT_GT(RmsDb(pcm->samples), -35.0) << "mostly silence";
    }
}

TEST_F(SoundTest, OneShotsStartAndEndAtZeroAndDoNotLoop) {
    for (const auto& e : effects) {
        SCOPED_TRACE(e.name);
        EXPECT_FALSE(e.loops);
        EXPECT_EQ(e.samples.front(), 0.f);
        EXPECT_NEAR(e.samples.back(), 0.f, 1e-6f);
        // No step into the first sample either: the first millisecond rises gently.
        const auto diffs = NeighbourDifferences(e.samples);
        EXPECT_LT(*std::max_element(diffs.begin(), diffs.begin() + 4), 0.05f);
        EXPECT_LT(e.Seconds(), 2.f);
    }
}

TEST_F(SoundTest, PitchedSoundsStayBelowHarshFrequenciesAtTheirHighestPitch) {
    // "Merge" is played up to pitch 2 and the slot tick up to 2; at that pitch their energy must still
    // sit well below 10 kHz.
    for (const auto& e : effects) {
        if (e.name != "Merge" && e.name != "SlotTick") continue;
        SCOPED_TRACE(e.name);
        EXPECT_LT(2.0 * EffectiveFrequency(e.samples, e.rate), 5000.0);
    }
}

TEST_F(SoundTest, MusicLoopsAreAboutThirtySecondsAndJoinWithoutAClick) {
    for (const auto& m : music) {
        SCOPED_TRACE(m.name);
        EXPECT_TRUE(m.loops);
        EXPECT_NEAR(m.Seconds(), 30.f, 1.5f);
        const auto diffs = NeighbourDifferences(m.samples);
        const std::size_t start = m.loopStart;
        const float seam = std::fabs(m.samples[start] - m.samples.back());
        // The jump across the seam is an ordinary step of the waveform, nothing like a click.
        EXPECT_LE(seam, Percentile(diffs, 0.99)) << "seam " << seam << " median " << Percentile(diffs, 0.5);
        // And so is the slope: the seam continues the trend of the last samples.
        const float slopeEnd = m.samples[m.samples.size() - 1] - m.samples[m.samples.size() - 2];
        const float slopeStart = m.samples[start + 1] - m.samples[start];
        EXPECT_LE(std::fabs(slopeEnd - slopeStart), 2.f * Percentile(diffs, 0.99));
    }
    EXPECT_NE(music[0].samples.size() == music[1].samples.size() &&
                  std::equal(music[0].samples.begin(), music[0].samples.end(), music[1].samples.begin()),
              true)
        << "two different tracks";
}

// Every place the scene data plays a generated sound, with the volume it plays at.
struct ScenePlay {
    std::string clip;  // "Sounds/Jump", "Music/MusicRunner"
    double volume;
    std::string file;
};

std::vector<ScenePlay> ScenePlays() {
    namespace fs = std::filesystem;
    auto load = [](const fs::path& file) {
        std::ifstream in(file);
        return nlohmann::json::parse(in, nullptr, false);
    };
    // The ball hits are one-shots on the letter ball's own source.
    double hitVolume = 1.0;
    const nlohmann::json letterBall = load(engine::AssetRoot() / "prefabs/LetterBall.json");
    std::function<void(const nlohmann::json&)> findSource = [&](const nlohmann::json& j) {
        if (j.is_object() && j.value("type", "") == "AudioSource" && j.contains("fields"))
            hitVolume = j["fields"].value("_volume", 1.0);
        if (j.is_structured())
            for (const auto& v : j) findSource(v);
    };
    findSource(letterBall);

    std::vector<ScenePlay> plays;
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j,
                                                                              const std::string& file) {
        if (j.is_object()) {
            if (j.contains("_clip") && j["_clip"].is_string())
                plays.push_back({j["_clip"].get<std::string>(), j.value("_volume", 1.0), file});
            if (j.contains("_ballHitClips"))
                for (const auto& c : j["_ballHitClips"])
                    plays.push_back({c.get<std::string>(), hitVolume, file});
            if (j.contains("_bgMusic"))
                for (const auto& c : j["_bgMusic"])
                    plays.push_back({c.get<std::string>(), j.value("_volume", 1.0), file});
        }
        if (j.is_structured())
            for (const auto& v : j) walk(v, file);
    };
    for (const auto& entry : fs::recursive_directory_iterator(engine::AssetRoot())) {
        if (entry.path().extension() != ".json") continue;
        const nlohmann::json j = load(entry.path());
        if (!j.is_discarded()) walk(j, engine::RelativeAssetPath(entry.path()));
    }
    return plays;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
}

TEST_F(SoundTest, TheMixHoldsAtTheVolumesTheScenePlaysAt) {
    std::map<std::string, const PcmData*> byName;
    for (const auto& e : effects) byName["Sounds/" + e.name] = &e;
    for (const auto& m : music) byName["Music/" + m.name] = &m;
    std::vector<std::pair<std::string, double>> effectLevels, musicLevels;
    std::set<std::string> played;
    for (const auto& play : ScenePlays()) {
        auto it = byName.find(play.clip);
        if (it == byName.end()) continue;
        ASSERT_GT(play.volume, 0.0) << play.clip << " in " << play.file;
        const PcmData& pcm = *it->second;
        const double lufs =
            Loudness::IntegratedLufs(pcm.samples, pcm.rate, pcm.loops) + 20.0 * std::log10(play.volume);
        (pcm.loops ? musicLevels : effectLevels).push_back({play.clip + " (" + play.file + ")", lufs});
        played.insert(play.clip);
    }
    // Every generated sound is played by something in the scene.
    for (const auto& [name, pcm] : byName)
        EXPECT_TRUE(played.count(name)) << name << " is generated but never played";
    ASSERT_FALSE(effectLevels.empty());
    ASSERT_EQ(musicLevels.size(), 2u);

    std::vector<double> levels;
    for (const auto& [name, lufs] : effectLevels) levels.push_back(lufs);
    const double median = Median(levels);
    for (const auto& [name, lufs] : effectLevels) {
        std::printf("  %-48s %6.1f LUFS  %+5.1f LU\n", name.c_str(), lufs, lufs - median);
        EXPECT_NEAR(lufs, median, 3.0) << name << " stands out of the mix";
    }
    for (const auto& [name, lufs] : musicLevels) {
        std::printf("  %-48s %6.1f LUFS  %+5.1f LU\n", name.c_str(), lufs, lufs - median);
        EXPECT_NEAR(lufs - median, -8.0, 1.5) << name << " should sit about 8 LU under the effects";
    }
    EXPECT_NEAR(musicLevels[0].second, musicLevels[1].second, 1.0) << "both tracks at one level";
}

TEST_F(SoundTest, PercussionCarriesOnAPhoneSpeaker) {
    // A phone speaker gives almost nothing below 300 Hz: what is left of a hit, the cannon and the
    // music's kick must still be most of its loudness.
    MusicSequencer kick(120.f, 1);
    kick.Add(Voice::Kick, 0.f, 0.2f, 36, 1.f);
    std::vector<std::pair<std::string, std::vector<float>>> sounds = {{"Kick", kick.Render("kick").samples}};
    for (const auto& e : effects)
        if (e.name.rfind("BallHit", 0) == 0 || e.name == "CannonShot") sounds.push_back({e.name, e.samples});
    ASSERT_EQ(sounds.size(), 5u);
    for (const auto& [name, samples] : sounds) {
        const double full = Loudness::IntegratedLufs(samples, SAMPLE_RATE);
        const double phone = Loudness::IntegratedLufs(HighPassed(samples, 300.0, SAMPLE_RATE), SAMPLE_RATE);
        std::printf("  %-12s full %6.1f LUFS, above 300 Hz %6.1f LUFS\n", name.c_str(), full, phone);
        EXPECT_GT(phone, full - 3.0) << name << " vanishes on a small speaker";
    }
}

TEST_F(SoundTest, NoiseOfTheHatAndSnareStopsShortOfTheTopOfTheBand) {
    for (Voice voice : {Voice::Hat, Voice::Snare}) {
        MusicSequencer seq(120.f, 1);
        seq.Add(voice, 0.f, 0.1f, 42, 1.f);
        const auto samples = seq.Render("drum").samples;
        const double above = EnergyAboveDb(samples, 15000.0, SAMPLE_RATE);
        EXPECT_LT(above, -20.0) << (voice == Voice::Hat ? "hat" : "snare");
    }
}

const PcmData& Effect(const std::vector<PcmData>& effects, const std::string& name) {
    for (const auto& e : effects)
        if (e.name == name) return e;
    ADD_FAILURE() << name;
    return effects.front();
}

std::size_t At(double seconds) {
    return static_cast<std::size_t>(seconds * SAMPLE_RATE);
}

TEST_F(SoundTest, CoinArrivalRingsCleanly) {
    const PcmData& coin = Effect(effects, "CoinArrival");
    // Nothing folds back from above the audible band: the top octave is all but empty.
    EXPECT_LT(EnergyAboveDb(coin.samples, 11000.0, SAMPLE_RATE), -45.0);
    // The first note (B5) is not cut when the second starts at 70 ms: it fades over the next tenth of
    // a second instead of stopping.
    const double b5 = 987.77;
    const double before = PowerDb(coin.samples, b5, At(0.02), At(0.065), SAMPLE_RATE);
    const double after = PowerDb(coin.samples, b5, At(0.08), At(0.125), SAMPLE_RATE);
    const double later = PowerDb(coin.samples, b5, At(0.15), At(0.195), SAMPLE_RATE);
    EXPECT_GT(after, before - 15.0);
    EXPECT_LT(after, before);
    EXPECT_GT(later, before - 40.0);
}

TEST_F(SoundTest, JumpRisesThroughItsFirstFifthOfASecond) {
    const PcmData& jump = Effect(effects, "Jump");
    std::vector<double> pitch;
    for (int w = 0; w < 4; ++w)
        pitch.push_back(
            DominantHz(jump.samples, At(0.05 * w), At(0.05 * (w + 1)), SAMPLE_RATE, 100.0, 1200.0));
    for (int w = 1; w < 4; ++w)
        EXPECT_GT(pitch[static_cast<std::size_t>(w)], 1.1 * pitch[static_cast<std::size_t>(w - 1)])
            << "window " << w << ": " << pitch[static_cast<std::size_t>(w - 1)] << " then "
            << pitch[static_cast<std::size_t>(w)] << " Hz";
    EXPECT_GT(pitch[3], 1.8 * pitch[0]) << "close to an octave up by 200 ms";
}

TEST_F(SoundTest, TheFanfareEndsOnAChordUnderItsTopNote) {
    const PcmData& fanfare = Effect(effects, "UnlockFanfare");
    // In the held part the top note C6 leads; nothing rings two octaves under it.
    const double c6 = PowerDb(fanfare.samples, 1046.5, At(0.6), At(1.2), SAMPLE_RATE);
    for (double low : {261.63, 329.63, 392.0})
        EXPECT_LT(PowerDb(fanfare.samples, low, At(0.6), At(1.2), SAMPLE_RATE), c6 - 30.0) << low << " Hz";
    for (double chord : {523.25, 659.26, 783.99})
        EXPECT_GT(PowerDb(fanfare.samples, chord, At(0.6), At(1.2), SAMPLE_RATE), c6 - 20.0)
            << chord << " Hz";
}

TEST_F(SoundTest, TheIntroPlaysOnceAndTheLoopStaysInTheFullerPart) {
    for (const auto& m : music) {
        SCOPED_TRACE(m.name);
        ASSERT_GT(m.loopStart, 0u);
        ASSERT_LT(m.loopStart, m.samples.size() / 2);
        // From the intro into the body the waveform goes on as at any other sample.
        const auto diffs = NeighbourDifferences(m.samples);
        EXPECT_LE(std::fabs(m.samples[m.loopStart] - m.samples[m.loopStart - 1]), Percentile(diffs, 0.99));
        // The loop's seam joins two passages of one density: its last and first four seconds sit
        // within 2 LU, while the sparse intro is quieter than the body it opens.
        auto slice = [&](std::size_t from, std::size_t to) {
            return std::vector<float>(m.samples.begin() + static_cast<std::ptrdiff_t>(from),
                                      m.samples.begin() + static_cast<std::ptrdiff_t>(to));
        };
        const double end =
            Loudness::IntegratedLufs(slice(m.samples.size() - At(4.0), m.samples.size()), SAMPLE_RATE);
        const double loop = Loudness::IntegratedLufs(slice(m.loopStart, m.loopStart + At(4.0)), SAMPLE_RATE);
        const double intro = Loudness::IntegratedLufs(slice(0, m.loopStart), SAMPLE_RATE);
        const double body = Loudness::IntegratedLufs(slice(m.loopStart, m.samples.size()), SAMPLE_RATE);
        std::printf("  %s intro %.1f, body %.1f, loop start %.1f, end %.1f LUFS\n", m.name.c_str(), intro,
                    body, loop, end);
        EXPECT_NEAR(loop, end, 2.0);
        EXPECT_LT(intro, body);
    }
}

TEST(MusicSequencer, AnIntroIsHeardOnceAndTailsWrapToTheLoopStart) {
    // Two bars at 120 BPM, the first an intro: a pad on the last beat rings on at the loop start (bar
    // two), never at the clip's start.
    MusicSequencer seq(120.f, 2);
    seq.SetIntroBars(1);
    EXPECT_EQ(seq.IntroSamples(), static_cast<std::size_t>(2 * SAMPLE_RATE));
    seq.Add(Voice::Pad, 7.5f, 0.5f, 60, 1.f);
    const PcmData pcm = seq.Render("fixture");
    EXPECT_EQ(pcm.loopStart, seq.IntroSamples());
    auto energy = [&](std::size_t from) {
        float e = 0.f;
        for (std::size_t i = from; i < from + 2000; ++i) e += std::fabs(pcm.samples[i]);
        return e;
    };
    EXPECT_EQ(energy(0), 0.f) << "the intro hears no tail of the body";
    EXPECT_GT(energy(pcm.loopStart), 10.f);
    // An intro note that would ring into the body stops where the intro ends.
    MusicSequencer cut(120.f, 2);
    cut.SetIntroBars(1);
    cut.Add(Voice::Pad, 3.5f, 0.5f, 60, 1.f);
    cut.Add(Voice::Pad, 6.f, 0.5f, 64, 1.f);  // something in the body, so the clip is not silent there
    const PcmData cutPcm = cut.Render("fixture");
    float spill = 0.f;
    for (std::size_t i = cutPcm.loopStart; i < cutPcm.loopStart + 2000; ++i)
        spill += std::fabs(cutPcm.samples[i]);
    EXPECT_EQ(spill, 0.f);
}

TEST(MusicSequencer, TailsPastTheEndSoundAgainAtTheStart) {
    // One pad chord on the last beat: its release must be heard at the start of the loop, or the seam
    // would cut it off with a click.
    MusicSequencer seq(120.f, 1);
    EXPECT_EQ(seq.LoopSamples(), static_cast<std::size_t>(2 * SAMPLE_RATE));
    seq.Add(Voice::Pad, 3.5f, 0.5f, 60, 1.f);
    const PcmData pcm = seq.Render("fixture");
    float startEnergy = 0.f, middleEnergy = 0.f;
    for (std::size_t i = 0; i < 2000; ++i) startEnergy += std::fabs(pcm.samples[i]);
    for (std::size_t i = 40000; i < 42000; ++i) middleEnergy += std::fabs(pcm.samples[i]);
    EXPECT_GT(startEnergy, 10.f);
    EXPECT_EQ(middleEnergy, 0.f);
    EXPECT_LE(std::fabs(pcm.samples.front() - pcm.samples.back()), 0.05f);
}

TEST(MusicSequencer, LoopLengthIsExactForTheTempo) {
    EXPECT_EQ(ComposeRunnerTheme().LoopSamples(), static_cast<std::size_t>(30 * SAMPLE_RATE));
    EXPECT_EQ(ComposeBreezeTheme().LoopSamples(), static_cast<std::size_t>(30 * SAMPLE_RATE));
    const MusicSequencer runner = ComposeRunnerTheme();
    for (const auto& n : runner.Notes()) ASSERT_LT(n.beat, runner.Beats());
}

TEST(WavFile, WritesAReadableSixteenBitHeaderAndSamples) {
    PcmData pcm;
    pcm.samples = {0.f, 0.5f, -0.5f, 1.f, -1.f};
    const std::string path = ::testing::TempDir() + "content_test.wav";
    ASSERT_TRUE(WavFile::Write(path, pcm));
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 44u + 10u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    auto u32 = [&](std::size_t at) {
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24;
    };
    auto i16 = [&](std::size_t at) { return static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8); };
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u32(40), 10u);
    EXPECT_EQ(i16(44 + 2), 16384);
    EXPECT_EQ(i16(44 + 8), -32767);
    std::remove(path.c_str());
    EXPECT_FALSE(WavFile::Write("/nonexistent-dir/x.wav", pcm));
}

}  // namespace
}  // namespace BRELLIX::Content
