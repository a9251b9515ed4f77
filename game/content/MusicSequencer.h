// A tiny step sequencer for the background music: notes on a beat grid played by a few synth voices,
// rendered into a buffer whose end joins its loop start (tails that run past the end wrap there). The
// first bars may be an intro, heard once before the rest repeats.
#pragma once

#include <string>
#include <vector>

#include "game/content/PcmData.h"

namespace BRELLIX::Content {

enum class Voice { Bass, Lead, Pluck, Pad, Kick, Snare, Hat };

struct SequencedNote {
    Voice voice;
    float beat;    // start, in beats from the loop start
    float length;  // held length in beats (the release follows)
    int midi;      // pitch as a MIDI note number (ignored by the drums)
    float velocity;
};

class MusicSequencer {
public:
    MusicSequencer(float bpm, int bars, int beatsPerBar = 4);

    void Add(Voice voice, float beat, float length, int midi, float velocity = 1.f);
    // A chord: every MIDI note in `notes` at the same beat.
    void AddChord(Voice voice, float beat, float length, const std::vector<int>& notes, float velocity = 1.f);

    // The first `bars` are an intro, played once; the loop repeats the bars after it. Notes of the intro
    // are cut at its end: the body's start carries the tails of the body's own last bar instead, so the
    // intro's last bar should end as the body's last bar does.
    void SetIntroBars(int bars);
    std::size_t IntroSamples() const { return _introSamples; }

    // The whole clip, intro included.
    std::size_t LoopSamples() const { return _loopSamples; }
    float Beats() const { return static_cast<float>(_bars * _beatsPerBar); }
    const std::vector<SequencedNote>& Notes() const { return _notes; }

    // Mixes every note, then levels the clip to the music's loudness (peak at most −1.5 dBFS).
    PcmData Render(const std::string& name) const;

private:
    float _bpm;
    int _bars, _beatsPerBar;
    std::size_t _loopSamples;
    std::size_t _introSamples = 0;
    std::vector<SequencedNote> _notes;
};

}  // namespace BRELLIX::Content
