// The loudness meter the mix is levelled by: the K-weighting must be the broadcast one at 48 kHz and
// keep its response at our 44.1 kHz, tones must read the levels a meter shows, and the gates must
// ignore silence.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/content/Loudness.h"

namespace BRELLIX::Content {
namespace {

std::vector<float> Tone(double hz, double amplitude, double seconds, int rate) {
    std::vector<float> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(amplitude *
                                  std::sin(2.0 * 3.14159265358979 * hz * static_cast<double>(i) / rate));
    return s;
}

// |H(e^jw)| of one section in dB.
double GainDb(const Loudness::Biquad& c, double hz, double rate) {
    const double w = 2.0 * 3.14159265358979 * hz / rate;
    auto mag = [&](double x0, double x1, double x2) {
        const double re = x0 + x1 * std::cos(w) + x2 * std::cos(2 * w);
        const double im = -x1 * std::sin(w) - x2 * std::sin(2 * w);
        return std::hypot(re, im);
    };
    return 20.0 * std::log10(mag(c.b0, c.b1, c.b2) / mag(1.0, c.a1, c.a2));
}

TEST(Loudness, KWeightingHasThePublishedCoefficientsAt48kHz) {
    const Loudness::Biquad shelf = Loudness::ShelfStage(48000.0), highPass = Loudness::HighPassStage(48000.0);
    const double expectedShelf[] = {1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241,
                                    0.73248077421585};
    const double expectedHighPass[] = {1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
    const double gotShelf[] = {shelf.b0, shelf.b1, shelf.b2, shelf.a1, shelf.a2};
    const double gotHighPass[] = {highPass.b0, highPass.b1, highPass.b2, highPass.a1, highPass.a2};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(gotShelf[i], expectedShelf[i], 1e-8) << "shelf " << i;
        EXPECT_NEAR(gotHighPass[i], expectedHighPass[i], 1e-8) << "high-pass " << i;
    }
}

TEST(Loudness, TheResponseAt44kHzMatchesTheOneAt48kHz) {
    // Up to 16 kHz the re-derived filters agree with the 48 kHz ones within a few hundredths of a dB.
    for (double hz : {20.0, 50.0, 100.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0, 16000.0}) {
        const double at48 = GainDb(Loudness::ShelfStage(48000.0), hz, 48000.0) +
                            GainDb(Loudness::HighPassStage(48000.0), hz, 48000.0);
        const double at44 = GainDb(Loudness::ShelfStage(44100.0), hz, 44100.0) +
                            GainDb(Loudness::HighPassStage(44100.0), hz, 44100.0);
        EXPECT_NEAR(at44, at48, hz < 12000.0 ? 0.05 : 0.3) << hz << " Hz";
    }
}

TEST(Loudness, TonesReadTheLevelsAMeterShows) {
    struct Case {
        double hz, amplitude, seconds;
        int rate;
        double lufs, tolerance;
    } cases[] = {
        // A full-scale 997 Hz sine is the meter's reference: −3.01 LUFS.
        {997.0, 1.0, 5.0, 48000, -3.01, 0.05},
        {997.0, 1.0, 5.0, 44100, -3.01, 0.05},
        {997.0, 0.1, 3.0, 44100, -23.01, 0.05},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Loudness::IntegratedLufs(Tone(c.hz, c.amplitude, c.seconds, c.rate), c.rate), c.lufs,
                    c.tolerance)
            << c.hz << " Hz at " << c.amplitude << ", " << c.rate << " Hz";
    }
    // Away from 1 kHz a tone at 44.1 kHz reads what the published 48 kHz weighting makes of it relative
    // to 997 Hz: the shelf lifts the top by up to 4 dB, the high-pass takes the deep bass away.
    auto weighting = [](double hz) {
        return GainDb(Loudness::ShelfStage(48000.0), hz, 48000.0) +
               GainDb(Loudness::HighPassStage(48000.0), hz, 48000.0);
    };
    for (double hz : {30.0, 60.0, 200.0, 3000.0, 8000.0, 12000.0}) {
        EXPECT_NEAR(Loudness::IntegratedLufs(Tone(hz, 0.1, 3.0, 44100), 44100),
                    -23.01 + weighting(hz) - weighting(997.0), 0.1)
            << hz;
    }
}

TEST(Loudness, GatesIgnoreSilenceAndShortSoundsAreMeasuredInOneBlock) {
    const int rate = 44100;
    const double alone = Loudness::IntegratedLufs(Tone(997.0, 0.1, 2.0, rate), rate);
    std::vector<float> withSilence = Tone(997.0, 0.1, 2.0, rate);
    withSilence.resize(static_cast<std::size_t>(10 * rate), 0.f);
    // Ungated the silence would take 7 dB off; the blocks that straddle the tone's end cost a third of one.
    EXPECT_NEAR(Loudness::IntegratedLufs(withSilence, rate), alone, 0.5)
        << "eight seconds of silence are gated";
    // A passage 20 dB down is under the relative gate and does not drag the level down.
    std::vector<float> withQuiet = Tone(997.0, 0.1, 2.0, rate);
    const auto quiet = Tone(997.0, 0.01, 6.0, rate);
    withQuiet.insert(withQuiet.end(), quiet.begin(), quiet.end());
    EXPECT_NEAR(Loudness::IntegratedLufs(withQuiet, rate), alone, 0.5);
    // 100 ms of tone read as one 400 ms block: 6 dB under the tone held.
    EXPECT_NEAR(Loudness::IntegratedLufs(Tone(997.0, 0.1, 0.1, rate), rate), alone - 6.02, 0.1);
    EXPECT_EQ(Loudness::IntegratedLufs(std::vector<float>(rate, 0.f), rate), Loudness::SILENT);
    EXPECT_EQ(Loudness::IntegratedLufs({}, rate), Loudness::SILENT);
}

TEST(Loudness, LevellingReachesTheTargetUnlessThePeakCeilingStopsIt) {
    const int rate = 44100;
    auto tone = Tone(997.0, 0.1, 2.0, rate);
    EXPECT_NEAR(Loudness::LevelTo(tone, rate, -20.f), -20.0, 0.01);
    EXPECT_NEAR(Loudness::IntegratedLufs(tone, rate), -20.0, 0.01);
    // −3 LUFS would need a full-scale sine; the −1.5 dBFS ceiling holds it 1.5 dB short.
    EXPECT_NEAR(Loudness::LevelTo(tone, rate, -3.01f, -1.5f), -4.51, 0.05);
    float peak = 0.f;
    for (float s : tone) peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(20.0 * std::log10(peak), -1.5, 0.01);
}

}  // namespace
}  // namespace BRELLIX::Content
