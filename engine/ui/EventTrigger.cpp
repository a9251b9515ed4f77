#include "engine/ui/EventTrigger.h"

namespace engine {

void EventTrigger::Run(EventTriggerType type) {
    // A call may add entries or destroy us; run the matching lists from a copy.
    std::vector<CallbackList> due;
    for (const auto& e : _triggers)
        if (e.eventID == type) due.push_back(e.callback);
    for (const auto& c : due) c.Invoke();
}

}  // namespace engine
