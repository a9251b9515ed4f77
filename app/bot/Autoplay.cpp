/*
 * Plays levels without a person: once per frame, in the engine's input phase, Step reads the
 * game's objects and answers with a scripted axis and scripted clicks. A state machine takes a
 * level from the start click through steering, aiming and the shot to the result screen, whose
 * controls lead on to the next scene. The scene-loaded event marks the level as unbuilt, and the
 * next Step that finds a GameController builds it anew. The game-finish event, not Step, closes a
 * level: it files the report, then either waits for the next level or asks the engine to quit.
 * Nothing of this runs before Attach.
 */
#include "app/bot/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ScriptPointer.h"
#include "game/core/Axis.h"
#include "game/core/GameController.h"
#include "game/core/LevelController.h"
#include "game/player/PlayerController.h"
#include "game/track/ForceSlider.h"
#include "game/words/WordManager.h"

namespace app {

using engine::Vector3;

namespace {
constexpr const char* START_CONTROL = "StartButton";
constexpr const char* FIRE_CONTROL = "FireButton";
// The way on from a win: a new-ball popup in front of the screen is closed first, then the
// level-complete screen's home control, or the victory screen's claim control on the other win panel.
constexpr const char* NEXT_CONTROLS[] = {"NewBallCloseButton", "HomeButton", "ClaimCoinsButton"};
constexpr const char* SEAT = "SpawnPoint";
// Spacing in frames between clicks on the start and result screens; Starting and Firing give up
// after more than twice as many.
constexpr int RETRY_FRAMES = 15;
constexpr int GAP_CHECK_FRAMES = 6;
// A click presses in one frame and releases in the next, and the fire control acts on the release:
// the meter moves once more before its panel is hidden.
constexpr float FIRE_LEAD_STEPS = 1.f;

// The ball's parent tells the bot where it is in the finale: Running ends when the ball hangs
// under the seat, and Firing ends when it no longer does.
bool Parked(const BRELLIX::PlayerController& player) {
    engine::Transform* parent = player.transform()->Parent();
    return parent && parent->gameObject()->Name() == SEAT;
}

// Scales by the largest absolute axis, so a collider radius of 0.5 under scale (1, -2, 1) gives 1.
// Without a sphere collider the unscaled radius counts as 0.5.
float BallRadius(const BRELLIX::PlayerController& player) {
    auto* sphere = player.GetComponent<engine::SphereCollider>();
    Vector3 s = player.transform()->LossyScale();
    float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return (sphere ? sphere->Radius() : 0.5f) * scale;
}

std::string Fixed(double v, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}
}  // namespace

// Zero or negative counts become one level.
Autoplay::Autoplay(int levels, std::ostream* out) : _levels(std::max(levels, 1)), _out(out) {}

Autoplay::~Autoplay() {
    if (_finishToken) BRELLIX::GameController::OnGameFinish.Unsubscribe(_finishToken);
    // The finish event is unsubscribed whether or not an engine still exists; the phase and the
    // scene event are touched only while one does.
    if (!engine::Engine::Exists()) return;
    if (_phaseToken) engine::Engine::Get().RemovePhase(_phaseToken);
    if (_loadedToken) engine::SceneManager::SceneLoaded().Unsubscribe(_loadedToken);
}

void Autoplay::Attach() {
    // A second call changes nothing, so Step cannot be added twice.
    if (_phaseToken) return;
    _phaseToken = engine::Engine::Get().AddPhase(engine::Phase::Input, [this] { Step(); });
    _loadedToken = engine::SceneManager::SceneLoaded().Subscribe([this](engine::Scene&) {
        // Only marks the level here; building waits for Step, when the GameController can be
        // found. The load time starts the START_DELAY wait.
        _levelBuilt = false;
        _loadTime = engine::Time::UnscaledTimeAsDouble();
    });
    _finishToken = BRELLIX::GameController::OnGameFinish.Subscribe([this](bool won) { OnGameFinish(won); });
}

bool Autoplay::AllWon() const {
    // A run cut short has fewer reports than levels and so is not won, even if each report is a
    // win.
    if (static_cast<int>(_reports.size()) < _levels) return false;
    return std::all_of(_reports.begin(), _reports.end(), [](const AutoplayLevelReport& r) { return r.won; });
}

// True means the click was accepted for the pointer, not that the control acted on it. That is why
// Starting and Firing watch the game for the effect and go back if it does not come.
bool Autoplay::TryClick(const char* target) {
    return engine::ui::ScriptPointer(target, "click") == engine::ui::PointerStatus::Applied;
}

void Autoplay::BeginLevel() {
    _levelBuilt = true;
    _track.Build();
    _state = State::Waiting;
    _stateFrame = _frame;
    // Negative means no shot yet; the flight time and the force are reported only from 0 up.
    _launchTime = -1.;
    _word.clear();
    _targetX = 0.f;
    _current = AutoplayLevelReport{};
    _current.level = static_cast<int>(_reports.size()) + 1;
    if (auto* levels = BRELLIX::LevelController::Instance()) _current.levelIndex = levels->LevelIndex();
    _player = engine::FindObjectOfType<BRELLIX::PlayerController>();
    _meter = engine::FindObjectOfType<BRELLIX::ForceSlider>(true);
    // Starting from the ball's own x makes it hold its line until Steer first replans.
    if (auto* player = _player.Get()) _targetX = player->transform()->Position().x;
}

void Autoplay::Step() {
    ++_frame;
    if (_state == State::Done) return;
    if (!_levelBuilt) {
        if (!BRELLIX::GameController::Instance()) return;
        BeginLevel();
    }
    // Without a player the track gets a z far below real positions instead of a stale one.
    _track.Record(_frame, _player ? _player->transform()->Position().z : -1e30f);
    WatchWord();
    const double now = engine::Time::UnscaledTimeAsDouble();
    const auto sinceState = _frame - _stateFrame;
    auto enter = [this](State s) {
        _state = s;
        _stateFrame = _frame;
    };

    // Writes the time on leaving Step, whichever way the switch ends. During the switch
    // _previousTime therefore still holds the previous frame's time, which Firing needs as the
    // launch time.
    struct RememberTime {
        double& slot;
        double now;
        ~RememberTime() { slot = now; }
    } remember{_previousTime, now};

    switch (_state) {
        case State::Waiting:
            engine::Input::SetScriptedAxis(BRELLIX::Axis::HORIZONTAL, 0.f);
            if (now - _loadTime >= START_DELAY && sinceState % RETRY_FRAMES == 0 && TryClick(START_CONTROL))
                enter(State::Starting);
            break;
        case State::Starting: {
            // The player component being enabled is the sign that the start click worked. If a
            // click at frame 100 has no effect, frame 131 returns to Waiting and the next click
            // comes at frame 146.
            auto* player = _player.Get();
            if (player && player->Enabled())
                enter(State::Running);
            else if (sinceState > 2 * RETRY_FRAMES)
                enter(State::Waiting);
            break;
        }
        case State::Running: {
            auto* player = _player.Get();
            if (player && Parked(*player)) {
                engine::Input::SetScriptedAxis(BRELLIX::Axis::HORIZONTAL, 0.f);
                // Gives AimAndFire a fresh base, so its first step is one frame's change and not
                // the distance from an older force.
                _lastForce = BRELLIX::ForceSlider::Force;
                enter(State::Finale);
                break;
            }
            Steer();
            break;
        }
        case State::Finale:
            AimAndFire();
            break;
        case State::Firing: {
            auto* meter = _meter.Get();
            auto* player = _player.Get();
            if (player && !Parked(*player)) {
                // The shot left in the previous frame's animation step.
                _launchTime = _previousTime;
                _current.force = BRELLIX::ForceSlider::Force;
                // A hidden meter means the click was taken, so a ball still on its seat is then
                // waited for without a limit. Only a meter still showing after more than 30 frames
                // sends the bot back to aim.
                enter(State::Flying);
            } else if (meter && meter->gameObject()->ActiveInHierarchy() && sinceState > 2 * RETRY_FRAMES) {
                enter(State::Finale);  // the click did not reach the control; try at the next pass
            }
            break;
        }
        case State::Flying:
            // Nothing here ends the flight; OnGameFinish moves the state on.
            engine::Input::SetScriptedAxis(BRELLIX::Axis::HORIZONTAL, 0.f);
            break;
        case State::Result:
            engine::Input::SetScriptedAxis(BRELLIX::Axis::HORIZONTAL, 0.f);
            // Each try looks at the screen afresh, so a popup can be closed by one press and the
            // control behind it pressed 15 frames later. The state lasts until a new scene is
            // loaded and BeginLevel resets it.
            if (now - _resultTime >= 1.0 && sinceState % RETRY_FRAMES == 0)
                // One press a frame, on the first control on screen: a press that something in front
                // of its control takes still uses the pointer.
                for (const char* control : NEXT_CONTROLS)
                    if (engine::GameObject::Find(control)) {
                        TryClick(control);
                        break;
                    }
            break;
        case State::Done:
            break;
    }
}

// Tells a new word from letters taken out of the current one by comparing with the last text seen.
// Taken letters turn into spaces: "CAT" to "C T" keeps the length and the other letters, so A is
// added to the taken ones. "C T" to "DOG" changes a letter, so the report's word becomes
// "CAT+DOG". A space turning back into a letter also counts as a new word, and an empty text is
// remembered but not reported.
void Autoplay::WatchWord() {
    auto* words = BRELLIX::WordManager::Instance();
    if (!words) return;
    const std::string& now = words->CorrectWord();
    if (now == _word) return;
    bool announced = now.size() != _word.size();
    for (std::size_t k = 0; k < now.size() && !announced; ++k)
        if (now[k] != ' ' && _word[k] != now[k]) announced = true;
    if (announced) {
        if (!now.empty()) _current.word += (_current.word.empty() ? "" : "+") + now;
    } else {
        for (std::size_t k = 0; k < now.size(); ++k)
            if (_word[k] != ' ' && now[k] == ' ') _current.taken += _word[k];
    }
    _word = now;
}

void Autoplay::Steer() {
    auto* player = _player.Get();
    if (!player) return;
    AutoplayBall ball;
    ball.position = player->transform()->Position();
    ball.radius = BallRadius(*player);
    ball.forwardSpeed = player->MoveSpeed();
    // The floor keeps the division for the axis below from dividing by zero; the floor on the mass
    // does the same for the acceleration.
    ball.sideSpeed = std::max(player->SideWaySpeed(), 0.1f);
    ball.airborne = player->IsJump();
    ball.gravity = engine::Physics::Gravity().y;
    float mass = 1.f;
    if (auto* body = player->Body()) {
        ball.velocity = body->Velocity();
        mass = std::max(body->Mass(), 1e-3f);
    }
    // Gravity's y is negative when it pulls down, so the extra force, divided by the mass, is
    // subtracted to make the fall faster.
    ball.airborneAcceleration = ball.gravity - BRELLIX::PlayerController::AIRBORNE_DOWN_FORCE / mass;

    const float fps = engine::Time::DeltaTime() > 0.f ? 1.f / engine::Time::UnscaledDeltaTime() : 60.f;
    // Between plans the last target stays in force, and it is passed back in when a new one is
    // chosen.
    if ((_frame - _stateFrame) % REPLAN_FRAMES == 0) {
        std::string needed;
        if (auto* words = BRELLIX::WordManager::Instance()) needed = words->CorrectWord();
        _targetX = _track.ChooseTargetX(ball, needed, _targetX, std::clamp(fps, 10.f, 240.f));
    }
    // The distance to the target times the gain is the wanted side speed, and dividing by the
    // ball's side speed makes it a share of full steering. A target 2 units away at side speed 8
    // gives 0.25 times STEER_GAIN, cut off at 1.
    float axis = std::clamp((_targetX - ball.position.x) * STEER_GAIN / ball.sideSpeed, -1.f, 1.f);
    engine::Input::SetScriptedAxis(BRELLIX::Axis::HORIZONTAL, axis);

    // The report keeps the smallest clearance of the run. Gaps count only while the ball is on the
    // ground, since a jump may carry it over them.
    _current.hazardMargin =
        std::min(_current.hazardMargin, _track.HazardClearance(ball.position, ball.radius));
    if (!ball.airborne && _frame % GAP_CHECK_FRAMES == 0)
        _current.gapMargin = std::min(_current.gapMargin, _track.GapClearance(ball.position));
}

void Autoplay::AimAndFire() {
    engine::Input::SetScriptedAxis(BRELLIX::Axis::HORIZONTAL, 0.f);
    auto* meter = _meter.Get();
    float force = BRELLIX::ForceSlider::Force;
    float step = force - _lastForce;
    _lastForce = force;
    // A step of zero or less means the force is not rising; the bot then waits for the next climb
    // to the peak.
    if (!meter || !meter->gameObject()->ActiveInHierarchy() || step <= 0.f) return;
    // The force peaks (twice the lower limit) when the bar passes its centre; fire so that the last
    // meter step before the panel hides lands on the peak.
    float peak = 2.f * BRELLIX::ForceSlider::LowerForceLimit();
    // Fires at the first frame whose predicted force is within half a step of the peak. With a
    // peak of 20 and a step of 2 the threshold is 19: a force of 16 predicts 18 and waits, the
    // next frame's 18 predicts 20 and fires.
    if (force + FIRE_LEAD_STEPS * step < peak - 0.5f * step) return;
    if (TryClick(FIRE_CONTROL)) {
        _state = State::Firing;
        _stateFrame = _frame;
    }
}

// Counts the first finish of a level only, so a repeated event cannot file a second report. It may
// come before a shot, when the ball is lost on the track; the flight time then stays unset.
void Autoplay::OnGameFinish(bool won) {
    if (_state == State::Done || _state == State::Result) return;
    _resultTime = engine::Time::UnscaledTimeAsDouble();
    _current.finished = true;
    _current.won = won;
    if (_launchTime >= 0.) _current.flightSeconds = _resultTime - _launchTime;
    FinishLevel();
}

void Autoplay::FinishLevel() {
    // Catches letters taken since the last Step, and must come before the report is copied into
    // the list.
    WatchWord();
    const AutoplayLevelReport& r = _current;
    _reports.push_back(r);
    std::string line = "autoplay: level " + std::to_string(r.level) + " (index " +
                       std::to_string(r.levelIndex) + "): word " + (r.word.empty() ? "-" : r.word) +
                       ", taken " + (r.taken.empty() ? "-" : r.taken) + ", " + (r.won ? "won" : "lost");
    if (_launchTime >= 0.)
        line += ", force " + Fixed(r.force, 1) + ", flight " + Fixed(r.flightSeconds, 2) + " s";
    // A margin above 1e29 stands for no measurement: it is shown as "-" here and as -1 in the
    // trace.
    line += ", margins: hazard " + (r.hazardMargin > 1e29f ? std::string("-") : Fixed(r.hazardMargin, 2)) +
            ", gap " + (r.gapMargin > 1e29f ? std::string("-") : Fixed(r.gapMargin, 2));
    // The flush makes the line visible as soon as the level ends.
    if (_out) *_out << line << std::endl;
    engine::Trace::Write(engine::TraceKind::bot,
                         {{"event", "level"},
                          {"level", r.level},
                          {"index", r.levelIndex},
                          {"word", r.word},
                          {"taken", r.taken},
                          {"result", r.won ? "won" : "lost"},
                          {"force", r.force},
                          {"flight", r.flightSeconds},
                          {"hazardMargin", r.hazardMargin > 1e29f ? -1.f : r.hazardMargin},
                          {"gapMargin", r.gapMargin > 1e29f ? -1.f : r.gapMargin}});
    // One loss ends the run: with three levels asked for, losing the second leaves two reports,
    // and AllWon is false. The quit request lets the frame loop stop before its time limit.
    bool last = !r.won || static_cast<int>(_reports.size()) >= _levels;
    _state = last ? State::Done : State::Result;
    _stateFrame = _frame;
    if (last) engine::Engine::Get().RequestQuit();
}

}  // namespace app
