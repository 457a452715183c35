#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class CanvasGroup;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class LeaderboardCell;
class StarParty;

// The board's list: rows around the player's old and new ranks, and the climb between them —
// the player's row stays put while the list scrolls past it, each overtaken row slides down a
// place, and the rank and score count up to their new values.
class LeaderBoardScript : public engine::ComponentOf<LeaderBoardScript> {
public:
    // Rows further than this from the player's row fade out (the board has no clipping mask).
    static constexpr int kVisibleRows = 6;
    static constexpr float kDefaultRowSpacing = 28;

    // Distance between two rows' slots; the player's row sits three slots above the base line.
    float rowSpacing = kDefaultRowSpacing;
    engine::Ref<LeaderboardCell> cellTemplate;
    engine::Ref<LeaderboardCell> myCell;
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::GameObject> noConnection;
    engine::Ref<StarParty> starParty;
    engine::Ref<engine::Animator> editButton;
    engine::Ref<engine::Animator> cellAnim;

    void Show(int fromScore, int toScore);
    void Count(std::function<void()> doneAction);
    void Stop();
    void Hide();
    void ResetCells();

    int steps() const { return steps_; }
    int fromRank() const { return fromRank_; }
    int toRank() const { return toRank_; }
    bool counting() const { return IsSequenceRunning("Count_CR"); }
    const std::vector<engine::Ref<LeaderboardCell>>& cells() const { return list_; }
    // How long the climb from `steps` places and a score gain takes.
    static float ClimbSeconds(int steps, int scoreGain);

    void LateUpdate() override;

private:
    engine::Sequence Count_CR();
    void ShowUnavailable();
    void SetScroll(float y);

    std::vector<engine::Ref<LeaderboardCell>> list_;
    std::function<void()> doneAction_;
    int steps_ = 0;
    int scrollRows_ = 0;  // slots between the old and the new position in the list
    int fromScore_ = 0, toScore_ = 0;
    int fromRank_ = 0, toRank_ = 0;
};

}  // namespace game
