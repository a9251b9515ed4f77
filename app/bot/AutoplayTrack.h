// What the autoplay bot knows of the level on show: where there is road under each lane, the letter
// balls, the jump pads, the finish line and the hazards with their recorded motion. It picks the lane
// to steer for by rolling the ball forward along each lane in thought and weighing what it would
// meet: a hazard, a lose volume or a hole ends the plan, letters the word still needs reward it,
// refused or unneeded letter balls count against it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/bot/AutoplayHazard.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/words/Ball.h"

namespace app {

// The player ball as the planner needs it.
struct AutoplayBall {
    engine::Vector3 position;
    engine::Vector3 velocity;
    float radius = 0.5f;
    float forwardSpeed = 0.f;
    float sideSpeed = 1.f;
    bool airborne = false;
    // Vertical acceleration while airborne: gravity plus the controller's extra downward force.
    float airborneAcceleration = -9.81f;
    float gravity = -9.81f;
};

class AutoplayTrack {
public:
    static constexpr float LANE_X[4] = {-2.25f, -0.75f, 0.75f, 2.25f};
    static constexpr float GRID_STEP = 0.25f;
    static constexpr float SAFETY_MARGIN = 0.2f;
    static constexpr float JUMP_VELOCITY = 40.f;
    // Beyond this distance from the track's middle, on either side, nothing the ball meets on the road
    // is found: the ground grid's half width and then room for the ball's size and the safety margin.
    static constexpr float REACH_HALF_WIDTH = 5.5f;
    static constexpr int SLEEP_CHECK_FRAMES = 15;

    AutoplayTrack();
    ~AutoplayTrack();

    // Indexes the level that is shown now.
    void Build();
    // Records the hazards' shapes for this frame; refused letter balls become bumps. Hazards the ball
    // at `ballZ` has left behind are no longer recorded. Those beside the road, out of the ball's
    // reach, are only watched for the space they cover, and sleep once that stops growing: each
    // sleeper is looked at only every SLEEP_CHECK_FRAMES frames.
    void Record(std::int64_t frame, float ballZ);

    // The x to steer for. `needed` holds the letters the word still needs (spaces ignored).
    float ChooseTargetX(const AutoplayBall& ball, const std::string& needed, float currentTargetX,
                        float framesPerSecond);

    // Distance from the ball's surface to the nearest lethal hazard as it stands now.
    float HazardClearance(engine::Vector3 centre, float radius) const;
    // Distance from the ball's centre to the nearest place without road, across or along the track.
    float GapClearance(engine::Vector3 centre) const;
    bool HasGround(float x, float z) const;
    float GroundTop(float x, float z) const;

    float FinishZ() const { return _finishZ; }
    int HazardCount() const { return static_cast<int>(_hazards.size()); }
    // Hazards recorded every frame, and those asleep beside the road.
    int AwakeCount() const { return static_cast<int>(_awake.size()); }
    int AsleepCount() const { return static_cast<int>(_asleep.size()); }
    int LetterCount() const { return static_cast<int>(_letters.size()); }

private:
    struct Letter {
        engine::Ref<engine::GameObject> object;
        engine::Ref<BRELLIX::Ball> ball;
        char letter = 0;
        float radius = 0.5f;
        bool inert = false;
        // Where it was last seen, and the pose version it was seen at.
        bool placed = false;
        std::uint64_t pose = 0;
        engine::Vector3 at;
    };
    struct Plan {
        float dangerTime = 1e30f;
        int letters = 0;
        int bumps = 0;
    };

    void BuildGround();
    void AddHazard(engine::Collider& collider, AutoplayHazard::Kind kind);
    // Looks at a share of the sleeping hazards, so each is seen every SLEEP_CHECK_FRAMES frames.
    void CheckSleeping(std::int64_t frame, float ballZ);
    void Retire(AutoplayHazard& hazard);
    // The sides of the road nearest the sleeping hazards, for the margin's early out.
    void MeasureSleeping();
    Plan Simulate(const AutoplayBall& ball, float targetX, const std::string& needed, float horizon,
                  float framesPerSecond) const;
    int Cell(float x, float z) const;
    // The grid column of `x` and row of `z`, -1 off the grid; the road top there (NaN for none or off).
    int Column(float x) const;
    int Row(float z) const;
    float TopAt(int column, int row) const;

    std::vector<std::unique_ptr<AutoplayHazard>> _hazards;
    // The same hazards by what Record does with them: each is in exactly one list.
    std::vector<AutoplayHazard*> _awake;
    std::vector<AutoplayHazard*> _asleep;
    std::vector<AutoplayHazard*> _behind;
    std::size_t _sleepCursor = 0;
    float _asleepLeft = -1e30f;   // the largest right edge of a sleeping envelope left of the road
    float _asleepRight = 1e30f;   // the smallest left edge of one right of it
    float _behindFront = -1e30f;  // the farthest forward edge of a retired hazard's envelope
    std::vector<Letter> _letters;
    std::vector<AutoplayBox> _pads;
    float _finishZ = 1e30f;

    // Road-top height per grid cell (x across, z along), NaN where there is no road.
    std::vector<float> _ground;
    int _columns = 0;
    int _rows = 0;
    float _x0 = 0.f;
    float _z0 = 0.f;

    // Scratch lists of what lies ahead, reused between plans.
    mutable std::vector<const AutoplayHazard*> _nearHazards;
    mutable std::vector<const Letter*> _nearLetters;
    mutable std::vector<engine::Vector3> _nearLetterPositions;
    mutable std::vector<unsigned char> _metLetters;
    mutable std::vector<const AutoplayBox*> _nearPads;
    mutable std::vector<int> _aheadFrames;  // frames from now to each sample of a plan
};

}  // namespace app
