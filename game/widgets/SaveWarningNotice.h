#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// A strip at the foot of the screen that says "Progress cannot be saved" while the preference
// store fails to write (a read-only or missing data folder), and goes once a save works again.
// After a start whose preference file could not be read it says so for a few seconds (the
// progress then comes from the last good copy or the save file's record).
class SaveWarningNotice : public engine::ComponentOf<SaveWarningNotice> {
public:
    static constexpr const char* kText = "Progress cannot be saved";
    static constexpr const char* kTextKey = "ProgressNotSaved";
    static constexpr const char* kRestoredText = "Saved progress was damaged: restored";
    static constexpr const char* kRestoredKey = "ProgressRestored";
    static constexpr float kRestoredSeconds = 6.0f;

    engine::Ref<engine::GameObject>
        notice;  // shown while saving fails or just after a damaged load
    // One label per message, translated by the scene builder; the one that applies is shown.
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Text> restoredLabel;

    // The label on show, or null while the notice is hidden.
    engine::Text* ShownLabel() const;
    void Update() override;
};

// Builds the notice over everything else on `canvas`, hidden until saving fails.
SaveWarningNotice* AddSaveWarningNotice(engine::GameObject* canvas);

}  // namespace game
