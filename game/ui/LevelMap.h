#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

// The pieces of one stop on the map, made by the map's builder. The map lends a stop to
// whichever level is in view, so a long path needs only a handful of them.
struct LevelMapStop {
    engine::Ref<engine::RectTransform> root;
    engine::Ref<engine::CanvasGroup> group;  // fades the stop near the edges of the view
    engine::Ref<engine::Image> disc;
    engine::Ref<engine::Text> number;
    std::array<engine::Ref<engine::Image>, 3> stars;
    engine::Ref<engine::GameObject> lock;   // shown on a locked level
    engine::Ref<engine::GameObject> blitz;  // the badge of a Blitz level
    engine::Ref<engine::GameObject> ring;   // the player's current level
    int level = 0;                          // the level it shows now (0: none)
};

// A marker where a new area starts: its name from the text table.
struct LevelMapMarker {
    engine::Ref<engine::RectTransform> root;
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::Text> name;
    int area = -1;
};

// What a level is on the map.
enum class MapLevelState { Locked, Current, Won };

// The start screen's path of levels: level 1 at the bottom, the player's level in view, the
// won ones below it with their stars, the locked ones above. Drag (with momentum), the wheel
// and the arrow keys scroll it; tapping the current or a won level plays it.
class LevelMap : public engine::ComponentOf<LevelMap>, public engine::DragHandler {
public:
    engine::Ref<engine::RectTransform> content;  // moves with the scroll; stops sit on it
    engine::Ref<engine::RectTransform> trail;    // under `content`, below the stops
    engine::Ref<engine::Text> starTotalLabel;
    engine::Ref<engine::GameObject> blitzNotice;  // shown while the current level is Blitz
    std::function<LevelMapStop(engine::GameObject* parent)> makeStop;
    std::function<LevelMapMarker(engine::GameObject* parent)> makeMarker;
    // A dot of the trail between two stops.
    std::function<engine::Image*(engine::GameObject* parent)> makeDot;
    engine::Color wonColor, currentColor, lockedColor, starEarnedColor, starDimColor;
    engine::Color trailColor, lockedTrailColor;

    static constexpr float kSpacing = 230;     // canvas units between two levels on the path
    static constexpr float kWiggle = 230;      // how far the path swings left and right
    static constexpr float kFadeBand = 120;    // stops fade out over this much at the edges
    static constexpr float kFriction = 4.0f;   // momentum lost per second (exponential)
    static constexpr float kWheelStep = 0.8f;  // levels scrolled per wheel notch

    void Update() override;
    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;

    // Puts the map up afresh (progress may have moved): the current level centred.
    void Refresh();
    // Scrolls so that `level` is in the middle of the view.
    void CenterOn(int level);
    // Plays `level` if it is the current or a won one; false for a locked one.
    bool Choose(int level);

    // The highest level number on the path.
    int TopLevel() const;
    static MapLevelState StateOf(int level);
    static bool IsBlitz(int level);
    // Where a level and an area marker sit on the path (content units, level 1 at y 0).
    static engine::Vector2 StopPosition(int level);
    static float MarkerY(int area);

    float scroll() const { return scroll_; }
    float velocity() const { return velocity_; }
    // True while a drag is on: a tap that ends a drag plays nothing.
    bool dragging() const { return dragging_; }
    const std::vector<LevelMapStop>& stops() const { return stops_; }

private:
    void SetScroll(float value);
    float ViewHeight() const;
    float PixelsPerUnit() const;
    void Layout();
    void ShowStop(LevelMapStop& stop, int level, float fade);
    void LayoutTrail(const std::vector<int>& shown, const std::function<float(float)>& fadeAt);

    std::vector<LevelMapStop> stops_;
    std::vector<LevelMapMarker> markers_;
    std::vector<engine::Ref<engine::Image>> dots_;
    float scroll_ = 0;
    float velocity_ = 0;  // content units per second
    bool dragging_ = false;
    bool laidOut_ = false;
};

}  // namespace game
