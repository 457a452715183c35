/*
 * Shows one goal of a level and counts it down as balls of its type are collected. Setup fills in
 * the number and the sprite, then subscribes to the collector event; from then on UpdateCounter
 * rewrites the number and bounces the shadow. A copied object needs BindCopiedParts first, or its
 * changes would land on the original's parts. Awake and BindCopiedParts both record where the
 * shadow rests, and DoBounce measures its moves from that point.
 */
#include "game/flow/GoalIconDisplay.h"

#include <algorithm>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/tween/Easing.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/balls/BallManager.h"
#include "game/balls/BoxCollector.h"

namespace game {

namespace {

// The same part in `copy`'s tree as `part` is in `original`'s, found by its path of names.
template <typename T>
void Rebind(engine::Ref<T>& part, const engine::GameObject* original, engine::GameObject* copy) {
    T* component = part.Get();
    if (!component || !original || !copy) return;
    std::string path;
    const engine::GameObject* node = component->gameObject();
    // Climbs from the part, putting each name in front: a part on "Label" inside "Panel" gives
    // "Panel/Label". A part on the original itself gives an empty path, which stands for the copy
    // itself.
    for (; node && node != original; node = node->parent())
        path = path.empty() ? node->name() : node->name() + "/" + path;
    if (node != original) return;  // not one of the original's parts
    engine::GameObject* found = path.empty() ? copy : copy->FindChild(path);
    // With no match in the copy the reference becomes null, so it no longer points into the
    // original.
    part = found ? found->GetComponent<T>() : nullptr;
}

}  // namespace

void GoalIconDisplay::BindCopiedParts(const GoalIconDisplay& original) {
    Rebind(icon, original.gameObject(), gameObject());
    Rebind(shadow, original.gameObject(), gameObject());
    Rebind(countLabel, original.gameObject(), gameObject());
    if (engine::Image* image = shadow.Get()) {
        engine::Vector3 local = image->transform()->localPosition();
        startCounterPos = {local.x, local.y};
    }
}

void GoalIconDisplay::Awake() {
    if (engine::Image* image = shadow.Get()) {
        engine::Vector3 local = image->transform()->localPosition();
        startCounterPos = {local.x, local.y};
    }
}

void GoalIconDisplay::Setup(GoalTarget t) {
    ControllerBase<GoalTarget>::Setup(t);
    if (engine::Text* label = countLabel.Get()) label->SetText(std::to_string(t.TargetCount));

    std::shared_ptr<engine::Texture> texture;
    if (BallManager* balls = BallManager::Instance.Get())
        texture = balls->GetSpriteForTypeInCurrentPack(t.Type);
    auto sprite = engine::Sprite::Create(texture);
    if (engine::Image* image = icon.Get()) image->sprite = sprite;
    if (engine::Image* image = shadow.Get()) image->sprite = sprite;

    // Dropping the old subscription first keeps a repeated Setup from counting and bouncing twice
    // per ball.
    StopListening();
    Listen(BoxCollector::OnBallCollected, &GoalIconDisplay::UpdateCounter);
}

void GoalIconDisplay::Activate(bool show) {
    engine::Image* shadowImage = shadow.Get();
    if (show && shadowImage) {
        engine::Transform* shadowTransform = shadowImage->transform();
        // Shrunk to nothing before it is made active below, so it doesn't flash at full size ahead
        // of the pop.
        shadowTransform->SetLocalScale(engine::Vector3(0));
        engine::Tween::Scale(shadowTransform, engine::Vector3(1), 0.1f)
            .SetEase(engine::Ease::OutQuint);
    }
    if (shadowImage) shadowImage->gameObject()->SetActive(show);
    if (engine::Text* label = countLabel.Get()) label->gameObject()->SetActive(show);
}

void GoalIconDisplay::DoBounce() {
    // A bounce under way is left to finish, so balls collected in quick succession don't stack
    // moves on the shadow.
    if (bounceSequence.IsActive()) return;
    engine::Image* shadowImage = shadow.Get();
    if (!shadowImage) return;
    engine::Transform* shadowTransform = shadowImage->transform();
    bounceSequence = engine::TweenSequence::Create();
    bounceSequence
        .Append(engine::Tween::LocalMoveY(shadowTransform, startCounterPos.y + 5, 0.1f)
                    .SetEase(engine::Ease::OutQuad))
        .Append(engine::Tween::LocalMoveY(shadowTransform, startCounterPos.y, 0.1f)
                    .SetEase(engine::Ease::InQuad));
    // A tween inside a sequence does not watch its own target: the sequence must.
    bounceSequence.SetTarget(shadowImage);
}

void GoalIconDisplay::UpdateCounter(BoxCollector* collector) {
    if (!collector || collector->TypeOfBox() != parameters.Type) return;
    const int target = std::max(0, parameters.TargetCount);
    // With a target of 10, 3 collected leaves 7, and 12 collected gives -2, shown as 0. The target
    // is raised to at least 0 because std::clamp needs its lower bound not above its upper one.
    const int remaining = std::clamp(target - collector->CollectedCount(), 0, target);
    if (engine::Text* label = countLabel.Get()) label->SetText(std::to_string(remaining));
    DoBounce();
}

}  // namespace game
