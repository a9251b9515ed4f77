// The original-to-copy map of one Instantiate: a reference into the copied tree is redirected to
// the matching copy, any other reference is kept as it is.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

namespace engine {

class Object;

class CopyContext {
public:
    // A copy adds every pair before it maps any reference, so pairs go in a flat list that is
    // sorted once at the first lookup; an original added twice maps to its last copy.
    void Add(const Object* original, Object* copy) {
        _pairs.emplace_back(original, copy);
        _sorted = false;
    }
    void Reserve(std::size_t count) { _pairs.reserve(count); }
    Object* Map(Object* original) const {
        if (!original) return nullptr;
        if (!_sorted) {
            std::stable_sort(_pairs.begin(), _pairs.end(),
                             [](const Pair& a, const Pair& b) { return std::less<const Object*>()(a.first, b.first); });
            _sorted = true;
        }
        auto it = std::upper_bound(_pairs.begin(), _pairs.end(), static_cast<const Object*>(original),
                                   [](const Object* key, const Pair& p) { return std::less<const Object*>()(key, p.first); });
        if (it == _pairs.begin() || std::prev(it)->first != original) return original;
        return std::prev(it)->second;
    }

private:
    using Pair = std::pair<const Object*, Object*>;
    mutable std::vector<Pair> _pairs;
    mutable bool _sorted = true;
};

}  // namespace engine
