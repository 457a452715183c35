#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Multicast callback. Handlers run in subscription order; a handler may subscribe or
// unsubscribe anything while the event is raised (a handler removed mid-raise is not called).
// A copy of an event starts with a copy of the handlers.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Event() = default;
    Event(const Event& other) : state_(std::make_shared<State>(*other.state_)) {}
    Event& operator=(const Event& other) {
        if (this != &other) state_ = std::make_shared<State>(*other.state_);
        return *this;
    }

    Token Subscribe(Handler handler) {
        auto slot = std::make_shared<Slot>(Slot{state_->nextToken++, std::move(handler), true});
        state_->slots.push_back(slot);
        return slot->token;
    }

    void Unsubscribe(Token token) { Unsubscribe(*state_, token); }

    void Raise(Args... args) const {
        if (state_->slots.empty()) return;
        auto snapshot = state_->slots;
        for (const auto& slot : snapshot)
            if (slot->alive) slot->handler(args...);
    }

    void operator()(Args... args) const { Raise(args...); }

    bool HasListeners() const { return !state_->slots.empty(); }
    std::size_t ListenerCount() const { return state_->slots.size(); }

    void Clear() {
        for (auto& slot : state_->slots)
            slot->alive = false;
        state_->slots.clear();
    }

private:
    template <typename...>
    friend class ScopedSubscription;

    struct Slot {
        Token token;
        Handler handler;
        bool alive;
    };
    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
        Token nextToken = 1;
    };

    static void Unsubscribe(State& state, Token token) {
        for (auto it = state.slots.begin(); it != state.slots.end(); ++it) {
            if ((*it)->token == token) {
                (*it)->alive = false;
                state.slots.erase(it);
                return;
            }
        }
    }

    // Shared with the scoped subscriptions, so one that outlives its event does no harm.
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Unsubscribes itself when it goes out of scope (harmless when the event is gone first).
template <typename... Args>
class ScopedSubscription {
public:
    ScopedSubscription() = default;
    ScopedSubscription(Event<Args...>& event, typename Event<Args...>::Handler handler)
        : state_(event.state_), token_(event.Subscribe(std::move(handler))) {}
    ScopedSubscription(ScopedSubscription&& other) noexcept { *this = std::move(other); }
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
        Reset();
        state_ = std::move(other.state_);
        token_ = other.token_;
        other.state_.reset();
        return *this;
    }
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;
    ~ScopedSubscription() { Reset(); }

    void Reset() {
        if (auto state = state_.lock()) Event<Args...>::Unsubscribe(*state, token_);
        state_.reset();
    }

private:
    std::weak_ptr<typename Event<Args...>::State> state_;
    typename Event<Args...>::Token token_ = 0;
};

// Subscriptions kept together and released together (when the bag dies or is cleared). A copy
// of the bag is empty: an object copied by Instantiate listens to nothing its original did.
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) {}
    Subscriptions& operator=(const Subscriptions&) { return *this; }
    Subscriptions(Subscriptions&&) noexcept = default;
    Subscriptions& operator=(Subscriptions&&) noexcept = default;

    template <typename... Args, typename Handler>
    void Listen(Event<Args...>& event, Handler handler) {
        held_.push_back(std::make_shared<ScopedSubscription<Args...>>(
            event, typename Event<Args...>::Handler(std::move(handler))));
    }
    void Clear() { held_.clear(); }
    bool empty() const { return held_.empty(); }

private:
    std::vector<std::shared_ptr<void>> held_;
};

// The game's process-wide events (static members) register here, so one call clears them all
// before a new game scene in the same process.
class StaticEvents {
public:
    static void Register(std::function<void()> clear);
    static void ClearAll();
};

template <typename... Args>
class StaticEvent : public Event<Args...> {
public:
    StaticEvent() {
        StaticEvents::Register([this] { this->Clear(); });
    }
    StaticEvent(const StaticEvent&) = delete;
    StaticEvent& operator=(const StaticEvent&) = delete;
};

}  // namespace engine
