#pragma once

namespace game {

// Tuning values fixed at start; nothing in the game changes them afterwards.
struct ZavGameGlobals {
    static inline bool HideUI = false;
    static inline float cameraShake = 0.5f;
    static inline float maxLives = 3.0f;
    static inline bool creativesManagerOn = false;
    static inline float successRatioIncreaseOnWin = 0.13f;
    static inline float successRatioDecreaseOnFail = 0.14f;
};

}  // namespace game
