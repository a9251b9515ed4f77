#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>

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
        EXPECT_GE(peak, -2.f);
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
        const float seam = std::fabs(m.samples.front() - m.samples.back());
        // The jump across the seam is an ordinary step of the waveform, nothing like a click.
        EXPECT_LE(seam, Percentile(diffs, 0.99)) << "seam " << seam << " median " << Percentile(diffs, 0.5);
        // And so is the slope: the seam continues the trend of the last samples.
        const float slopeEnd = m.samples[m.samples.size() - 1] - m.samples[m.samples.size() - 2];
        const float slopeStart = m.samples[1] - m.samples[0];
        EXPECT_LE(std::fabs(slopeEnd - slopeStart), 2.f * Percentile(diffs, 0.99));
    }
    EXPECT_NE(music[0].samples.size() == music[1].samples.size() &&
                  std::equal(music[0].samples.begin(), music[0].samples.end(), music[1].samples.begin()),
              true)
        << "two different tracks";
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
