/*
 * Places the two side walls against the outermost balls each time the spawner reports a new heap.
 * It listens only while enabled, and Fit works from the spawner's column count, spacing and row
 * offset.
 */
#include "game/balls/SlotFitter.h"

#include "game/balls/BallSpawner.h"

namespace game {

void SlotFitter::OnEnable() {
    Listen(BallSpawner::OnBallsSpawned, &SlotFitter::Fit);
}

void SlotFitter::OnDisable() {
    StopListening();
}

void SlotFitter::Fit() {
    BallSpawner* source = spawner.Get();
    engine::Transform* left = leftWall.Get();
    engine::Transform* right = rightWall.Get();
    if (!source || !left || !right || source->columns <= 0) return;
    // Even rows run from column -h, odd rows are shifted by the row offset.
    int h = source->columns / 2;
    float radius = 0.5f;
    float minX = -source->horizontalSpacing * h - radius;
    float maxX = source->horizontalSpacing * (source->columns - 1 - h) + radius;
    // More positions than columns means a second, shifted row. With 15 columns, spacing 1 and
    // offset 0.5, the edges go from -7.5 and 7.5 to -7.5 and 8.0. The min and max also cover a
    // negative offset.
    if (source->spawnPositions.size() > static_cast<std::size_t>(source->columns)) {
        minX = std::min(minX, minX + source->offset);
        maxX = std::max(maxX, maxX + source->offset);
    }
    engine::Vector3 origin = source->transform()->position();
    engine::Vector3 l = left->position();
    engine::Vector3 r = right->position();
    left->SetPosition({origin.x + minX - slack - wallHalfThickness, l.y, l.z});
    right->SetPosition({origin.x + maxX + slack + wallHalfThickness, r.y, r.z});
}

}  // namespace game
