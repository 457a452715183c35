#pragma once
#include <functional>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

// What a suspended sequence waits for.
struct SequenceWait {
    enum class Kind { None, ScaledSeconds, RealtimeSeconds, NextFrame, EndOfFrame, Until, Child };
    Kind kind = Kind::None;
    double seconds = 0;
    std::function<bool()> predicate;
};

// A timed sequence: a C++20 coroutine owned by a component and resumed by the frame loop.
// It runs until its first wait inside the call that creates it.
class Sequence {
public:
    struct promise_type {
        SequenceWait wait;
        std::coroutine_handle<promise_type> child;  // a nested sequence being awaited

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle handle) : handle_(handle) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Destroy(); }

    bool done() const { return !handle_ || handle_.done(); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a sequence inside another runs it to its end before the outer one goes on.
    bool await_ready() const noexcept { return done(); }
    void await_suspend(Handle outer) noexcept;
    void await_resume() const noexcept {}

private:
    void Destroy();
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Seconds of scaled game time.
inline detail::WaitAwaiter WaitForSeconds(double seconds) {
    return {{SequenceWait::Kind::ScaledSeconds, seconds, {}}};
}
// Seconds of real (unscaled) time.
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
    return {{SequenceWait::Kind::RealtimeSeconds, seconds, {}}};
}
inline detail::WaitAwaiter NextFrame() {
    return {{SequenceWait::Kind::NextFrame, 0, {}}};
}
// After the frame has been rendered.
inline detail::WaitAwaiter EndOfFrame() {
    return {{SequenceWait::Kind::EndOfFrame, 0, {}}};
}
// Checked once per frame, from the next frame on.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {{SequenceWait::Kind::Until, 0, std::move(predicate)}};
}

}  // namespace engine
