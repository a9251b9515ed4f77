// The --autoplay bot: plays a number of levels in one run through the player's own controls — it clicks
// the start control through the UI event system, steers with the "Horizontal" axis every frame for the
// letters the word still needs and around hazards, holes and refused letters, clicks the fire control
// when the force meter passes its centre, and goes on through the result screen's home control once
// it shows (closing a new-ball popup first). Each level's outcome goes to standard output and to the
// trace (kind `bot`).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/bot/AutoplayTrack.h"
#include "engine/scene/Ref.h"
#include "game/player/PlayerController.h"
#include "game/track/ForceSlider.h"

namespace app {

struct AutoplayLevelReport {
    int level = 0;        // 1 for the first level of the run
    int levelIndex = -1;  // the level controller's index
    std::string word;     // every word announced in the level, joined by '+'
    std::string taken;    // the letters taken, in order
    bool finished = false;
    bool won = false;
    float force = 0.f;          // the launch force read at the shot
    double flightSeconds = 0.;  // from the shot to the result
    // How close the ball came to losing: its surface's smallest distance to a lethal hazard, and its
    // centre's to a place without road, while rolling.
    float hazardMargin = 1e30f;
    float gapMargin = 1e30f;
};

class Autoplay {
public:
    // Seconds after a scene has come up before the start control is pressed (the overlay is gone).
    static constexpr double START_DELAY = 1.2;
    static constexpr int REPLAN_FRAMES = 6;
    static constexpr float STEER_GAIN = 6.f;

    // `levels` to play; `out` gets one line per level (may be null).
    Autoplay(int levels, std::ostream* out);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Hooks into the engine's input phase and the scene and game events. Attach before the first scene
    // loads.
    void Attach();
    // One frame of play; called by the input phase.
    void Step();

    // True at the last level's result, or at the first level lost.
    bool Done() const { return _state == State::Done; }
    bool AllWon() const;
    const std::vector<AutoplayLevelReport>& Reports() const { return _reports; }
    const AutoplayTrack& Track() const { return _track; }

private:
    enum class State { Waiting, Starting, Running, Finale, Firing, Flying, Result, Done };

    void BeginLevel();
    void Steer();
    void AimAndFire();
    void WatchWord();
    void OnGameFinish(bool won);
    void FinishLevel();
    bool TryClick(const char* target);

    int _levels;
    std::ostream* _out;
    State _state = State::Waiting;
    bool _levelBuilt = false;
    std::int64_t _frame = 0;
    std::int64_t _stateFrame = 0;
    double _loadTime = 0.;
    double _launchTime = -1.;
    double _previousTime = 0.;  // the last frame's time
    double _resultTime = 0.;
    float _targetX = 0.f;
    float _lastForce = 0.f;
    std::string _word;  // the word area's remaining word as last seen
    AutoplayTrack _track;
    engine::Ref<BRELLIX::PlayerController> _player;
    engine::Ref<BRELLIX::ForceSlider> _meter;
    AutoplayLevelReport _current;
    std::vector<AutoplayLevelReport> _reports;

    int _phaseToken = 0;
    int _loadedToken = 0;
    int _finishToken = 0;
};

}  // namespace app
