// The per-engine store and stepper of tweens. Records live in two flat arrays (a 48-byte hot part
// that value tweens need, and a payload for the rest) kept dense and in creation order;
// handles reach them through a generation-checked slot table, and each target object heads an
// intrusive list of its tweens so Kill(object) touches only those. After warm-up nothing here
// allocates: arrays, slots and callbacks are reused.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCallback.h"

namespace engine {

class GameObject;

enum class TweenKind : std::uint8_t {
    Value,
    Move,
    Scale,
    Rotate,
    RotateBy,
    PunchScale,
    PunchPosition,
    ShakeScale,
    ShakePosition,
};

// What a new tween does; validated and copied by Create.
struct TweenDef {
    TweenKind kind = TweenKind::Value;
    GameObject* target = nullptr;
    float duration = 1.f;
    float from = 0.f, to = 0.f;  // value tweens
    Vector3 end;                 // target value, rotation amount, punch or shake strength
    std::uint8_t axes = 7;       // x = 1, y = 2, z = 4
    bool local = false;
    float vibrato = 10.f;
    float elasticity = 1.f;
};

class TweenService : public Service {
public:
    TweenService();
    ~TweenService() override;
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    // The current engine's service, created (and its frame phase registered) on first use.
    static TweenService& Get();

    Tween Create(const TweenDef& def);
    void Kill(Tween tween);
    void Kill(const GameObject* target);
    void KillAll();
    bool IsActive(Tween tween) const;
    int CountOn(const GameObject* target) const;
    int ActiveCount() const { return _alive; }

    // Advances every tween by this frame's time; the engine calls it in Phase::Tweens.
    void Step();

private:
    friend class Tween;

    enum Flags : std::uint8_t {
        FLAG_STARTED = 1,
        FLAG_DEAD = 2,
        FLAG_UNSCALED = 4,
        FLAG_LOCAL = 8,
        FLAG_CALLBACKS_FREED = 16,
    };
    static constexpr std::uint32_t NONE = 0xFFFFFFFFu;
    static constexpr std::int32_t NO_CALLBACK = -1;

    // Exactly what a running float value tween reads per frame: stepping streams through these, so
    // every byte kept out of them is memory not read each frame.
    struct Core {
        double time;         // seconds into the tween while its target was active; negative in the delay
        double invDuration;  // 1 / duration, or 0 for an instant tween
        float duration;
        float from, to;
        std::uint32_t targetSlot, targetGen;
        std::int32_t onUpdate;
        std::int16_t loops;  // total plays; -1 endless
        TweenKind kind;
        Ease ease;
        LoopType loopType;
        std::uint8_t flags;
    };
    static_assert(sizeof(Core) == 48);

    struct Payload {
        std::uint32_t handle;        // index into _slots
        std::uint32_t createdFrame;  // a tween waits for the frame after the one that made it
        std::int32_t onStart, onComplete;
        float delay;
        Vector3 start, end;
        Vector3 applied;  // punch/shake offset currently added to the target
        float speed;      // > 0: duration derived when the tween starts
        float vibrato, elasticity;
        float lastEased;  // rotate-by: progress already applied in the current play
        std::int64_t lastCycle;
        // Rotate-by: the last frame's turn, kept because a steady turn repeats it frame after frame
        // and working it out from Euler angles costs six sines and cosines.
        Vector3 lastStep;
        Quaternion lastTurn;
        std::uint32_t seed;
        std::int32_t segments;  // punch/shake target count
        std::uint8_t axes;
    };

    struct Slot {
        std::uint32_t dense;  // record index, or the next free slot while free
        std::uint32_t generation;
        std::uint32_t prev, next;  // neighbours in the target's list
    };

    // Overlapping punches of one property on one object share the value they return to.
    struct PunchRest {
        std::uint32_t targetSlot, targetGen;
        bool position;
        Vector3 rest;
        int active;
    };

    static constexpr std::size_t CALLBACK_CHUNK = 1024;

    Core* Find(Tween tween);
    const Core* Find(Tween tween) const;
    Payload* FindPayload(Tween tween);
    TweenCallback* CallbackFor(Tween tween, Tween::Event event);
    TweenCallback& CallbackAt(std::int32_t index) {
        auto i = static_cast<std::size_t>(index);
        return _callbackChunks[i / CALLBACK_CHUNK][i % CALLBACK_CHUNK];
    }
    std::int32_t AllocateCallback();
    void FreeCallbacks(std::size_t i);

    std::uint32_t AllocateSlot();
    void Link(std::uint32_t slot, std::uint32_t targetSlot);
    void Unlink(std::uint32_t slot, std::uint32_t targetSlot);

    // Start values, speed-based duration, punch rest, then the start callback.
    // False when the tween died inside its start callback.
    bool Begin(std::size_t i, GameObject* go);
    void Advance(std::size_t i, GameObject* go);
    // The common case of a value tween in mid-play, without the general machinery. False when
    // the general path must take it (its last frame, an instant tween).
    [[gnu::always_inline]] inline bool AdvanceValue(std::size_t i,
                                                    const std::vector<HandleTable::Slot>& handles);
    // The same for a scale or a local move, the hazards' springs and spikes, which set their
    // transform's own values and need nothing from its parents.
    [[gnu::always_inline]] inline bool AdvanceLocal(std::size_t i, GameObject* go,
                                                    const std::vector<HandleTable::Slot>& handles);
    static void SetDuration(Core& c, float duration);
    // Ends record i; a completed tween runs its completion callback.
    void Retire(std::size_t i, bool completed, float finalValue = 0.f);
    void Compact();

    float Distance(const Core& c, const Payload& p) const;
    PunchRest* FindRest(std::uint32_t slot, std::uint32_t gen, bool position);
    void AcquireRest(const Core& c, GameObject* go);
    void ReleaseRest(const Core& c, bool completed);

    std::vector<Core> _core;
    std::vector<Payload> _payload;
    std::vector<Slot> _slots;
    std::uint32_t _freeSlot = NONE;
    std::vector<std::uint32_t> _targetHead;  // by the target's handle slot
    std::vector<std::unique_ptr<TweenCallback[]>> _callbackChunks;
    std::vector<std::int32_t> _freeCallbacks;
    std::int32_t _callbackCount = 0;
    std::vector<PunchRest> _rests;
    int _alive = 0;
    int _dead = 0;
    bool _stepping = false;
    std::uint32_t _seedCounter = 0x5EED;
    int _phaseToken = 0;
};

}  // namespace engine
