#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// A strip at the foot of the screen that says "Progress cannot be saved" while the preference
// store fails to write (a read-only or missing data folder), and goes once a save works again.
class SaveWarningNotice : public engine::ComponentOf<SaveWarningNotice> {
public:
    static constexpr const char* kText = "Progress cannot be saved";
    static constexpr const char* kTextKey = "ProgressNotSaved";

    engine::Ref<engine::GameObject> notice;  // shown while saving fails
    engine::Ref<engine::Text> label;         // the scene builder translates it

    void Update() override;
};

// Builds the notice over everything else on `canvas`, hidden until saving fails.
SaveWarningNotice* AddSaveWarningNotice(engine::GameObject* canvas);

}  // namespace game
