// Which of a fixed set of device voices a new sound gets: a free one, else the least important one
// sounding (highest priority number), the oldest among equals. A newcomer less important than
// every sounding voice gets none. Ids carry a serial, so an id of a voice that was taken away
// no longer names its slot.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine::al {

class VoiceAllocator {
public:
    struct Grant {
        int slot = -1;  // -1: refused
        VoiceId id = 0;
        VoiceId stolen = 0;  // the voice that had to make room, or 0
    };

    explicit VoiceAllocator(int slots);

    int Capacity() const { return static_cast<int>(_slots.size()); }
    int InUse() const;
    // `priority`: 0 most important … 256 least.
    Grant Acquire(int priority);
    void Release(VoiceId id);
    // The slot a live id holds, or -1.
    int SlotOf(VoiceId id) const;
    VoiceId IdAt(int slot) const;

private:
    struct Slot {
        VoiceId id = 0;
        int priority = 0;
        std::uint64_t age = 0;  // start order
    };
    static constexpr int SLOT_BITS = 8;
    std::vector<Slot> _slots;
    std::uint64_t _started = 0;
    std::uint32_t _serial = 0;
};

}  // namespace engine::al
