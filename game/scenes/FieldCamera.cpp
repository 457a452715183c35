#include "game/scenes/FieldCamera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SafeArea.h"
#include "game/balls/Ball.h"
#include "game/balls/BallManager.h"
#include "game/balls/BallSpawner.h"
#include "game/core/FieldLayout.h"
#include "game/scenes/FunnelScene.h"
#include "game/widgets/SafeZone.h"

namespace game {

void FieldCamera::OnEnable() {
    Listen(BallSpawner::OnBallsSpawned, &FieldCamera::HeapSpawned);
}

void FieldCamera::HeapSpawned() {
    float top = minTopY;
    if (BallManager* balls = BallManager::Instance.Get())
        for (const auto& ref : *balls->ballsInLevel)
            if (Ball* ball = ref.Get())
                top = std::max(top, ball->transform()->position().y + aboveHeap);
    heapTop_ = std::min(top, Field::kCeilingY + 1.0f);
    Frame();
}

void FieldCamera::LateUpdate() {
    const float inset = engine::Screen::height() - engine::SafeArea::Get().yMax();
    if (engine::Screen::width() != framedWidth_ || engine::Screen::height() != framedHeight_ ||
        inset != framedInset_)
        Frame();
}

void FieldCamera::Frame() {
    engine::Camera* camera = cam.Get();
    if (!camera) return;
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    framedWidth_ = engine::Screen::width();
    framedHeight_ = engine::Screen::height();
    framedInset_ = height - engine::SafeArea::Get().yMax();
    const float aspect = width / height;
    camera->fieldOfView = fieldOfView;
    const float tanHalf = std::tan(camera->fieldOfView * 0.5f * engine::math::kPi / 180.0f);
    // The band of the screen the field may use, as fractions of its height from the bottom.
    float scale = 1.0f;
    for (engine::Canvas* canvas : gameObject()->scene()->FindObjectsOfType<engine::Canvas>())
        scale = engine::CanvasScaleFor({width, height}, canvas->referenceResolution,
                                       canvas->matchWidthOrHeight);
    // The HUD steps down on tall screens (SafeZone): the field keeps clear of it there too.
    const float reserve = framedInset_ + (topReserveUnits + SafeZone::TopInsetFor(aspect)) * scale;
    const float low = bottomMargin;
    const float high = std::max(low + 0.3f, 1.0f - reserve / height);
    // What must be in view: the boxes' front bottom corners, the funnel rim's front corners
    // (nearest the camera, so drawn largest) and the heap's top corners.
    namespace F = FunnelLayout;
    const float boxFrontZ = F::kBoxCentreZ - F::kBoxInnerDepth * 0.5f - F::kBoxWall;
    std::vector<engine::Vector3> points = {
        {halfWidth, bottomY, boxFrontZ},
        {F::kRimHalfWidth, F::kRimY, F::kRimFrontZ},
        {Field::kSlotHalfWidth + 1.0f, heapTop_, Field::kPlaneZ}};
    // The nearest camera from which every point fits the band, found by halving; its height the
    // middle of the heights that fit.
    auto fit = [&](float cameraZ, float& centreY) {
        float lowest = -1e9f, highest = 1e9f;
        for (const engine::Vector3& p : points) {
            const float depth = p.z - cameraZ;
            const float halfView = depth * tanHalf;
            if (p.x > halfView * aspect * 0.99f) return false;
            lowest = std::max(lowest, p.y - (high - 0.5f) * 2.0f * halfView);
            highest = std::min(highest, p.y - (low - 0.5f) * 2.0f * halfView);
        }
        centreY = (lowest + highest) * 0.5f;
        return lowest <= highest;
    };
    auto nearestFit = [&](float& cameraZ, float& y) {
        float nearZ = F::kRimFrontZ - 1.0f, farZ = -400.0f;
        for (int i = 0; i < 40; ++i) {
            const float midZ = (nearZ + farZ) * 0.5f;
            if (fit(midZ, y))
                farZ = midZ;
            else
                nearZ = midZ;
        }
        fit(farZ, y);
        cameraZ = farZ;
    };
    float farZ = -400.0f, centreY = 13.0f;
    nearestFit(farZ, centreY);
    // The frame's top beam is either out of sight above the screen or wholly in the band under
    // the HUD: a heap that reaches near the ceiling brings the whole frame into view.
    bool beamInSight = false;
    for (const engine::Vector3& corner : Field::TopBeamCorners()) {
        const float halfView = (corner.z - farZ) * tanHalf;
        beamInSight |= 0.5f + (corner.y - centreY) / (2.0f * halfView) < 1.0f;
    }
    if (beamInSight) {
        for (const engine::Vector3& corner : Field::TopBeamCorners())
            if (corner.y > Field::kCeilingY)
                points.push_back({std::abs(corner.x), corner.y, corner.z});
        nearestFit(farZ, centreY);
    }
    transform()->SetPosition(engine::Vector3(0, centreY, 0));
    camera->transform()->SetLocalPosition(engine::Vector3(0, 0, farZ));
}

}  // namespace game
