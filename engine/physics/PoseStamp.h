#pragma once
#include <cstdint>

#include "engine/core/Transform.h"

namespace engine::physics {

// Changes whenever this transform or one of its parents changes (every stamp only grows).
inline std::uint64_t PoseStamp(const Transform* transform) {
    std::uint64_t sum = 0;
    for (const Transform* t = transform; t; t = t->parent())
        sum += t->changeStamp() + 1;
    return sum;
}

}  // namespace engine::physics
