#include "game/balls/PipeOutputController.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/balls/Ball.h"
#include "game/balls/BallManager.h"
#include "game/balls/BoxCollector.h"
#include "game/balls/EndPipe.h"

namespace game {

bool PipeOutputController::Setup(const std::vector<LevelData::CollectBoxData>& collectBoxData) {
    // The lists are matched by index, so unequal sizes would pair boxes with wrong outputs;
    // nothing is set up in that case.
    if (Outputs.size() != collectors.size()) {
        engine::Debug::LogError(kSetupError);
        return false;
    }
    // More boxes than pipes: the boxes that have a pipe are set up, the rest left out.
    bool fits = collectBoxData.size() <= collectors.size();
    if (!fits)
        engine::Debug::LogError(std::string(kSetupError) + ": " +
                                std::to_string(collectBoxData.size()) + " boxes for " +
                                std::to_string(collectors.size()) + " pipes");
    // Four boxes for three pipes set up the first three and return false.
    std::size_t count = std::min(collectBoxData.size(), collectors.size());
    for (std::size_t i = 0; i < count; ++i) {
        BoxCollector* box = collectors[i].Get();
        engine::Transform* output = Outputs[i].Get();
        if (!box || !output) {
            engine::Debug::LogError(std::string(kSetupError) + ": box or output " +
                                    std::to_string(i) + " missing");
            // Only this entry is skipped. The return value reflects the counts alone, so it can
            // still be true.
            continue;
        }
        BoxCollector::Parameters p;
        p.Type = collectBoxData[i].Type;
        p.AmountToCollect = collectBoxData[i].Amount;
        p.OutputPos = output->position();
        p.OutputDir = output->forward();
        // endPipes may be shorter than collectors; a box without an entry keeps the default
        // EndPipe of its parameters.
        if (i < endPipes.size()) p.EndPipe = endPipes[i];
        box->Setup(std::move(p));
    }
    return fits;
}

void PipeOutputController::Activate(bool active) {
    gameObject()->SetActive(active);
}

// The three routing steps: the first box of the colour with room, else the first Multicolor
// box with room, else the last candidate looked at (which then takes more than its amount).
template <typename IsFull>
BoxCollector* PipeOutputController::Route(BallType type, IsFull isFull) const {
    // For a red ball and the boxes full Red, Multicolor with room, Red with room, this loop
    // returns the third box, since the colour is searched to the end before Multicolor is
    // considered.
    BoxCollector* lastOfType = nullptr;
    for (const auto& ref : collectors) {
        BoxCollector* box = ref.Get();
        if (!box || box->TypeOfBox() != type) continue;
        lastOfType = box;
        if (!isFull(*box)) return box;
    }
    BoxCollector* lastMulticolor = nullptr;
    for (const auto& ref : collectors) {
        BoxCollector* box = ref.Get();
        if (!box || box->TypeOfBox() != BallType::Multicolor) continue;
        lastMulticolor = box;
        if (!isFull(*box)) return box;
    }
    // Reached only when every candidate is full. The last Multicolor box then comes before the
    // last box of the colour; null means there is neither.
    return lastMulticolor ? lastMulticolor : lastOfType;
}

BoxCollector* PipeOutputController::GetMatchingBoxController(BallType type) const {
    return Route(type, [](const BoxCollector& box) { return box.IsBoxFullCountingQueue(); });
}

BoxCollector* PipeOutputController::GetMatchingBoxControllerPredicted(BallType type) const {
    return Route(type, [](const BoxCollector& box) { return box.WillBoxBeFull(); });
}

void PipeOutputController::BallCleared(Ball* ball) {
    if (!ball) return;
    // A switched-off system books on (its boxes start over at their next set-up) but forgets
    // the balls already gone, else its bookings grow with every ball of a long session.
    if (!gameObject()->activeInHierarchy())
        for (const auto& ref : collectors)
            if (BoxCollector* box = ref.Get()) box->fallingBalls.DropDead();
    if (BoxCollector* box = GetMatchingBoxControllerPredicted(ball->ballType))
        box->BallCleared(ball);
}

// Empty references are skipped, so a system with no boxes counts as full.
bool PipeOutputController::AreAllBoxesFull() const {
    for (const auto& ref : collectors)
        if (const BoxCollector* box = ref.Get(); box && !box->IsBoxFull()) return false;
    return true;
}

bool PipeOutputController::WillAllBoxesFillUpInThisShot() const {
    for (const auto& ref : collectors)
        if (const BoxCollector* box = ref.Get(); box && !box->WillBoxBeFull()) return false;
    return true;
}

bool PipeOutputController::ContainsCollector(const BoxCollector* collector) const {
    // Without this check a null argument would match an empty reference in the list.
    if (!collector) return false;
    for (const auto& ref : collectors)
        if (ref.Get() == collector) return true;
    return false;
}

void PipeOutputController::Start() {
    BallManager* balls = BallManager::Instance.Get();
    // The manager is looked up once, here; if there is none yet, this system does not subscribe
    // later.
    if (!balls) return;
    Listen(balls->OnBallCleared, &PipeOutputController::BallCleared);
    listensForClearedBalls_ = true;
}

}  // namespace game
