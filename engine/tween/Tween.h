#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenNode.h"

namespace engine {

class Transform;

namespace tween_detail {
template <typename T>
T Lerp(const T& a, const T& b, float f) {
    return a + (b - a) * f;
}
inline Color Lerp(const Color& a, const Color& b, float f) {
    return Color::FromVector(a.ToVector() + (b.ToVector() - a.ToVector()) * f);
}
}  // namespace tween_detail

// A handle to a running tween (or sequence) of the tween service. Handles are ids: once the
// tween has finished or was killed every call on its handle is harmless and IsActive() is
// false. A tween reads its start value when it starts; the frame that creates it counts as
// time 0, so a 0.1 s tween ends on the sixth frame after at 60 frames per second.
class Tween {
public:
    Tween() = default;

    // Moves a value from what `getter` returns at the start to `end`. T: float, Vector2,
    // Vector3, Vector4 or Color.
    template <typename Getter, typename Setter, typename T>
    static Tween To(Getter getter, Setter setter, T end, float duration) {
        auto from = std::make_shared<T>(end);
        return Create(
            duration, [from, getter] { *from = getter(); },
            [from, setter, end](float f) { setter(tween_detail::Lerp(*from, end, f)); });
    }
    // Moves a value from `from` to `to`, handing each step to `onValue`.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
    // Transform tweens stop by themselves when the transform's object is destroyed.
    static Tween Scale(Transform* transform, Vector3 end, float duration);
    static Tween Move(Transform* transform, Vector3 end, float duration);
    static Tween MoveY(Transform* transform, float endY, float duration);
    static Tween LocalMove(Transform* transform, Vector3 end, float duration);
    static Tween LocalMoveY(Transform* transform, float endY, float duration);
    // A UI element's anchored position, through any getter/setter pair.
    static Tween AnchoredPosition(Object* target, std::function<Vector2()> getter,
                                  std::function<void(Vector2)> setter, Vector2 end, float duration);
    // The same for any rect type with anchoredPosition() and SetAnchoredPosition(Vector2).
    template <typename Rect>
    static Tween AnchoredPosition(Rect* rect, Vector2 end, float duration) {
        return AnchoredPosition(
            rect, [rect] { return Vector2(rect->anchoredPosition()); },
            [rect](Vector2 v) { rect->SetAnchoredPosition(v); }, end, duration);
    }
    // Calls `then` after `seconds`.
    static Tween Delay(float seconds, std::function<void()> then);
    // Kills every tween whose target is `target`; returns how many.
    static int KillAll(const Object* target, bool complete = false);

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // `loops` < 0 repeats forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The tween is killed, without completing, once `target` is destroyed.
    Tween& SetTarget(Object* target);
    // Runs on real time (fades while the game is paused).
    Tween& SetUnscaledTime(bool unscaled = true);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // True from creation until the completion handler has returned, or until killed.
    bool IsActive() const;
    // Active, started and not paused.
    bool IsPlaying() const;
    // Seconds played (all loops), not counting the delay.
    float Elapsed() const;
    // One loop, or every loop when asked (infinite when looping forever).
    float Duration(bool includeLoops = true) const;

    // Stops the tween; with `complete` it first jumps to its end and runs its completion.
    // A tween inside a sequence stops its whole sequence.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    std::uint64_t id() const { return id_; }
    bool operator==(const Tween& other) const { return id_ == other.id_; }

protected:
    explicit Tween(std::uint64_t id) : id_(id) {}
    static Tween Create(float duration, std::function<void()> capture,
                        std::function<void(float)> apply);
    detail::TweenNode* Node() const;
    std::uint64_t id_ = 0;
    friend class TweenService;
};

// Tweens played one after another (Append), together (Join) or at a time (Insert).
// A tween can be placed only before it has started (in the frame that created it).
class TweenSequence : public Tween {
public:
    TweenSequence() = default;
    static TweenSequence Create();

    TweenSequence& Append(Tween tween);
    TweenSequence& Join(Tween tween);
    TweenSequence& Insert(float at, Tween tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> callback);
    TweenSequence& InsertCallback(float at, std::function<void()> callback);

private:
    explicit TweenSequence(std::uint64_t id) : Tween(id) {}
    friend class TweenService;
};

// Waits in a timed sequence until the tween has finished or was killed.
inline detail::WaitAwaiter WaitForTween(Tween tween) {
    return WaitUntil([tween] { return !tween.IsActive(); });
}

}  // namespace engine
