/*
 * Takes balls into a box through a queue and lets them out one by one at the pipe output. A ball
 * handed over is switched off and queued, a sequence later releases it, and the per-frame update
 * watches it until it comes to rest. The collected set drives the count label and outlives the
 * balls themselves, while the list of moving balls exists just for settling. Setup must run before
 * a level's balls arrive, because it empties all of these and stops the old sequence.
 */
#include "game/balls/BoxCollector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/balls/BallManager.h"
#include "game/balls/EndPipe.h"
#include "game/data/LocalizationDatabaseUtility.h"
#include "game/geometry/ZavRandom.h"

namespace game {
namespace {

// A uniform point inside the unit ball (rejection sampling on the game's generator).
engine::Vector3 RandomInsideUnitSphere() {
    // About half the points in the cube fall inside the ball, so 32 misses in a row are rarer than
    // one in a billion; the centre is the fallback that bounds the loop.
    for (int attempt = 0; attempt < 32; ++attempt) {
        engine::Vector3 p(ZavRandom::Range(-1.0f, 1.0f, false),
                          ZavRandom::Range(-1.0f, 1.0f, false),
                          ZavRandom::Range(-1.0f, 1.0f, false));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
    return engine::Vector3(0);
}

// Icons are 64 pixels wide; shown about 1.2 units wide on the box.
constexpr float kIconWorldWidth = 1.2f;

}  // namespace

bool BallSet::Add(Ball* ball) {
    if (!ball) return false;
    // Keying by instance id lets an entry outlast its ball. Adding the same ball again leaves the
    // set unchanged and returns false.
    return balls_.emplace(ball->instanceId(), engine::Ref<Ball>(ball)).second;
}

bool BallSet::Remove(const Ball* ball) {
    return ball && balls_.erase(ball->instanceId()) > 0;
}

bool BallSet::Contains(const Ball* ball) const {
    return ball && balls_.count(ball->instanceId()) > 0;
}

std::vector<Ball*> BallSet::Alive() const {
    std::vector<Ball*> out;
    for (const auto& [id, ref] : balls_)
        if (Ball* ball = ref.Get()) out.push_back(ball);
    return out;
}

void BallSet::DropDead() {
    // A dead handle tests false. Dropping such entries also lowers size(), and with it any count
    // taken from the set.
    std::erase_if(balls_, [](const auto& entry) { return !entry.second; });
}

void BoxCollector::Setup(Parameters goalTarget) {
    if (goalTarget.AmountToCollect < 0) {
        engine::Debug::LogWarning(
            "BoxCollector: amount " + std::to_string(goalTarget.AmountToCollect) + " for a " +
            std::string(BallTypeName(goalTarget.Type)) + " box is below zero; the box needs none");
        goalTarget.AmountToCollect = 0;
    }
    parameters = std::move(goalTarget);
    SetCountText(CountLabel(0, parameters.AmountToCollect));
    collectedBalls.Clear();
    fallingBalls.Clear();
    queuedBalls.clear();
    moving_.clear();
    UpdateCollectedText();
    // The name identifies the sequence to stop, so it is cleared afterwards.
    if (!sortBallsSequence.empty()) StopSequence(sortBallsSequence);
    sortBallsSequence.clear();

    BallManager* balls = BallManager::Instance.Get();
    engine::SpriteRenderer* icon = iconRenderer.Get();
    if (balls && icon) {
        auto texture = balls->GetSpriteForTypeInCurrentPack(parameters.Type);
        // A 64 pixel texture gives about 53.3 pixels per unit, which makes it 1.2 units wide. The
        // check on the width avoids a scale of zero.
        float ppu =
            texture && texture->width() > 0 ? float(texture->width()) / kIconWorldWidth : 100.0f;
        icon->sprite = texture ? engine::Sprite::Create(texture, ppu) : nullptr;
    }
}

void BoxCollector::TryStartSortBall(Ball* ball) {
    if (!ball) return;
    queuedBalls.emplace_back(ball);
    ball->gameObject()->SetActive(false);
    // A sequence stopped by this box's deactivation no longer runs: start a fresh one.
    if (sortBallsSequence.empty() || !IsSequenceRunning(sortBallsSequence)) {
        sortBallsSequence = kSortSequenceName;
        StartSequence(sortBallsSequence, ProcessQueuedBalls_CR());
    }
}

engine::Sequence BoxCollector::ProcessQueuedBalls_CR() {
    while (true) {
        // An empty queue idles for a frame instead of ending the sequence, so later balls are
        // picked up without a restart.
        if (queuedBalls.empty()) {
            co_await engine::NextFrame();
            continue;
        }
        // The handle is copied out before the pop, which destroys the queue's own entry.
        engine::Ref<Ball> next = queuedBalls.front();
        queuedBalls.pop_front();
        Ball* ball = next.Get();
        if (!ball) continue;  // destroyed while it waited (the level was cleared)
        SortBall(ball);
        // The pause comes to 0.016 to 0.02 seconds, roughly one frame at 60 frames per second.
        co_await engine::WaitForSeconds(0.2 * ZavRandom::Range(0.08f, 0.1f, false));
    }
}

void BoxCollector::SortBall(Ball* ball) {
    if (!ball) return;
    if (EndPipe* pipe = parameters.EndPipe.Get()) pipe->DoPipeAnimation();

    engine::Transform* t = ball->transform();
    engine::Tween::KillAll(t);  // a shrink still running from the clear must not fight the pop
    // The scale is zeroed before the ball is switched on, so it grows from nothing instead of
    // appearing at its old size.
    t->SetLocalScale(engine::Vector3(0));
    engine::Tween::Scale(t, engine::Vector3(1), 0.2f).SetEase(engine::Ease::OutQuint);
    ball->gameObject()->SetActive(true);
    AudioManager::PlaySoundEffect(pipeCollectSFX.get(), transform());
    ball->OnBallLeftEntryFunnel();

    engine::Vector3 position = parameters.OutputPos + RandomInsideUnitSphere() * 0.2f;
    // A ball with a body is placed and launched through that body; one without is just moved by
    // its transform.
    if (engine::Rigidbody* body = ball->rb()) {
        body->SetPosition(position);
        body->SetVelocity(parameters.OutputDir * kReleaseSpeed);
    } else {
        t->SetPosition(position);
    }

    // Moving the ball from falling to collected keeps the predicted total steady: 6 collected and
    // 4 falling become 7 and 3, still 10. Both sets are updated before the event, so listeners
    // read the new count.
    collectedBalls.Add(ball);
    fallingBalls.Remove(ball);
    moving_.push_back({engine::Ref<Ball>(ball), 0.0f});
    if (OnBallCollected.HasListeners()) OnBallCollected.Raise(this);
    UpdateCollectedText();
}

void BoxCollector::Update() {
    float dt = engine::Time::deltaTime();
    float settleBelow = parameters.OutputPos.y - kSettleBelowOutput;
    std::erase_if(moving_, [&](Moving& m) {
        Ball* ball = m.ball.Get();
        engine::Rigidbody* body = ball ? ball->rb() : nullptr;
        if (!body || !body->inWorld()) return true;  // destroyed, or no longer ours to settle
        bool still = body->IsSleeping() || glm::length(body->velocity()) < kSettleSpeed;
        // Stillness must be unbroken: at 0.02 seconds a frame it takes about 25 frames, and one
        // fast frame or a rise above the limit resets the timer. With an output at y = 3 the ball
        // must lie below y = 1.
        m.stillFor = still && body->position().y < settleBelow ? m.stillFor + dt : 0.0f;
        if (m.stillFor < kSettleSeconds) return false;
        body->SetVelocity(engine::Vector3(0));
        body->SetAngularVelocity(engine::Vector3(0));
        body->SetEnabled(false);
        // Returning true drops the ball from the moving list alone; it remains in the collected
        // set.
        return true;
    });
}

void BoxCollector::UpdateCollectedText() {
    SetCountText(CountLabel(CollectedCount(), parameters.AmountToCollect));
}

std::string BoxCollector::CountLabel(int collected, int amount) {
    // Raising a negative amount to zero comes first because clamp needs its upper bound to be no
    // lower than its lower one. Collecting 12 of 10 shows a ticked 10/10, and an amount of zero
    // shows a ticked 0/0.
    amount = std::max(amount, 0);
    const int shown = std::clamp(collected, 0, amount);
    const std::string count = std::to_string(shown) + "/" + std::to_string(amount);
    return shown >= amount ? "\u2713 " + count : count;
}

void BoxCollector::SetCountText(std::string text) {
    countText_ = std::move(text);
    if (engine::Text* label = debugText.Get()) label->SetText(countText_);
}

}  // namespace game
