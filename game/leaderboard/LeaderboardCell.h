#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/data/LeaderboardDB.h"

namespace engine {
class Image;
struct Sprite;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class LeaderBoardScript;

// One row of the board: rank, flag, name and score, sliding down a place when the player's
// row passes it.
class LeaderboardCell : public engine::ComponentOf<LeaderboardCell> {
public:
    static constexpr float kSlideSeconds = 0.35f;

    engine::Ref<engine::Text> rankLabel;
    engine::Ref<engine::Text> nameLabel;
    engine::Ref<engine::Text> scoreLabel;
    engine::Ref<engine::Image> flag;

    int ranking() const { return ranking_; }
    void SetRanking(int value);

    void Init(int index, const Player& player, LeaderBoardScript* board);
    // Called by the board each frame: passes the row once it is below the player's row.
    void Follow(float parentY, float playerRowY);

    bool over() const { return over_; }
    float rowSpacing() const;
    engine::Vector2 offset() const { return offset_; }

    void Start() override;
    // A row copied from the template points at its own labels and flag.
    void RemapReferences(const engine::ObjectRemap& remap) override;

private:
    engine::Sequence Slide_CR(engine::Vector2 to);
    void Place();

    engine::Ref<LeaderBoardScript> leaderBoard_;
    engine::Ref<engine::RectTransform> rectTRN_;
    engine::Vector2 pos_{0};
    engine::Vector2 offset_{0};
    bool over_ = false;
    int ranking_ = 0;
};

// The picture of a country's flag ("Flags/<country>.png"); null for a name that is not a plain
// word of letters (a name never becomes a path unchecked) or a flag that is not there.
std::shared_ptr<engine::Sprite> FlagSprite(const std::string& country);

}  // namespace game
