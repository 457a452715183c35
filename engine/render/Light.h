#pragma once
#include "engine/core/Component.h"
#include "engine/render/Registry.h"

namespace engine {

enum class LightType { Directional, Spot, Point };
enum class LightShadows { None, Hard, Soft };  // soft draws as hard

// A light in the scene. The renderer uses the brightest directional light (its shadows when
// asked for and the quality level allows them) and the brightest spot light.
class Light : public ComponentOf<Light>, public Registered<Light> {
public:
    Light() = default;
    Light(const Light& other) = default;

    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;      // spot and point
    float spotAngle = 30.0f;  // full cone angle in degrees
    float innerSpotAngle = 21.8f;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;
    float shadowBias = 0.05f;

    void OnEnable() override { AddToRegistry(); }
    void OnDisable() override { RemoveFromRegistry(); }
};

// Scene-wide lighting values.
struct RenderSettings {
    static inline Color ambientLight{0.35f, 0.37f, 0.42f, 1};
};

}  // namespace engine
