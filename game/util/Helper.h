// Small shared operations: random numbers from the engine's source, digit counts, nearest object.
#pragma once

#include <limits>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace BRELLIX {

class Helper {
public:
    // From min up to max, max excluded.
    static int RandomInt(int min, int max);
    // From min to max, both included.
    static float RandomFloat(float min, float max);
    // Decimal digits of |val|, sign not counted; 0 has none.
    static int DigitCount(int val);

    // The transform of the nearest element (the first among equals); null for an empty list.
    template <class T>
    static engine::Transform* FindNearestObject(engine::Transform* source, const std::vector<T*>& allTransforms) {
        engine::Transform* best = nullptr;
        float bestDistance = std::numeric_limits<float>::infinity();
        engine::Vector3 from = source->Position();
        for (T* element : allTransforms) {
            if (!element) continue;
            float d = engine::Vector3::Distance(from, element->transform()->Position());
            if (d < bestDistance) {
                bestDistance = d;
                best = element->transform();
            }
        }
        return best;
    }
};

}  // namespace BRELLIX
