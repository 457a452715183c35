#pragma once
#include "engine/core/Component.h"

namespace game {

// The phone's Back key and Escape: they close the popup on top, then the admin screen, then the
// settings; in play they open the settings (the level pauses); on the start screen they quit
// where the app can quit (the desktop window; a page cannot).
class BackKeyHandler : public engine::ComponentOf<BackKeyHandler> {
public:
    bool quitsOnStartScreen = true;
    void Update() override;
    void Back();
};

}  // namespace game
