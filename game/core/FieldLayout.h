#pragma once
#include <array>

#include "engine/core/Math.h"

namespace game {

// Where the play field's parts stand in the world (x right, y up, z away from the viewer).
// The heap is one ball thick, in the plane z = -1 where the shooter aims.
namespace Field {
constexpr float kBallRadius = 0.5f;
constexpr float kPlaneZ = -1.0f;  // heap and shots

// The slot that holds the heap.
constexpr float kSlotHalfWidth = 7.6f;  // inner faces of the side walls at x = +-7.6
constexpr float kBackWallZ = -0.44f;    // inner face of the back wall
constexpr float kGlassZ = -1.56f;       // inner face of the front glass (shots pass through it)
constexpr float kFloorTopY = 8.5f;      // the heap rests on it
constexpr float kCeilingY = 30.0f;      // inner face of the ceiling: ends shots over the heap

// The frame's top beam over the slot (the ceiling block): its eight corners bound it on screen.
inline std::array<engine::Vector3, 8> TopBeamCorners() {
    std::array<engine::Vector3, 8> corners;
    for (int i = 0; i < 8; ++i)
        corners[std::size_t(i)] = {(i & 1) ? kSlotHalfWidth + 1.0f : -kSlotHalfWidth - 1.0f,
                                   (i & 2) ? kCeilingY + 1.0f : kCeilingY,
                                   (i & 4) ? kBackWallZ + 0.5f : kGlassZ - 0.5f};
    return corners;
}

// The spawner: rows grow upward from here, columns centred on x = 0.
constexpr float kFirstRowY = kFloorTopY + kBallRadius + 0.02f;
inline engine::Vector3 SpawnerOrigin() {
    return {0.0f, kFirstRowY, kPlaneZ};
}
constexpr float kHorizontalSpacing = 1.0f;
constexpr float kVerticalSpacing = 0.87f;  // close-packed rows
constexpr float kRowOffset = 0.5f;

// The most columns a layout may have: the spawner centres column `columns / 2` on x = 0 and
// shifts every second row right by kRowOffset, and every ball must stand between the walls.
constexpr int MaxColumnsInSlot() {
    int columns = 1;
    for (;;) {
        const int next = columns + 1;
        const float left = -kHorizontalSpacing * float(next / 2) - kBallRadius;
        const float right =
            kHorizontalSpacing * float(next - 1 - next / 2) + kRowOffset + kBallRadius;
        if (left < -kSlotHalfWidth || right > kSlotHalfWidth) return columns;
        columns = next;
    }
}
// The most rows a layout may have: the top row's balls stay under the ceiling.
constexpr int MaxRowsInSlot() {
    int rows = 1;
    while (kFirstRowY + kVerticalSpacing * float(rows) + kBallRadius <= kCeilingY)
        ++rows;
    return rows;
}
constexpr int kMaxLayoutColumns = MaxColumnsInSlot();
constexpr int kMaxLayoutRows = MaxRowsInSlot();

// The shooter sits below the heap, under the height (8) where shots turn back.
inline engine::Vector3 ShooterPosition() {
    return {0.0f, 6.5f, kPlaneZ};
}

// Below the shooter stand the funnel, the pipes and the boxes: see game/scenes/FunnelScene.h.
}  // namespace Field

}  // namespace game
