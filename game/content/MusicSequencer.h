// A tiny step sequencer for the background music: notes on a beat grid played by a few synth voices,
// rendered into a buffer whose end joins its start (tails that run past the end wrap to the start).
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

    std::size_t LoopSamples() const { return _loopSamples; }
    float Beats() const { return static_cast<float>(_bars * _beatsPerBar); }
    const std::vector<SequencedNote>& Notes() const { return _notes; }

    // Mixes every note, then brings the loop's peak to −1.5 dBFS.
    PcmData Render(const std::string& name) const;

private:
    float _bpm;
    int _bars, _beatsPerBar;
    std::size_t _loopSamples;
    std::vector<SequencedNote> _notes;
};

}  // namespace BRELLIX::Content
