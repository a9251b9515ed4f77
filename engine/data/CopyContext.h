// The original-to-copy map of one Instantiate: a reference into the copied tree is redirected to
// the matching copy, any other reference is kept as it is.
#pragma once

#include <unordered_map>

namespace engine {

class Object;

class CopyContext {
public:
    void Add(const Object* original, Object* copy) { _map[original] = copy; }
    Object* Map(Object* original) const {
        if (!original) return nullptr;
        auto it = _map.find(original);
        return it == _map.end() ? original : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> _map;
};

}  // namespace engine
