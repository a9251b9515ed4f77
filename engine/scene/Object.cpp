/*
 * Gives each Object an instance id and a slot in the handle table that Ref resolves through.
 * Construction reuses a freed slot or appends one. Destruction clears the slot and advances its
 * generation before offering it for reuse, so handles to the old occupant stop resolving.
 */
#include "engine/scene/Object.h"

namespace engine {

namespace {
// The table outlives every static that may hold an Object (a cached settings asset, say), so it
// is never destroyed.
std::vector<std::uint32_t>& FreeSlots() {
    static auto* free = new std::vector<std::uint32_t>();
    return *free;
}
int& NextInstanceId() {
    static int next = 1;
    return next;
}
std::uint32_t AllocateSlot(Object* obj) {
    auto& slots = HandleTable::Slots();
    auto& free = FreeSlots();
    if (!free.empty()) {
        std::uint32_t i = free.back();
        free.pop_back();
        slots[i].ptr = obj;
        return i;
    }
    slots.push_back({obj, 1});
    return static_cast<std::uint32_t>(slots.size() - 1);
}
}  // namespace

Object::Object() : _instanceId(NextInstanceId()++), _slot(AllocateSlot(this)) {}
Object::Object(std::string name) : _name(std::move(name)), _instanceId(NextInstanceId()++), _slot(AllocateSlot(this)) {}
// Only the name is copied: the new object gets its own id and slot, so a Ref to the source never
// resolves to the copy.
Object::Object(const Object& other)
    : _name(other._name), _instanceId(NextInstanceId()++), _slot(AllocateSlot(this)) {}
Object& Object::operator=(const Object& other) {
    _name = other._name;
    return *this;
}

Object::~Object() {
    auto& slot = HandleTable::Slots()[_slot];
    slot.ptr = nullptr;
    ++slot.generation;
    // Zero is skipped on wrap-around because Ref uses generation 0 for null.
    if (slot.generation == 0) slot.generation = 1;
    FreeSlots().push_back(_slot);
}

std::uint32_t Object::HandleGeneration() const { return HandleTable::Slots()[_slot].generation; }

void Object::Destroy(Object* obj, float delay) {
    if (obj) obj->OnDestroyRequested(delay);
}
void Object::DestroyImmediate(Object* obj) {
    if (obj) obj->OnDestroyImmediate();
}
void Object::OnDestroyRequested(float) {}
void Object::OnDestroyImmediate() {}

}  // namespace engine
