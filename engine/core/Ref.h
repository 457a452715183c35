/*
 * Pairs a typed pointer with the slot and generation its object had when the handle was set, and
 * checks that pair with Object::IsAlive on access. A Ref never owns its object, so it can outlive
 * it and simply read as null afterwards.
 */
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Weak handle to an Object (or component). Reads as null once its object is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        // Going through Get turns a dead source into an empty handle instead of copying its stale
        // slot.
        Reset(other.Get());
    }

    void Reset(T* object = nullptr) {
        pointer_ = object;
        if (object) {
            const Object* base = object;
            slot_ = base->handleSlot();
            generation_ = base->handleGeneration();
        } else {
            slot_ = 0;
            generation_ = 0;
        }
    }

    T* Get() const {
        return (pointer_ && Object::IsAlive(slot_, generation_)) ? pointer_ : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Compares the stored identity without a liveness check, so two handles to the same dead
    // object still match.
    bool operator==(const Ref& other) const {
        return slot_ == other.slot_ && generation_ == other.generation_;
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* pointer_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

template <typename T>
Ref<T> MakeRef(T* object) {
    return Ref<T>(object);
}

}  // namespace engine
