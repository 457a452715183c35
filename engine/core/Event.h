#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Multicast callback. Handlers run in subscription order; a handler may subscribe or
// unsubscribe anything while the event is raised (a handler removed mid-raise is not called).
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Subscribe(Handler handler) {
        auto slot = std::make_shared<Slot>(Slot{nextToken_++, std::move(handler), true});
        slots_.push_back(slot);
        return slot->token;
    }

    void Unsubscribe(Token token) {
        for (auto it = slots_.begin(); it != slots_.end(); ++it) {
            if ((*it)->token == token) {
                (*it)->alive = false;
                slots_.erase(it);
                return;
            }
        }
    }

    void Raise(Args... args) const {
        if (slots_.empty()) return;
        auto snapshot = slots_;
        for (const auto& slot : snapshot)
            if (slot->alive) slot->handler(args...);
    }

    void operator()(Args... args) const { Raise(args...); }

    bool HasListeners() const { return !slots_.empty(); }
    std::size_t ListenerCount() const { return slots_.size(); }

    void Clear() {
        for (auto& slot : slots_)
            slot->alive = false;
        slots_.clear();
    }

private:
    struct Slot {
        Token token;
        Handler handler;
        bool alive;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
    Token nextToken_ = 1;
};

// Unsubscribes itself when it goes out of scope.
template <typename... Args>
class ScopedSubscription {
public:
    ScopedSubscription() = default;
    ScopedSubscription(Event<Args...>& event, typename Event<Args...>::Handler handler)
        : event_(&event), token_(event.Subscribe(std::move(handler))) {}
    ScopedSubscription(ScopedSubscription&& other) noexcept { *this = std::move(other); }
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
        Reset();
        event_ = other.event_;
        token_ = other.token_;
        other.event_ = nullptr;
        return *this;
    }
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;
    ~ScopedSubscription() { Reset(); }

    void Reset() {
        if (event_) event_->Unsubscribe(token_);
        event_ = nullptr;
    }

private:
    Event<Args...>* event_ = nullptr;
    typename Event<Args...>::Token token_ = 0;
};

}  // namespace engine
