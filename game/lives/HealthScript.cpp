#include "game/lives/HealthScript.h"

#include <algorithm>

#include "game/core/ZavGameGlobals.h"
#include "game/core/ZavPlayerData.h"

namespace game {

void HealthScript::OnEnable() {
    if (ZavGameGlobals::maxLives > 1)
        whileEnabled_.Listen(ZavPlayerData::ChangeLives, [this] { ChangeLives(); });
}

void HealthScript::OnDisable() {
    if (ZavGameGlobals::maxLives > 1) whileEnabled_.Clear();
}

void HealthScript::Start() {
    if (ZavGameGlobals::maxLives <= 1) return;
    for (int i = 0; i < int(hearts.size()); ++i)
        if (HeartScript* heart = Heart(i))
            heart->gameObject()->SetActive(ZavGameGlobals::maxLives > float(i));
}

HeartScript* HealthScript::Heart(int index) const {
    if (index < 0 || index >= int(hearts.size())) return nullptr;
    return hearts[std::size_t(index)].Get();
}

void HealthScript::ChangeLives() {
    const float shown = lives, now = ZavPlayerData::lives();
    if (shown != now) {
        // Every heart above the lower of the two counts shows its share of the new count: full
        // below it, part full where it falls, empty above it. A loss empties the hearts above
        // the new count; a gain refills the ones above the old count (a part-full one too) up to
        // the new count, and no further.
        const float from = std::min(shown, now);
        for (int i = 1; float(i - 1) < ZavGameGlobals::maxLives; ++i)
            if (float(i) > from)
                if (HeartScript* heart = Heart(i - 1))
                    heart->Change(std::clamp(now - float(i - 1), 0.0f, 1.0f));
    }
    lives = now;
}

}  // namespace game
