#include "game/content/MusicTracks.h"

#include <future>

#include "engine/core/CompatThread.h"

namespace BRELLIX::Content {

MusicSequencer ComposeRunnerTheme() {
    MusicSequencer seq(128.f, 16);
    // The sparse first phrase opens the track once; the three fuller ones repeat.
    seq.SetIntroBars(4);
    // Am F C G, twice through each four-bar phrase set; roots in the bass octave.
    const int roots[4] = {45, 41, 48, 43};
    const std::vector<std::vector<int>> chords = {{57, 60, 64}, {57, 60, 65}, {55, 60, 64}, {55, 59, 62}};
    // A minor pentatonic melody, one figure per chord; the last phrase lifts an octave for the build-up.
    const int melody[4][8] = {{69, 72, 76, 74, 72, 69, 67, 69},
                              {72, 69, 65, 69, 72, 74, 72, 69},
                              {67, 72, 76, 79, 76, 74, 72, 67},
                              {67, 71, 74, 79, 74, 71, 67, 74}};
    const float rhythm[8] = {0.f, 0.5f, 1.f, 1.5f, 2.f, 2.5f, 3.f, 3.5f};
    for (int bar = 0; bar < 16; ++bar) {
        const int c = bar % 4;
        const float b0 = static_cast<float>(bar * 4);
        const int phrase = bar / 4;
        seq.AddChord(Voice::Pad, b0, 3.6f, chords[static_cast<std::size_t>(c)], 0.9f);
        for (int e = 0; e < 8; ++e) {
            const int octave = (e % 4 == 3) ? 12 : 0;
            seq.Add(Voice::Bass, b0 + 0.5f * static_cast<float>(e), 0.4f, roots[c] + octave,
                    e % 2 ? 0.8f : 1.f);
        }
        for (int beat = 0; beat < 4; ++beat) {
            seq.Add(Voice::Kick, b0 + static_cast<float>(beat), 0.2f, 36, 1.f);
            seq.Add(Voice::Hat, b0 + static_cast<float>(beat) + 0.5f, 0.05f, 42, 0.9f);
            if (phrase >= 2) seq.Add(Voice::Hat, b0 + static_cast<float>(beat) + 0.25f, 0.03f, 42, 0.45f);
        }
        seq.Add(Voice::Snare, b0 + 1.f, 0.1f, 38, 1.f);
        seq.Add(Voice::Snare, b0 + 3.f, 0.1f, 38, 1.f);
        // The first phrase leaves room: the lead enters in bar 5.
        if (phrase == 0) {
            for (int e = 0; e < 8; e += 2) {
                seq.Add(Voice::Pluck, b0 + rhythm[e], 0.4f,
                        chords[static_cast<std::size_t>(c)][static_cast<std::size_t>(e / 2 % 3)] + 12, 0.7f);
            }
            continue;
        }
        const int lift = phrase == 3 ? 12 : 0;
        for (int e = 0; e < 8; ++e) {
            // Leave a breath at the end of every second bar.
            if (bar % 2 == 1 && e >= 6) continue;
            seq.Add(Voice::Lead, b0 + rhythm[e], 0.42f, melody[c][e] + lift, e % 2 ? 0.75f : 0.95f);
        }
    }
    return seq;
}

MusicSequencer ComposeBreezeTheme() {
    MusicSequencer seq(96.f, 12);
    // The low arpeggios of the first four bars open the track once; the higher eight repeat.
    seq.SetIntroBars(4);
    // Cmaj7 Am7 Dm7 G7, three times; arpeggios in sixteenths over a walking half-note bass.
    const int roots[4] = {36, 45, 38, 43};
    const std::vector<std::vector<int>> chords = {
        {60, 64, 67, 71}, {57, 60, 64, 67}, {62, 65, 69, 72}, {55, 59, 62, 65}};
    const int arpOrder[16] = {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 3, 1, 2, 0, 1};
    for (int bar = 0; bar < 12; ++bar) {
        const int c = bar % 4;
        const auto& chord = chords[static_cast<std::size_t>(c)];
        const float b0 = static_cast<float>(bar * 4);
        seq.AddChord(Voice::Pad, b0, 3.5f, chord, 0.8f);
        seq.Add(Voice::Bass, b0, 1.8f, roots[c], 1.f);
        seq.Add(Voice::Bass, b0 + 2.f, 1.3f, roots[c] + 7, 0.85f);
        seq.Add(Voice::Bass, b0 + 3.5f, 0.4f, roots[c] + 12, 0.7f);
        for (int s = 0; s < 16; ++s) {
            const int octave = bar >= 4 ? 12 : 0;
            seq.Add(Voice::Pluck, b0 + 0.25f * static_cast<float>(s), 0.2f,
                    chord[static_cast<std::size_t>(arpOrder[s])] + octave, s % 4 == 0 ? 0.9f : 0.6f);
        }
        seq.Add(Voice::Kick, b0, 0.2f, 36, 1.f);
        seq.Add(Voice::Kick, b0 + 1.5f, 0.2f, 36, 0.7f);
        seq.Add(Voice::Kick, b0 + 2.f, 0.2f, 36, 0.9f);
        seq.Add(Voice::Snare, b0 + 1.f, 0.1f, 38, 0.8f);
        seq.Add(Voice::Snare, b0 + 3.f, 0.1f, 38, 0.8f);
        for (int h = 0; h < 8; ++h)
            seq.Add(Voice::Hat, b0 + 0.5f * static_cast<float>(h), 0.03f, 42, h % 2 ? 0.8f : 0.4f);
        // A short lead answer in the second half of every other bar from the middle section on.
        if (bar >= 4 && bar % 2 == 1) {
            seq.Add(Voice::Lead, b0 + 2.f, 0.45f, chord[3] + 12, 0.8f);
            seq.Add(Voice::Lead, b0 + 2.5f, 0.45f, chord[2] + 12, 0.7f);
            seq.Add(Voice::Lead, b0 + 3.f, 0.9f, chord[1] + 12, 0.75f);
        }
    }
    return seq;
}

std::vector<PcmData> MakeMusicTracks() {
    // Each track is rendered from its own notes and noise: the two run side by side.
    auto runner = std::async(engine::compat::PARALLEL_LAUNCH, [] { return ComposeRunnerTheme().Render("MusicRunner"); });
    PcmData breeze = ComposeBreezeTheme().Render("MusicBreeze");
    std::vector<PcmData> tracks;
    tracks.push_back(runner.get());
    tracks.push_back(std::move(breeze));
    return tracks;
}

}  // namespace BRELLIX::Content
