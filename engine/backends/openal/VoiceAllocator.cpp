/*
 * Hands out slots from a fixed array and names each grant with an id that packs a serial number
 * above the slot index. Acquire takes the first free slot, or takes over an occupied one and
 * reports the old id as stolen. SlotOf compares an id with the one its slot holds now, and Release
 * goes through it, so a stale id changes nothing. Id 0 marks a free slot throughout.
 */
#include "engine/backends/openal/VoiceAllocator.h"

#include <algorithm>

namespace engine::al {

// Clamped to 256 because a higher index would not fit in the id's low 8 bits.
VoiceAllocator::VoiceAllocator(int slots)
    : _slots(static_cast<size_t>(std::clamp(slots, 0, 1 << SLOT_BITS))) {}

int VoiceAllocator::InUse() const {
    return static_cast<int>(
        std::count_if(_slots.begin(), _slots.end(), [](const Slot& s) { return s.id != 0; }));
}

VoiceAllocator::Grant VoiceAllocator::Acquire(int priority) {
    Grant grant;
    int chosen = -1;
    for (int i = 0; i < Capacity(); ++i)
        if (_slots[static_cast<size_t>(i)].id == 0) {
            chosen = i;
            break;
        }
    if (chosen < 0) {
        for (int i = 0; i < Capacity(); ++i) {
            const Slot& s = _slots[static_cast<size_t>(i)];
            if (chosen < 0) {
                chosen = i;
                continue;
            }
            const Slot& best = _slots[static_cast<size_t>(chosen)];
            if (s.priority > best.priority || (s.priority == best.priority && s.age < best.age)) chosen = i;
        }
        // The newest sound wins a tie, since it is usually the one that matters.
        if (chosen < 0 || _slots[static_cast<size_t>(chosen)].priority < priority) return grant;
        grant.stolen = _slots[static_cast<size_t>(chosen)].id;
    }
    // On wrapping the serial skips 0, so that slot 0 can never get id 0 and look free.
    if (++_serial >= (1u << (32 - SLOT_BITS))) _serial = 1;
    Slot& slot = _slots[static_cast<size_t>(chosen)];
    // Serial 3 in slot 5 gives 3 * 256 + 5 = 773; SlotOf masks with 255 to get 5 back.
    slot.id = (_serial << SLOT_BITS) | static_cast<VoiceId>(chosen);
    slot.priority = priority;
    slot.age = ++_started;
    grant.slot = chosen;
    grant.id = slot.id;
    return grant;
}

int VoiceAllocator::SlotOf(VoiceId id) const {
    if (id == 0) return -1;
    auto slot = static_cast<int>(id & ((1u << SLOT_BITS) - 1));
    if (slot >= Capacity() || _slots[static_cast<size_t>(slot)].id != id) return -1;
    return slot;
}

VoiceId VoiceAllocator::IdAt(int slot) const {
    return slot >= 0 && slot < Capacity() ? _slots[static_cast<size_t>(slot)].id : 0;
}

void VoiceAllocator::Release(VoiceId id) {
    int slot = SlotOf(id);
    if (slot >= 0) _slots[static_cast<size_t>(slot)] = {};
}

}  // namespace engine::al
