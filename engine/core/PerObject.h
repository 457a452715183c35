#pragma once
#include <cstdint>
#include <type_traits>

namespace engine {

// A member that belongs to its object alone: caches, physics handles, handlers, running
// animations, pools. A copy of the object (Instantiate, or a renderer's own copy of a mesh)
// starts it afresh, as T(initial...), so its owner keeps the default copy and no field can be
// forgotten by a hand-written one.
//
//   PerObject<TextLayoutResult> layout_;           // a copy lays itself out again
//   PerObject<int, -1> appliedLayer_;              // a copy starts at -1
//   PerObject<Vector3, 1, 1, 1> scale_;            // a copy starts at (1, 1, 1)
//
// The initial values are whole numbers: the browser's compiler takes no float template argument.
//
// It reads and writes as the T it holds; assigning one to another assigns the value (as in
// `collider->world_ = world_`), while an owner is copied, never assigned (components refuse
// assignment). Its copy and move constructors are explicit, so a local `auto x = member_;`,
// which would start afresh rather than copy, does not compile: name the type instead. A
// template that keeps what it is given (a std::function made from it, std::make_pair) would
// keep a fresh one too: hand it `held()`.
template <typename T, auto... initial>
class PerObject : public T {
public:
    PerObject() : T(initial...) {}
    explicit PerObject(const PerObject&) : PerObject() {}
    explicit PerObject(PerObject&&) noexcept : PerObject() {}
    PerObject& operator=(const PerObject& other) {
        T::operator=(other);
        return *this;
    }
    PerObject& operator=(PerObject&& other) {
        T::operator=(static_cast<T&&>(other));
        return *this;
    }
    using T::operator=;

    T& held() { return *this; }
    const T& held() const { return *this; }
};

// The same for a number, a flag or a pointer: converts to the value it holds.
template <typename T, auto... initial>
requires(!std::is_class_v<T>) class PerObject<T, initial...> {
public:
    PerObject() = default;
    explicit PerObject(const PerObject&) {}
    explicit PerObject(PerObject&&) noexcept {}
    PerObject& operator=(const PerObject& other) {
        value_ = other.value_;
        return *this;
    }
    PerObject& operator=(T value) {
        value_ = value;
        return *this;
    }

    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T& held() { return value_; }
    const T& held() const { return value_; }
    T operator->() const requires std::is_pointer_v<T> { return value_; }

private:
    T value_ = T(initial...);
};

// A number that tells objects apart, drawn from `next` for every object, copies included; an
// object assigned another's contents keeps its own.
template <std::uint64_t (*next)()>
class OwnId {
public:
    OwnId() : value_(next()) {}
    OwnId(const OwnId&) : OwnId() {}
    OwnId& operator=(const OwnId&) { return *this; }
    operator std::uint64_t() const { return value_; }

private:
    std::uint64_t value_;
};

}  // namespace engine
