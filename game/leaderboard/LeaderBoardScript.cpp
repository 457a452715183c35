/*
 * Builds the rows around the player's old and new places, then plays the climb by moving the rows'
 * parent down past a player row that this code never moves. Show has to run before Count, because
 * it stores the scores, ranks and row distance that Count_CR eases between. LateUpdate works out
 * which rows have been passed from the parent's current height alone, so an eased scroll and a
 * sudden jump go through the same path. Stop jumps to the final state, while Hide destroys the
 * rows and ends the sequence.
 */
#include "game/leaderboard/LeaderBoardScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/ZavPlayerData.h"
#include "game/data/LeaderboardDB.h"
#include "game/effects/StarParty.h"
#include "game/geometry/ZavLerp.h"
#include "game/leaderboard/LeaderboardCell.h"
#include "game/leaderboard/MyExtensions.h"

namespace game {

namespace {
// In the default rounding mode ties go to the even number: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(float value) {
    return int(std::nearbyint(value));
}
}  // namespace

// The longer of two logarithmic times wins, capped at 9 seconds. For 10 places and 100 points, ln
// 11 is about 2.40 and 0.7 * (ln 101 - 1) about 2.53, so the climb takes 2.53 seconds. With no
// gain in either, the result is 0 and Count_CR skips its loop; negative inputs count as 0.
float LeaderBoardScript::ClimbSeconds(int steps, int scoreGain) {
    const float byPlaces = std::log(float(std::max(steps, 0)) + 1);
    const float byScore = 0.7f * (std::log(float(std::max(scoreGain, 0)) + 1) - 1);
    return std::min(9.0f, std::max(byPlaces, byScore));
}

void LeaderBoardScript::ResetCells() {
    for (auto& cell : list_)
        if (LeaderboardCell* c = cell.Get()) engine::Destroy(c->gameObject());
    list_.clear();
}

void LeaderBoardScript::ShowUnavailable() {
    if (engine::GameObject* message = noConnection.Get()) message->SetActive(true);
    if (LeaderboardCell* mine = myCell.Get()) mine->gameObject()->SetActive(false);
}

void LeaderBoardScript::SetScroll(float y) {
    if (engine::Transform* p = parent.Get()) p->SetLocalPosition({0, y, 0});
}

void LeaderBoardScript::Show(int fromScore, int toScore) {
    fromScore_ = fromScore;
    toScore_ = toScore;
    // Cleared before the early return below, so a Count on an unavailable board neither scrolls
    // nor shows the stars.
    steps_ = scrollRows_ = 0;
    if (engine::GameObject* c = container.Get()) c->SetActive(true);
    ResetCells();
    // The board is local: it never needs the network, so there is no reachability test here.
    if (engine::GameObject* message = noConnection.Get()) message->SetActive(false);
    LeaderboardCell* mine = myCell.Get();
    if (mine) mine->gameObject()->SetActive(true);
    LeaderboardData data = LeaderboardDB::GetLeaderboard(fromScore, toScore);
    LeaderboardCell* original = cellTemplate.Get();
    if (data.playerList.empty() || !original || !mine) {
        ShowUnavailable();
        return;
    }
    fromRank_ = data.fromPlace;
    toRank_ = data.toPlace;
    // Places get smaller as the player climbs, so going from 120 to 95 gives 25 steps.
    steps_ = fromRank_ - toRank_;
    // The list scrolls by the rows it holds between the two positions: a board cut to its
    // row limit holds fewer rows than the places gained.
    scrollRows_ = data.fromIndex - data.toIndex;
    mine->SetRanking(fromRank_);
    if (engine::Text* score = mine->scoreLabel.Get())
        score->SetText(MyExtensions::ToScore(fromScore));
    // An earlier climb leaves the parent lowered, and the slots given out below assume a scroll of
    // 0.
    SetScroll(0);
    // Row positions count up from the player's: the player's old position is the fourth, so the
    // rows from there on (however few the board has below the player) start already passed.
    const int rows = int(data.playerList.size());
    // Slots count upwards while the list runs downwards, hence the minus. With fromIndex 10 and
    // toIndex 4, row 10 gets slot 3 and row 4 gets slot 9; scrolling by 6 rows then brings row 4
    // down to slot 3.
    for (int i = 0; i < rows; ++i) {
        engine::GameObject* row = engine::Instantiate(*original->gameObject(), parent.Get());
        row->SetActive(true);
        auto* cell = row->GetComponent<LeaderboardCell>();
        cell->Init(data.fromIndex + 3 - i, data.playerList[std::size_t(i)], this);
        list_.emplace_back(cell);
    }
    // Sets the rows' fade now, without waiting for the next frame's pass.
    LateUpdate();
}

void LeaderBoardScript::LateUpdate() {
    LeaderboardCell* mine = myCell.Get();
    engine::Transform* p = parent.Get();
    if (!mine || !p) return;
    const float parentY = p->localPosition().y;
    const float playerY = mine->transform()->localPosition().y;
    const float fadeFrom = float(kVisibleRows) * rowSpacing;
    for (auto& ref : list_) {
        LeaderboardCell* cell = ref.Get();
        if (!cell) continue;
        cell->Follow(parentY, playerY);
        // A row's height is relative to the scrolling parent, so parentY is added before comparing
        // it with the player's row. With a spacing of 28, alpha is 1 up to a distance of 168, 0.5
        // at 182 and 0 from 196 on.
        const float distance = std::fabs(cell->transform()->localPosition().y + parentY - playerY);
        if (auto* group = cell->GetComponent<engine::CanvasGroup>())
            group->alpha = std::clamp(1 - (distance - fadeFrom) / rowSpacing, 0.0f, 1.0f);
    }
}

// The action is called only when the sequence reaches its end; Stop and Hide cut the climb short
// without calling it.
void LeaderBoardScript::Count(std::function<void()> doneAction) {
    doneAction_ = std::move(doneAction);
    StartSequence("Count_CR", Count_CR());
}

engine::Sequence LeaderBoardScript::Count_CR() {
    const float duration = ClimbSeconds(steps_, toScore_ - fromScore_);
    engine::Debug::Log("dur:" + std::to_string(duration));
    // Negative because the parent moves down: 6 rows at a spacing of 28 scroll to -168.
    const float scrollTo = -rowSpacing * float(scrollRows_);
    co_await engine::WaitForSeconds(0.05f);
    float elapsed = 0;
    LeaderboardCell* mine = myCell.Get();
    while (elapsed < duration) {
        SetScroll(ZavLerp::EaseInOutCubic(0, scrollTo, elapsed, duration));
        // Resolved again after each wait, since the cell may have been destroyed while the
        // sequence was suspended.
        if (mine = myCell.Get(); mine) {
            if (engine::Text* score = mine->scoreLabel.Get())
                score->SetText(MyExtensions::ToScore(RoundHalfEven(ZavLerp::EaseInOutCubic(
                    float(fromScore_), float(toScore_), elapsed, duration))));
            mine->SetRanking(RoundHalfEven(
                ZavLerp::EaseInOutCubic(float(fromRank_), float(toRank_), elapsed, duration)));
        }
        co_await engine::NextFrame();
        elapsed += engine::Time::unscaledDeltaTime();
    }
    // The loop's last pass ran with elapsed below duration, so the exact end values are set here.
    SetScroll(scrollTo);
    if (mine = myCell.Get(); mine) {
        if (engine::Text* score = mine->scoreLabel.Get())
            score->SetText(MyExtensions::ToScore(toScore_));
        mine->SetRanking(toRank_);
    }
    if (engine::Animator* bounce = cellAnim.Get()) bounce->Play("Bounce");
    // A score gain that wins no place leaves steps_ at 0 and shows no stars.
    if (steps_ != 0)
        if (StarParty* party = starParty.Get()) party->Show();
    co_await engine::WaitForSeconds(0.1f);
    if (ZavPlayerData::storedUsername().empty() && ZavPlayerData::score > 10)
        if (engine::Animator* button = editButton.Get()) button->Play("Alert");
    co_await engine::WaitForSeconds(1.0f);
    if (doneAction_) doneAction_();
}

// Does nothing unless a climb is running. Rows overtaken by the jump are passed in the next
// LateUpdate, which sees the new scroll height.
void LeaderBoardScript::Stop() {
    if (!IsSequenceRunning("Count_CR")) return;
    StopSequence("Count_CR");
    SetScroll(-rowSpacing * float(scrollRows_));
    if (LeaderboardCell* mine = myCell.Get()) {
        if (engine::Text* score = mine->scoreLabel.Get())
            score->SetText(MyExtensions::ToScore(toScore_));
        mine->SetRanking(toRank_);
    }
}

void LeaderBoardScript::Hide() {
    if (engine::Animator* button = editButton.Get();
        button && button->gameObject()->activeInHierarchy())
        button->Play("Idle");
    ResetCells();
    if (engine::GameObject* c = container.Get()) c->SetActive(false);
    StopSequence("Count_CR");
}

}  // namespace game
