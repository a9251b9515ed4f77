/*
 * Forwards each call on a tween handle to TweenService, which holds the actual state, so copies of
 * a handle configure the same tween. The handle is looked up anew on each call. When the lookup
 * finds nothing, setters change nothing and getters return fixed defaults. Setters return the
 * handle either way, so a chain can go on.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenService.h"

namespace engine {

bool Tween::IsActive() const {
    return TweenService::Get().IsActive(*this);
}

void Tween::Kill() const {
    TweenService::Get().Kill(*this);
}

Tween Tween::SetEase(Ease ease) const {
    if (auto* c = TweenService::Get().Find(*this)) c->ease = ease;
    return *this;
}

Tween Tween::SetEase(std::string_view name) const {
    if (auto ease = EaseFromName(name)) return SetEase(*ease);
    Log::Warning("Unknown ease \"" + std::string(name) + "\"; keeping " + std::string(EaseName(GetEase())) +
                 ".");
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    auto& service = TweenService::Get();
    auto* c = service.Find(*this);
    // Once the tween has started its delay is spent, so a later change is ignored.
    if (!c || (c->flags & TweenService::FLAG_STARTED)) return *this;
    auto* p = service.FindPayload(*this);
    float delay = seconds > 0.f ? seconds : 0.f;
    // The delay is kept as a head start below zero on the tween's clock.
    c->time += static_cast<double>(p->delay) - static_cast<double>(delay);
    // Stored only after the clock has moved by the difference between old and new, which keeps the
    // waiting already done: at -0.4 of a delay of 1, a new delay of 3 gives -2.4.
    p->delay = delay;
    return *this;
}

Tween Tween::SetLoops(int plays, LoopType type) const {
    if (auto* c = TweenService::Get().Find(*this)) {
        // The count is stored in 16 bits, hence the upper limit. Any negative number becomes -1,
        // and 0 becomes 1.
        c->loops = static_cast<std::int16_t>(plays < 0 ? -1 : std::clamp(plays, 1, 32767));
        c->loopType = type;
    }
    return *this;
}

Tween Tween::SetSpeed(float unitsPerSecond) const {
    if (auto* p = TweenService::Get().FindPayload(*this))
        p->speed = unitsPerSecond > 0.f ? unitsPerSecond : 0.f;
    return *this;
}

Tween Tween::SetIgnoreTimeScale(bool ignore) const {
    if (auto* c = TweenService::Get().Find(*this)) {
        if (ignore)
            c->flags |= TweenService::FLAG_UNSCALED;
        else
            c->flags &= static_cast<std::uint8_t>(~TweenService::FLAG_UNSCALED);
    }
    return *this;
}

float Tween::Duration() const {
    auto* c = TweenService::Get().Find(*this);
    return c ? c->duration : 1.f;
}
float Tween::Delay() const {
    auto* p = TweenService::Get().FindPayload(*this);
    return p ? p->delay : 0.f;
}
Ease Tween::GetEase() const {
    auto* c = TweenService::Get().Find(*this);
    return c ? c->ease : Ease::OutExpo;
}
int Tween::Loops() const {
    auto* c = TweenService::Get().Find(*this);
    return c ? c->loops : 1;
}
LoopType Tween::GetLoopType() const {
    auto* c = TweenService::Get().Find(*this);
    return c ? c->loopType : LoopType::Restart;
}
bool Tween::IgnoresTimeScale() const {
    auto* c = TweenService::Get().Find(*this);
    return c && (c->flags & TweenService::FLAG_UNSCALED);
}

TweenCallback* Tween::Callback(Event event) const {
    return TweenService::Get().CallbackFor(*this, event);
}

}  // namespace engine
