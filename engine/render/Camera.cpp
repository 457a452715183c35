/*
 * Chooses the main camera and converts points between world, viewport and screen space. Screen
 * conversions only scale by the frame size and delegate to the viewport ones, which use the view
 * matrix and the lens settings. Nothing is cached, so each call follows the current transform,
 * fields and frame size.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace engine {

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : All()) {
        if (!c->isActiveAndEnabled()) continue;
        // A tagged camera wins even when an untagged one came earlier in the list.
        if (c->gameObject()->tag() == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

int Camera::pixelWidth() const {
    return pixelWidth_ > 0 ? pixelWidth_ : Screen::width();
}
int Camera::pixelHeight() const {
    return pixelHeight_ > 0 ? pixelHeight_ : Screen::height();
}
float Camera::aspect() const {
    return float(pixelWidth()) / float(std::max(pixelHeight(), 1));
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    Vector3 eye = t->position();
    // In the left-handed view space z grows forwards, so it serves directly as the distance in
    // front of the camera.
    return glm::lookAtLH(eye, eye + t->forward(), t->up());
}

Matrix4 Camera::projectionMatrix() const {
    if (orthographic) {
        // Size 5 at aspect 2 shows 20 by 10 world units.
        float h = orthographicSize, w = orthographicSize * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    Vector4 clip = projectionMatrix() * view;
    // Points level with the camera have no projection; keep them finite.
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // Clip x and y go from -1..1 to 0..1, but z is the view distance, negative behind the camera.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f;
    Vector3 view;
    if (orthographic) {
        view = {nx * orthographicSize * aspect(), ny * orthographicSize, viewport.z};
    } else {
        // At 60 degrees and distance 10 the half height is tan(30°) * 10, about 5.77, so viewport
        // y = 1 lies 5.77 above the axis. At distance 0 every point falls on the camera itself.
        float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
        view = {nx * halfHeight * aspect() * viewport.z, ny * halfHeight * viewport.z, viewport.z};
    }
    return Vector3(glm::inverse(worldToCameraMatrix()) * Vector4(view, 1.0f));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    return {screen.x / float(pixelWidth()), screen.y / float(pixelHeight()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    return {viewport.x * float(pixelWidth()), viewport.y * float(pixelHeight()), viewport.z};
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // Two depths one unit apart give the direction for both projections: spreading in perspective,
    // parallel in orthographic.
    Vector3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1.0f});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
