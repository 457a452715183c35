/*
 * Bulges a pipe mesh by tweening the weight of one blend shape. DoPipeAnimation asks
 * DoBlendShapTween for the rise, and pipeTween is the gate: while it is active, further requests
 * are turned away. The tween callbacks hold a Ref instead of a bare pointer, so they do nothing
 * once the pipe is destroyed.
 */
#include "game/balls/EndPipe.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game {

void EndPipe::Start() {
    FindBlendShape();
}

void EndPipe::FindBlendShape() {
    // Set before the outcome is known, so a failed search is not repeated at every bounce.
    searched_ = true;
    engine::SkinnedMeshRenderer* renderer = GetComponent<engine::SkinnedMeshRenderer>();
    meshRenderer = renderer;
    const auto* mesh = renderer ? renderer->sharedMesh().get() : nullptr;
    // A missing renderer or mesh also ends as -1, so past the check below the renderer is known to
    // exist.
    blendShapeIndex = mesh ? mesh->GetBlendShapeIndex(blendShapeName) : -1;
    if (blendShapeIndex < 0) {
        engine::Debug::LogWarning("EndPipe: " + gameObject()->name() + " has no blend shape \"" +
                                  blendShapeName + "\"; it will not bounce");
        originalValue = 0;
        return;
    }
    originalValue = renderer->GetBlendShapeWeight(blendShapeIndex);
}

void EndPipe::DoPipeAnimation() {
    float half = duration * 0.5f;
    engine::Ref<EndPipe> self(this);
    DoBlendShapTween(0, 100, half, inEase, [self, half] {
        // Still inside the bulge's own completion: the pipe's tween counts as running, so this
        // request is dropped and the pipe snaps back to rest.
        if (EndPipe* bouncing = self.Get())
            bouncing->DoBlendShapTween(100, 0, half, bouncing->outEase, nullptr);
    });
}

void EndPipe::DoBlendShapTween(float fromValue, float toValue, float pduration, engine::Ease ease,
                               std::function<void()> onComplete) {
    // A dropped request never calls its onComplete either.
    if (pipeTween.IsActive()) return;
    if (!searched_) FindBlendShape();  // asked to bounce before its first frame
    engine::Ref<EndPipe> self(this);
    pipeTween = engine::Tween::Float(fromValue, toValue, pduration,
                                     [self](float value) {
                                         if (EndPipe* bouncing = self.Get())
                                             bouncing->SetWeight(value);
                                     })
                    .SetEase(ease)
                    .SetTarget(this)
                    .OnComplete([self, onComplete] {
                        // The weight returns to 0 whatever toValue was, and before onComplete
                        // runs: the rise to 100 also ends at 0.
                        if (EndPipe* bouncing = self.Get()) bouncing->SetWeight(0);
                        if (onComplete) onComplete();
                    });
}

void EndPipe::SetWeight(float weight) {
    engine::SkinnedMeshRenderer* renderer = meshRenderer.Get();
    // Without the shape the tween still runs its time but writes nothing.
    if (renderer && blendShapeIndex >= 0) renderer->SetBlendShapeWeight(blendShapeIndex, weight);
}

}  // namespace game
