/*
 * Copies the source's activeInHierarchy to the target in LateUpdate, so hiding a parent of the
 * source hides the target too; a null source also hides it.
 */
#include "game/widgets/MirrorActive.h"

#include "engine/core/GameObject.h"

namespace game {

void MirrorActive::LateUpdate() {
    engine::GameObject* from = source.Get();
    engine::GameObject* to = target.Get();
    if (!to) return;
    const bool shown = from && from->activeInHierarchy();
    if (to->activeSelf() != shown) to->SetActive(shown);
}

}  // namespace game
