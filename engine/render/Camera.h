#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Registry.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// A view into the scene. Screen points are in pixels with the origin at the bottom left of
// the frame; viewport points run from 0 to 1 the same way. The z of a screen or viewport
// point is the distance in front of the camera, in world units.
class Camera : public ComponentOf<Camera>, public Registered<Camera> {
public:
    Camera() = default;
    Camera(const Camera& other) = default;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    int cullingMask = ~0;  // layers drawn
    float depth = 0;       // cameras draw in increasing depth

    // The camera tagged "MainCamera" (enabled, on an active object); else the first enabled
    // camera; else null.
    static Camera* main();

    // Frame size (pixels) the conversions use; the screen's by default.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // Fixes the frame size (tests, render targets); 0 follows the screen again.
    void SetPixelSize(int width, int height) {
        pixelWidth_ = width;
        pixelHeight_ = height;
    }

    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    void OnEnable() override { AddToRegistry(); }
    void OnDisable() override { RemoveFromRegistry(); }

private:
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
};

}  // namespace engine
