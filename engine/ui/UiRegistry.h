#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// The enabled canvases and animators, so the UI pass need not search the scenes each frame.
// Entries are weak handles: a destroyed component drops out by itself.
struct UiRegistry {
    static inline std::vector<Ref<Component>> canvases;
    static inline std::vector<Ref<Component>> animators;

    static void Add(std::vector<Ref<Component>>& list, Component* c) {
        Remove(list, c);
        list.emplace_back(c);
    }
    static void Remove(std::vector<Ref<Component>>& list, Component* c) {
        std::erase_if(list, [c](const Ref<Component>& r) { return !r || r.Get() == c; });
    }
    static std::uint64_t NextOrder() {
        static std::uint64_t order = 0;
        return ++order;
    }
};

}  // namespace engine
