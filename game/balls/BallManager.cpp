/*
 * Goes from a level's colours to the ball the shooter gets, and from a landed shot to the balls it
 * clears. Setup fills ballTemplates, which the ball pickers read, so it has to run before they are
 * asked for a ball. The real shot and the aim preview share one depth-first walk, CollectChain;
 * only the real shot marks balls and takes them out of ballsInLevel. TryTriggerCombo then hands
 * the finished chain to a sequence that sets the balls off over several frames.
 */
#include "game/balls/BallManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/balls/BallPack.h"
#include "game/balls/GameLayers.h"
#include "game/core/ZavGameManager.h"
#include "game/geometry/ZavRandom.h"
#include "game/levels/LevelData.h"

namespace game {

void BallManager::SetupManager() {
    SingletonManager<BallManager>::SetupManager();
    // A manager that is not the registered instance stops here, so a duplicate never adds a second
    // listener for clearing the level.
    if (Instance.Get() != this) return;
    // Dropping earlier subscriptions first keeps a repeated setup from clearing the balls twice
    // per event.
    StopListening();
    Listen(ZavGameManager::OnClearLevelBalls, [] { ClearAllBalls(); });
}

void BallManager::Setup(const LevelData& levelData) {
    ballTemplates = GetBallTemplates(levelData);
}

// The result keeps the pack's order. Without a pack it is empty, and the random pickers then have
// no template to offer.
std::vector<Ball*> BallManager::GetBallTemplates(const LevelData& levelData) const {
    if (!CurrentBallPack) return {};
    std::vector<Ball*> all = CurrentBallPack->BallTemplates();
    std::set<BallType> colours = levelData.GetBallTypesInLevel();
    if (colours.size() == 4 || colours.count(BallType::Multicolor)) return all;
    std::vector<Ball*> out;
    for (Ball* ball : all)
        if (colours.count(ball->ballType)) out.push_back(ball);
    return out;
}

// Only the pointer is replaced, so balls claimed by a chain also vanish from the caller's list.
void BallManager::SetLevel(std::shared_ptr<std::vector<engine::Ref<Ball>>> levelBalls) {
    ballsInLevel = std::move(levelBalls);
}

// An unknown colour still yields the first template, so null means there are no templates at all.
Ball* BallManager::GetBall(BallType ballType) const {
    for (Ball* ball : ballTemplates)
        if (ball->ballType == ballType) return ball;
    engine::Debug::Log("Could not find ball of type:" + std::string(BallTypeName(ballType)));
    return ballTemplates.empty() ? nullptr : ballTemplates.front();
}

Ball* BallManager::GetRandomBall() const {
    if (ballTemplates.empty()) return nullptr;
    return ballTemplates[ZavRandom::Range(0, static_cast<int>(ballTemplates.size()), false)];
}

Ball* BallManager::GetAvailableRandomBall() {
    // One time in four the box is taller and sees more of the heap, so colours away from its
    // middle height can come up too.
    float h = ZavRandom::value() < 0.25f ? 5.0f : 1.0f;
    std::vector<BallType> available;
    std::string text;
    if (engine::PhysicsWorld* world = engine::Engine::Find<engine::PhysicsWorld>()) {
        auto colliders = world->OverlapBox(engine::Vector3(0, 13, 0), engine::Vector3(30, h, 5),
                                           Masks::LevelBall);
        for (engine::Collider* collider : colliders) {
            Ball* ball = collider->gameObject()->GetComponent<Ball>();
            if (!ball) continue;
            // Each colour is listed once, so the draw is even between colours: nine balls of one
            // and one of another still give each a half chance. Balls already claimed by a chain
            // don't count, as they are about to leave.
            if (std::find(available.begin(), available.end(), ball->ballType) == available.end() &&
                !ball->willFall) {
                available.push_back(ball->ballType);
                text += " " + std::string(BallTypeName(ball->ballType));
            }
        }
    }
    engine::Debug::Log("AvailableTypes:" + text + " height:" + std::to_string(static_cast<int>(h)));
    std::vector<Ball*> candidates = GetAvailableBalls(available);
    if (!candidates.empty())
        return candidates[ZavRandom::Range(0, static_cast<int>(candidates.size()), false)];
    // With no usable colour in the box, the first heap ball still alive is returned itself, not
    // its template; the shooter copies whichever it gets.
    for (const auto& ref : *ballsInLevel)
        if (Ball* ball = ref.Get()) return ball;
    // Every heap ball is taken while boxes still want balls: any colour the level plays with
    // keeps the shooter going (the level then ends by its moves) instead of leaving it empty.
    if (!ballTemplates.empty()) {
        engine::Debug::LogWarning("No heap ball left to copy: the shooter gets a level colour");
        return ballTemplates.front();
    }
    return nullptr;
}

// The result follows template order, and a colour without a template adds nothing.
std::vector<Ball*> BallManager::GetAvailableBalls(const std::vector<BallType>& ballTypes) const {
    std::vector<Ball*> out;
    for (Ball* ball : ballTemplates)
        if (std::find(ballTypes.begin(), ballTypes.end(), ball->ballType) != ballTypes.end() &&
            std::find(out.begin(), out.end(), ball) == out.end())
            out.push_back(ball);
    return out;
}

void BallManager::FindMatchingBallsRecursively(Ball* ball, int iteration,
                                               std::vector<Ball*>& result) {
    CollectChain(ball->GetAdjucantMatchingBalls(iteration), iteration, result, true);
}

const std::vector<Ball*>& ChainNeighbours::Of(const Ball& ball) {
    // References into an unordered_map survive later insertions, so the list returned here stays
    // valid while the recursive walk adds entries for other balls.
    Entry& entry = entries_[&ball];
    // Past the first ring the search radius is the ball's own, whatever the depth.
    if (!entry.found) entry.around = ball.GetAdjucantMatchingBalls(1), entry.found = true;
    return entry.around;
}

// Comparing walk numbers avoids clearing the map between walks and keeps the neighbour lists. New
// entries carry 0, so BeginWalk must run before the first walk, or every ball would look already
// taken.
bool ChainNeighbours::JoinsWalk(const Ball& ball) {
    Entry& entry = entries_[&ball];
    if (entry.walk == walk_) return false;
    entry.walk = walk_;
    return true;
}

void BallManager::CollectChain(const std::vector<Ball*>& ring, int iteration,
                               std::vector<Ball*>& result, bool claim,
                               ChainNeighbours* neighbours) const {
    for (Ball* n : ring) {
        if (neighbours) {
            // A ball joins the walk exactly when it joins the result.
            if (!neighbours->JoinsWalk(*n)) continue;
        } else if (std::find(result.begin(), result.end(), n) != result.end()) {
            continue;
        }
        // The ball is recorded before its neighbours are visited; otherwise two touching balls
        // would send the walk back and forth forever. Recursion can go as deep as the chain is
        // long.
        result.push_back(n);
        if (claim) n->willFall = true;
        if (neighbours)
            CollectChain(neighbours->Of(*n), iteration + 1, result, claim, neighbours);
        else
            CollectChain(n->GetAdjucantMatchingBalls(iteration + 1), iteration + 1, result, claim);
        if (!claim) continue;
        // The method is const, but the list behind the shared pointer still changes here. A ball
        // not in the list, such as the shot ball, is simply not found.
        auto& heap = *ballsInLevel;
        auto it = std::find_if(heap.begin(), heap.end(),
                               [n](const engine::Ref<Ball>& r) { return r.Get() == n; });
        if (it != heap.end()) heap.erase(it);
    }
}

// This is no mere query: the balls it returns are already marked as falling and gone from the heap
// list.
std::vector<Ball*> BallManager::GetChainedBalls(Ball* fromBall) {
    std::vector<Ball*> result;
    FindMatchingBallsRecursively(fromBall, 0, result);
    return result;
}

std::vector<Ball*> BallManager::PreviewChain(const Ball& shotBall, const engine::Vector3& position,
                                             ChainNeighbours* neighbours) const {
    std::vector<Ball*> result;
    if (neighbours) neighbours->BeginWalk();
    // The first ring is searched around the given position with the shooting radius; later rings
    // use each heap ball's own neighbours.
    CollectChain(shotBall.MatchingBallsAround(position, shootDetectionRadius), 0, result, false,
                 neighbours);
    return result;
}

void BallManager::TryTriggerCombo(Ball* playerBall) {
    std::vector<Ball*> chain = GetChainedBalls(playerBall);
    const bool nearestFirst = ZavRandom::Range(0, 2, false) == 1;
    if (chain.empty()) return;
    // A shot ball that stopped a ball's width short of its group is not found back by the
    // search; it still goes with the chain it started, so it never lingers under the heap.
    if (std::find(chain.begin(), chain.end(), playerBall) == chain.end()) {
        playerBall->willFall = true;
        chain.insert(chain.begin(), playerBall);
    }
    if (nearestFirst) {
        engine::Vector3 origin = playerBall->transform()->position();
        // The sort is stable, so balls equally far from the shot keep the order in which the walk
        // found them.
        std::stable_sort(chain.begin(), chain.end(), [&origin](Ball* a, Ball* b) {
            return glm::distance(a->transform()->position(), origin) <
                   glm::distance(b->transform()->position(), origin);
        });
    }
    // The combo outlasts this call, and a ball may be destroyed before its turn, so references
    // that can be checked replace the raw pointers.
    std::vector<engine::Ref<Ball>> refs(chain.begin(), chain.end());
    StartSequence("Combo_CR", Combo_CR(std::move(refs)));
}

engine::Sequence BallManager::Combo_CR(std::vector<engine::Ref<Ball>> chainedBalls) {
    const int count = static_cast<int>(chainedBalls.size());
    // The duration grows with the chain up to a cap: 75 balls take 0.2 + 0.8 * 0.5 = 0.6 seconds,
    // 150 or more take 1 second.
    const float loopTime = 0.2f + 0.8f * std::min(std::max(count / 150.0f, 0.0f), 1.0f);
    const float start = engine::Time::time();
    int triggered = 0;  // balls 0 .. triggered-1 have been called
    while (true) {
        float elapsed = engine::Time::time() - start;
        // With 75 balls, 0.3 seconds in, upTo is floor(0.5 * 75) = 37, so balls 0 to 37 have been
        // called. A slow frame catches up on several at once, and the last pass goes to count - 1
        // so none is left over.
        int upTo =
            elapsed >= loopTime
                ? count - 1
                : std::min(count - 1, static_cast<int>(std::floor(elapsed / loopTime * count)));
        for (; triggered <= upTo; ++triggered)
            if (Ball* ball = chainedBalls[triggered].Get()) ball->ChainTriggered();
        if (elapsed >= loopTime) co_return;
        co_await engine::NextFrame();
    }
}

std::shared_ptr<engine::Texture> BallManager::GetSpriteForTypeInCurrentPack(
    BallType ballType) const {
    return CurrentBallPack ? CurrentBallPack->GetSpriteByType(ballType) : nullptr;
}

}  // namespace game
