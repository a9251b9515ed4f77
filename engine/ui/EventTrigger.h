// Scene-bound calls for raw pointer events on an object: press (PointerDown), release (PointerUp)
// and click, for controls that care about holding rather than clicking.
#pragma once

#include <vector>

#include "engine/data/CallbackList.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick };

struct EventTriggerEntry {
    EventTriggerType eventID = EventTriggerType::PointerDown;
    CallbackList callback;
};

class EventTrigger : public Behaviour, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    std::vector<EventTriggerEntry>& Triggers() { return _triggers; }
    void AddEntry(EventTriggerType type, CallbackList callback) { _triggers.push_back({type, std::move(callback)}); }

    void OnPointerDown(PointerEventData&) override { Run(EventTriggerType::PointerDown); }
    void OnPointerUp(PointerEventData&) override { Run(EventTriggerType::PointerUp); }
    void OnPointerClick(PointerEventData&) override { Run(EventTriggerType::PointerClick); }

private:
    friend class UiTypes;
    void Run(EventTriggerType type);
    std::vector<EventTriggerEntry> _triggers;
};

}  // namespace engine
