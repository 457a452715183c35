/*
 * Keeps one row at a fixed slot plus a movable offset, and writes the sum to its rect. Init picks
 * the slot and decides whether the row starts above the player or already passed. After that the
 * board calls Follow, which notices the crossing once, raises the rank number and starts Slide_CR.
 * The slide changes only the offset until it ends; Place puts it on screen.
 */
#include "game/leaderboard/LeaderboardCell.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Paths.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/geometry/ZavLerp.h"
#include "game/leaderboard/LeaderBoardScript.h"
#include "game/leaderboard/MyExtensions.h"

namespace game {

std::shared_ptr<engine::Sprite> FlagSprite(const std::string& country) {
    // The cast to unsigned char matters: isalpha is undefined for negative values, which bytes of
    // accented letters can be.
    const bool plainWord = !country.empty() && country.size() <= 40 &&
                           std::all_of(country.begin(), country.end(),
                                       [](unsigned char c) { return std::isalpha(c) != 0; });
    if (!plainWord) return nullptr;
    static std::map<std::string, std::shared_ptr<engine::Sprite>> loaded;
    auto it = loaded.find(country);
    if (it != loaded.end()) return it->second;
    std::shared_ptr<engine::Sprite> sprite;
    if (auto texture =
            engine::Texture::LoadFromFile(engine::Paths::Content("Flags/" + country + ".png")))
        sprite = engine::Sprite::Create(texture);
    // A failed load is stored as null too, so a missing file is tried only once per country.
    loaded.emplace(country, sprite);
    return sprite;
}

float LeaderboardCell::rowSpacing() const {
    const LeaderBoardScript* board = leaderBoard_.Get();
    return board ? board->rowSpacing : LeaderBoardScript::kDefaultRowSpacing;
}

void LeaderboardCell::RemapReferences(const engine::ObjectRemap& remap) {
    remap.Remap(rankLabel);
    remap.Remap(nameLabel);
    remap.Remap(scoreLabel);
    remap.Remap(flag);
}

void LeaderboardCell::Start() {
    rectTRN_ = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
}

void LeaderboardCell::SetRanking(int value) {
    ranking_ = value;
    if (engine::Text* label = rankLabel.Get()) label->SetText(MyExtensions::ToRank(value));
}

// The board reference must be set first, as rowSpacing reads it. A row that starts passed sits one
// slot lower and shows one place more than its record, which leaves slot 3 free for the player: at
// index 3, spacing 28 and place 120 it stands at 84 - 28 = 56 and shows 121. At index 5 it stands
// at 140 and shows its own place.
void LeaderboardCell::Init(int index, const Player& player, LeaderBoardScript* board) {
    leaderBoard_ = engine::Ref<LeaderBoardScript>(board);
    rectTRN_ = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
    if (board && board->parent) transform()->SetParent(board->parent.Get(), false);
    transform()->SetLocalScale(engine::Vector3(1));
    SetRanking(player.place);
    // The player's old position and the two rows below it start already passed.
    over_ = index > 3;
    if (over_) {
        offset_ = {0, 0};
    } else {
        offset_ = {0, -rowSpacing()};
        SetRanking(ranking_ + 1);
    }
    pos_ = {0, rowSpacing() * float(index)};
    if (engine::RectTransform* rect = rectTRN_.Get()) {
        // Anchoring x from 0 to 1 with no extra width stretches the row across its parent; the
        // vertical values stay as they were.
        rect->SetAnchorMin({0, rect->anchorMin().y});
        rect->SetAnchorMax({1, rect->anchorMax().y});
        rect->SetSizeDelta({0, rect->sizeDelta().y});
    }
    Place();
    if (engine::Text* label = nameLabel.Get()) {
        label->richText = false;  // a name is shown as typed, markup and all
        label->SetText(player.username);
    }
    if (engine::Text* label = scoreLabel.Get()) label->SetText(MyExtensions::ToScore(player.score));
    if (engine::Image* picture = flag.Get()) {
        picture->sprite = FlagSprite(player.country);
        picture->gameObject()->SetActive(picture->sprite != nullptr);
    }
}

void LeaderboardCell::Place() {
    if (engine::RectTransform* rect = rectTRN_.Get()) {
        rect->SetAnchoredPosition(pos_ + offset_);
        // The anchored position has no depth, so z is set to 0 separately.
        engine::Vector3 local = rect->transform()->localPosition();
        rect->transform()->SetLocalPosition({local.x, local.y, 0});
    }
}

// A row is passed once it is less than half a slot above the player's row. At slot 9 (252) with
// the player at 84 and spacing 28, that happens when parentY drops below -154, or 5.5 rows of
// scroll. Clearing over_ makes this happen once; scrolling back up does not undo it.
void LeaderboardCell::Follow(float parentY, float playerRowY) {
    if (over_ && pos_.y + offset_.y + parentY < playerRowY + rowSpacing() / 2) {
        over_ = false;
        SetRanking(ranking_ + 1);
        StartSequence("Slide_CR", Slide_CR({0, -rowSpacing()}));
    }
    Place();
}

engine::Sequence LeaderboardCell::Slide_CR(engine::Vector2 to) {
    const engine::Vector2 from = offset_;
    float elapsed = 0;
    while (elapsed < kSlideSeconds) {
        co_await engine::EndOfFrame();
        // Capping the time makes the last eased step land on the full duration.
        elapsed = std::min(kSlideSeconds, elapsed + engine::Time::unscaledDeltaTime());
        offset_ = {ZavLerp::EaseInOutCubic(from.x, to.x, elapsed, kSlideSeconds),
                   ZavLerp::EaseInOutCubic(from.y, to.y, elapsed, kSlideSeconds)};
    }
    offset_ = to;
    Place();
}

}  // namespace game
