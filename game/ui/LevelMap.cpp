/*
 * Draws the scrolling path of levels with pools of stops, dots and area markers that are reused as
 * the path moves. Drags, the wheel and keys change `scroll_`, the path height at the middle of the
 * view, or `velocity_`, its coasting speed; SetScroll() keeps the height in range. Layout() then
 * works out what to show and refills the pools, and Update() runs it each frame. Clicks and the
 * Return key go through Choose(), which refuses locked levels.
 */
#include "game/ui/LevelMap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/core/ZavGameManager.h"
#include "game/core/ZavPlayerData.h"
#include "game/flow/LevelManager.h"
#include "game/popups/NewAreaAnnouncer.h"
#include "game/popups/PopupCanvas.h"
#include "game/ui/SettingsScreen.h"

namespace game {
namespace {

constexpr int kLevelsPerArea = NewAreaAnnouncer::kLevelsPerArea;
// The extra room where one area ends and the next begins, for its marker.
constexpr float kAreaGap = 170;
constexpr float kMarkerHalfHeight = 42;

const LevelData* LevelAsset(int level) {
    LevelManager* levels = LevelManager::Instance.Get();
    if (!levels || levels->levelDatas.empty() || level < 1) return nullptr;
    const int count = int(levels->levelDatas.size());
    // Levels past the end of the set wrap round: with 30 assets, level 31 gives index 30 % 30 = 0,
    // the first one.
    return &levels->levelDatas[std::size_t((level - 1) % count)];
}

void ShowIf(engine::GameObject* object, bool value) {
    // Layout() comes through here every frame, so SetActive() is called only on a real change.
    if (object && object->activeSelf() != value) object->SetActive(value);
}

}  // namespace

int LevelMap::TopLevel() const {
    LevelManager* levels = LevelManager::Instance.Get();
    const int count = levels ? int(levels->levelDatas.size()) : 0;
    // The set plays again from its start after its last level: the path goes on with it.
    return std::max(count, ZavPlayerData::level());
}

MapLevelState LevelMap::StateOf(int level) {
    // The current level is tested first, so it counts as Current even if it has been won.
    if (level == ZavPlayerData::level()) return MapLevelState::Current;
    return ZavPlayerData::IsWon(level) ? MapLevelState::Won : MapLevelState::Locked;
}

bool LevelMap::IsBlitz(int level) {
    const LevelData* asset = LevelAsset(level);
    return asset && asset->isBlitz();
}

engine::Vector2 LevelMap::StopPosition(int level) {
    const int index = level - 1;
    const int area = index / kLevelsPerArea;
    // Level 1 lies at (0, 0). Each later level is one kSpacing higher, plus 170 for each area
    // completed below it, and swings sideways on a sine that repeats about every 8.4 levels.
    return {kWiggle * std::sin(float(index) * 0.75f), float(index) * kSpacing + area * kAreaGap};
}

float LevelMap::MarkerY(int area) {
    // Area 0's marker sits under level 1; every other one between two areas' levels.
    if (area <= 0) return -0.5f * (kSpacing + kAreaGap);
    // The last level of an area and the first of the next are kSpacing + 170 apart, so half of
    // that puts the marker midway.
    return StopPosition(area * kLevelsPerArea).y + 0.5f * (kSpacing + kAreaGap);
}

float LevelMap::ViewHeight() const {
    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    return rect ? std::max(1.0f, rect->height()) : 1.0f;
}

float LevelMap::PixelsPerUnit() const {
    auto* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    // The lower bound keeps OnDrag(), which divides by this, from dividing by zero.
    return canvas ? std::max(0.01f, canvas->scaleFactor()) : 1.0f;
}

void LevelMap::SetScroll(float value) {
    const float half = ViewHeight() * 0.5f;
    const float low = MarkerY(0) - kSpacing * 0.5f + half;
    // The view may go half a step below area 0's marker and one step above the top level. On a
    // path shorter than the view the upper limit would fall under the lower one, which std::clamp
    // does not allow, so it is raised to match.
    const float high = std::max(low, StopPosition(TopLevel()).y + kSpacing - half);
    scroll_ = std::clamp(value, low, high);
    // A changed value means an end was hit, so the coasting stops there.
    if (scroll_ != value) velocity_ = 0;
}

void LevelMap::CenterOn(int level) {
    SetScroll(StopPosition(std::clamp(level, 1, TopLevel())).y);
    velocity_ = 0;
    Layout();
}

void LevelMap::Refresh() {
    dragging_ = false;
    for (LevelMapMarker& marker : markers_)
        marker.area = -1;  // the names again, in the language now chosen
    if (engine::Text* total = starTotalLabel.Get())
        total->SetText(std::to_string(ZavPlayerData::totalStars()));
    ShowIf(blitzNotice.Get(), IsBlitz(ZavPlayerData::level()));
    CenterOn(ZavPlayerData::level());
}

bool LevelMap::Choose(int level) {
    // Level 0 marks a pooled stop that is not in use.
    if (dragging_ || level < 1) return false;
    if (StateOf(level) == MapLevelState::Locked) {
        engine::Debug::Log("Level " + std::to_string(level) + " is locked");
        return false;
    }
    ZavGameManager* game = ZavGameManager::Instance.Get();
    return game && game->PlayLevel(level);
}

void LevelMap::OnBeginDrag(engine::PointerEventData& /*event*/) {
    dragging_ = true;
    velocity_ = 0;
}

void LevelMap::OnDrag(engine::PointerEventData& event) {
    // The finger carries the path with it: up shows the levels below.
    const float moved = event.delta.y / PixelsPerUnit();
    const float before = scroll_;
    SetScroll(scroll_ - moved);
    // The floor of 1/240 s guards the division when a frame reports no time.
    const float dt = std::max(engine::Time::unscaledDeltaTime(), 1.0f / 240.0f);
    // The speed comes from the distance really scrolled, so pulling past an end builds none up.
    // The blend smooths uneven frames: from rest, 10 units in 0.02 s give 0.6 * 500 = 300, and a
    // second such frame gives 300 + 0.4 * 300 = 420.
    velocity_ = 0.6f * ((scroll_ - before) / dt) + 0.4f * velocity_;
    Layout();
}

void LevelMap::OnEndDrag(engine::PointerEventData& /*event*/) {
    // The click of the release comes before this: it was ignored while dragging.
    dragging_ = false;
}

void LevelMap::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    SettingsScreen* settings = SettingsScreen::Instance();
    // The keys belong to what is over the map: the settings, a card, or a name being typed (its
    // Return ends the name, it does not start a level).
    engine::Input* input = engine::Engine::Find<engine::Input>();
    // Being covered stops only new wheel and key input; a path already coasting runs on.
    const bool covered = (settings && settings->active) || PopupCanvas::TopPopup() ||
                         (input && input->textInputActive());
    if (!covered) {
        const float wheel = engine::Input::wheelDelta();
        // A push that coasts one level per key press (momentum covers velocity / friction).
        float push = wheel * kWheelStep;
        if (engine::Input::GetKeyDown(engine::Key::Up)) push += 1;
        if (engine::Input::GetKeyDown(engine::Key::Down)) push -= 1;
        if (push != 0) velocity_ += push * kSpacing * kFriction;
        if (engine::Input::GetKeyDown(engine::Key::Home)) CenterOn(ZavPlayerData::level());
        if (engine::Input::GetKeyDown(engine::Key::Return)) Choose(ZavPlayerData::level());
    }
    if (!dragging_ && std::fabs(velocity_) > 1.0f && dt > 0) {
        SetScroll(scroll_ + velocity_ * dt);
        // The exponential makes the speed fall equally fast at any frame rate: two half-length
        // frames shrink it as much as one whole frame.
        velocity_ *= std::exp(-kFriction * dt);
    } else if (!dragging_) {
        velocity_ = 0;
    }
    Layout();
}

// A pooled stop may have shown another level before, so its parts are set for both cases, shown
// and hidden, rather than only switched on.
void LevelMap::ShowStop(LevelMapStop& stop, int level, float fade) {
    stop.level = level;
    if (engine::RectTransform* root = stop.root.Get()) {
        ShowIf(root->gameObject(), true);
        root->SetAnchoredPosition(StopPosition(level));
    }
    if (engine::CanvasGroup* group = stop.group.Get()) group->alpha = fade;
    const MapLevelState state = StateOf(level);
    if (engine::Image* disc = stop.disc.Get())
        disc->color = state == MapLevelState::Won       ? wonColor
                      : state == MapLevelState::Current ? currentColor
                                                        : lockedColor;
    if (engine::Text* number = stop.number.Get()) {
        number->SetText(std::to_string(level));
        ShowIf(number->gameObject(), state != MapLevelState::Locked);
    }
    const int earned = ZavPlayerData::stars(level);
    for (std::size_t i = 0; i < stop.stars.size(); ++i)
        if (engine::Image* star = stop.stars[i].Get()) {
            ShowIf(star->gameObject(), state == MapLevelState::Won);
            star->color = int(i) < earned ? starEarnedColor : starDimColor;
        }
    ShowIf(stop.lock.Get(), state == MapLevelState::Locked);
    ShowIf(stop.ring.Get(), state == MapLevelState::Current);
    ShowIf(stop.blitz.Get(), IsBlitz(level));
}

void LevelMap::LayoutTrail(const std::vector<int>& shown,
                           const std::function<float(float)>& fadeAt) {
    engine::RectTransform* moving = trail.Get() ? trail.Get() : content.Get();
    if (!makeDot || !moving) return;
    constexpr int kDotsPerStep = 3;
    std::size_t used = 0;
    const int top = TopLevel();
    // The steps into and out of the shown stops: from the one below the first to the last.
    const int from = shown.empty() ? 0 : std::max(1, shown.front() - 1);
    // With stops 4 to 8 shown, the steps run from 3-4 to 8-9, or end at the top level, which has
    // no step above it. With nothing shown the range 0 to -1 skips the loop.
    const int to = shown.empty() ? -1 : std::min(top - 1, shown.back());
    for (int level = from; level <= to; ++level) {
        const engine::Vector2 a = StopPosition(level), b = StopPosition(level + 1);
        // With the player on level 5, the step 4-5 has the reached colour and 5-6 the locked one.
        const bool reached = level + 1 <= ZavPlayerData::level();
        for (int k = 1; k <= kDotsPerStep; ++k) {
            const float t = float(k) / float(kDotsPerStep + 1);
            const engine::Vector2 at = a + (b - a) * t;
            const float fade = fadeAt(at.y);
            // The step into a new area passes under its marker: no dots across the banner.
            const bool underMarker =
                level % kLevelsPerArea == 0 &&
                std::fabs(at.y - MarkerY(level / kLevelsPerArea)) < kMarkerHalfHeight + 16;
            if (fade <= 0 || underMarker) continue;
            if (used == dots_.size()) dots_.emplace_back(makeDot(moving->gameObject()));
            engine::Image* dot = dots_[used++].Get();
            if (!dot) continue;
            ShowIf(dot->gameObject(), true);
            dot->rectTransform()->SetAnchoredPosition(at);
            engine::Color colour = reached ? trailColor : lockedTrailColor;
            colour.a *= fade;
            dot->color = colour;
        }
    }
    for (std::size_t i = used; i < dots_.size(); ++i)
        if (engine::Image* dot = dots_[i].Get()) ShowIf(dot->gameObject(), false);
}

void LevelMap::Layout() {
    engine::RectTransform* moving = content.Get();
    if (!moving || !makeStop) return;
    moving->SetAnchoredPosition({0, -scroll_});
    const float half = ViewHeight() * 0.5f;
    // The stop's own half height: it is gone before its middle reaches the edge.
    constexpr float kStopHalf = 60;
    auto fadeAt = [&](float y) {
        // With half = 500, a stop 440 or more from the middle has fade 0; nearer ones gain opacity
        // over kFadeBand until they are solid.
        return std::clamp((half - kStopHalf - std::fabs(y - scroll_)) / kFadeBand, 0.0f, 1.0f);
    };

    std::vector<int> shown;
    const int top = TopLevel();
    const int first = std::max(1, int(std::floor((scroll_ - half) / kSpacing)) - 1);
    for (int level = first; level <= top; ++level) {
        const float y = StopPosition(level).y;
        // Heights rise with the level number, so nothing further up can be in view.
        if (y > scroll_ + half) break;
        if (fadeAt(y) > 0) shown.push_back(level);
    }
    while (stops_.size() < shown.size()) {
        LevelMapStop stop = makeStop(moving->gameObject());
        const std::size_t index = stops_.size();
        if (engine::RectTransform* root = stop.root.Get())
            if (auto* button = root->gameObject()->GetComponent<engine::Button>()) {
                // The handler is added once per pooled stop and looks the level up by index at
                // click time: the stop shows different levels as the path scrolls, and a pointer
                // into `stops_` would break when the vector grows.
                engine::Ref<LevelMap> self(this);
                button->onClick.Subscribe([self, index] {
                    LevelMap* map = self.Get();
                    if (map && index < map->stops_.size()) map->Choose(map->stops_[index].level);
                });
            }
        stops_.push_back(std::move(stop));
    }
    for (std::size_t i = 0; i < stops_.size(); ++i) {
        if (i < shown.size()) {
            ShowStop(stops_[i], shown[i], fadeAt(StopPosition(shown[i]).y));
        } else {
            stops_[i].level = 0;
            if (engine::RectTransform* root = stops_[i].root.Get())
                ShowIf(root->gameObject(), false);
        }
    }

    LayoutTrail(shown, fadeAt);
    if (!makeMarker) return;
    std::vector<int> areas;
    // Areas count only up to the top level's own: if that is the last level of an area, the next
    // area gets no marker yet.
    const int lastArea = (top - 1) / kLevelsPerArea;
    for (int area = 0; area <= lastArea; ++area) {
        const float y = MarkerY(area);
        if (std::fabs(y - scroll_) < half) areas.push_back(area);
    }
    while (markers_.size() < areas.size())
        markers_.push_back(makeMarker(moving->gameObject()));
    for (std::size_t i = 0; i < markers_.size(); ++i) {
        LevelMapMarker& marker = markers_[i];
        engine::RectTransform* root = marker.root.Get();
        if (!root) continue;
        if (i >= areas.size()) {
            ShowIf(root->gameObject(), false);
            marker.area = -1;
            continue;
        }
        ShowIf(root->gameObject(), true);
        root->SetAnchoredPosition({0, MarkerY(areas[i])});
        if (engine::CanvasGroup* group = marker.group.Get())
            group->alpha = std::clamp(
                (half - 40 - std::fabs(MarkerY(areas[i]) - scroll_)) / kFadeBand, 0.0f, 1.0f);
        // Names are looked up only when a marker takes on another area; after a language change
        // Refresh() has to reset them.
        if (marker.area != areas[i]) {
            marker.area = areas[i];
            if (engine::Text* name = marker.name.Get())
                name->SetText(NewAreaAnnouncer::AreaName(areas[i]));
        }
    }
}

}  // namespace game
