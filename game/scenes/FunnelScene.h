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
namespace FunnelLayout {
// The mouth: a rectangle at the rim height.
constexpr float kRimY = 5.0f;
constexpr float kMouthHalfWidth = 8.5f;
constexpr float kMouthFrontZ = -7.5f;
constexpr float kMouthBackZ = 1.0f;
// The neck, where a short chute holds the funnel trigger.
constexpr float kNeckY = -0.5f;
constexpr float kNeckHalfWidth = 2.0f;
constexpr float kNeckFrontZ = -4.0f;
constexpr float kNeckBackZ = -2.0f;
constexpr float kChuteBottomY = -2.5f;
// The boxes: open-topped, side by side in x, each about 170 balls deep.
constexpr float kBoxInnerWidth = 5.0f;
constexpr float kBoxInnerDepth = 3.2f;
constexpr float kBoxInnerHeight = 4.0f;
constexpr float kBoxFloorY = -10.0f;
constexpr float kBoxCentreZ = -3.0f;
constexpr float kBoxSpacing = 5.4f;
constexpr float kBoxTopY = kBoxFloorY + kBoxInnerHeight;
// The end pipe above each box, with the output point in its upper part.
constexpr float kEndPipeTopY = -4.3f;
constexpr float kEndPipeLength = 1.5f;
constexpr float kEndPipeRadius = 0.6f;
constexpr float kOutputDepth = 0.45f;  // below the end pipe's top

// The x of box `index` in a system of `count` boxes.
inline float BoxCentreX(int index, int count) {
    return (float(index) - float(count - 1) * 0.5f) * kBoxSpacing;
}
// Whether a point lies inside box `index` of a system of `count` boxes.
inline bool InsideBox(const engine::Vector3& p, int index, int count) {
    float x = BoxCentreX(index, count);
    return std::abs(p.x - x) < kBoxInnerWidth * 0.5f &&
           std::abs(p.z - kBoxCentreZ) < kBoxInnerDepth * 0.5f && p.y > kBoxFloorY - 0.05f &&
           p.y < kBoxTopY;
}
// Whether a point lies in the funnel (mouth down to the chute's floor).
inline bool InsideFunnel(const engine::Vector3& p) {
    return p.y > kChuteBottomY - 0.05f && p.y < kRimY + 0.5f && std::abs(p.x) < kMouthHalfWidth &&
           p.z > kMouthFrontZ && p.z < kMouthBackZ;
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
