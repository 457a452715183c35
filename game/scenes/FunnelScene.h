#pragma once
#include <array>
#include <cmath>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace game {

class FunnelCollectorController;
class OneShotSoundEffect;
class SoundLibrary;

// Where the funnel and the boxes stand, below the shooter (x right, y up, z away from the
// viewer). Cleared balls fall out of the heap slot at z about -1 and drift toward the viewer
// to about z -5 by the time they reach the mouth.
// The box labels' text and the plate behind it (their contrast is about 14:1).
inline constexpr engine::Color kBoxLabelTextColor{1, 1, 1, 1};
inline constexpr engine::Color kBoxLabelPlateColor{0.09f, 0.1f, 0.19f, 0.92f};

namespace FunnelLayout {
// The rim: the funnel's top edge, a rectangle under the shooter. It stays clear of the heap
// slot: its sides end inside the slot's side walls and its back in front of the slot's back
// wall, so the walls that reach down into the funnel leave no pocket a ball could lie in.
constexpr float kRimY = 6.0f;
constexpr float kRimHalfWidth = 8.6f;
constexpr float kRimFrontZ = -8.2f;
constexpr float kRimBackZ = -0.55f;
// Thin upright collars on the rim's front and sides catch balls splashing off the crowd in the
// funnel; the back needs none (the heap slot's back wall stands there, and the shooter).
constexpr float kCollarTopY = 7.5f;
// The mouth, where the entry detector lies across the funnel.
constexpr float kMouthY = 5.0f;
// The neck, where a short chute holds the funnel trigger.
constexpr float kNeckY = -0.5f;
constexpr float kNeckHalfWidth = 2.0f;
constexpr float kNeckFrontZ = -4.0f;
constexpr float kNeckBackZ = -2.0f;
constexpr float kChuteBottomY = -2.5f;
// The boxes: open-topped, side by side in x, sharing the funnel's width: a box of the
// three-pipe system holds about 250 balls, the two-pipe system's boxes and the single box more
// than a whole heap. A box filled past its rim spills into the catch tray below, where balls stay.
constexpr float kBoxesSpan = 16.2f;
constexpr float kBoxWall = 0.4f;  // between neighbouring boxes; walls stand outward from it
constexpr float kBoxInnerDepth = 4.4f;
constexpr float kBoxInnerHeight = 4.8f;  // its rim stands above the end pipe's mouth
constexpr float kBoxFloorY = -10.0f;
constexpr float kBoxCentreZ = -3.0f;
constexpr float kBoxTopY = kBoxFloorY + kBoxInnerHeight;
// The end pipe above each box, with the output point in its upper part.
constexpr float kEndPipeTopY = -4.3f;
constexpr float kEndPipeLength = 1.5f;
constexpr float kEndPipeRadius = 0.6f;
constexpr float kOutputDepth = 0.45f;  // below the end pipe's top

// The x of box `index` in a system of `count` boxes.
inline float BoxSpacing(int count) {
    return kBoxesSpan / float(count > 0 ? count : 1);
}
inline float BoxInnerWidth(int count) {
    return BoxSpacing(count) - kBoxWall;
}
inline float BoxCentreX(int index, int count) {
    return (float(index) - float(count - 1) * 0.5f) * BoxSpacing(count);
}
// Whether a point lies inside box `index` of a system of `count` boxes.
inline bool InsideBox(const engine::Vector3& p, int index, int count) {
    float x = BoxCentreX(index, count);
    return std::abs(p.x - x) < BoxInnerWidth(count) * 0.5f &&
           std::abs(p.z - kBoxCentreZ) < kBoxInnerDepth * 0.5f && p.y > kBoxFloorY - 0.05f &&
           p.y < kBoxTopY;
}
// The funnel's cross-section at height y (for y between the neck and the rim).
inline float SlopeAt(float y, float atNeck, float atRim) {
    return atNeck + (atRim - atNeck) * (y - kNeckY) / (kRimY - kNeckY);
}
inline float HalfWidthAt(float y) {
    return SlopeAt(y, kNeckHalfWidth, kRimHalfWidth);
}
inline float FrontZAt(float y) {
    return SlopeAt(y, kNeckFrontZ, kRimFrontZ);
}
inline float BackZAt(float y) {
    return SlopeAt(y, kNeckBackZ, kRimBackZ);
}
// Whether a point lies in the funnel (rim down to the chute's floor).
inline bool InsideFunnel(const engine::Vector3& p) {
    return p.y > kChuteBottomY - 0.05f && p.y < kCollarTopY && std::abs(p.x) < HalfWidthAt(kRimY) &&
           p.z > FrontZAt(kRimY) && p.z < BackZAt(kRimY);
}
}  // namespace FunnelLayout

struct FunnelSceneOptions {
    std::shared_ptr<OneShotSoundEffect> pipeCollectSfx;  // every box plays it on each release
    // Count labels on a screen canvas of their own, following the boxes on screen.
    bool countLabels = true;
};

// Builds, below the play field, the funnel (walls, the entry detector at the mouth, the funnel
// trigger in the chute at its narrow end) and the three pipe systems with one, two and three
// boxes (pipes, end pipes with their "Bounce" blend shape, output points, boxes with icon and
// count label). Every pipe system starts switched off: the funnel's level set-up switches on
// the one it needs. Returns the funnel controller, for the level builder.
FunnelCollectorController* BuildFunnelAndPipes(engine::Scene& scene,
                                               const FunnelSceneOptions& options);
// The same, with the pipe sound from the game's sound library.
FunnelCollectorController* BuildFunnelAndPipes(engine::Scene& scene, SoundLibrary& sounds);

}  // namespace game
