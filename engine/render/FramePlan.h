#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Overlay.h"

namespace engine {

class Camera;
class Material;
class Mesh;

// A vertex of geometry built on the CPU each frame (lines, sprites, particles, blend shapes).
struct DynamicVertex {
    Vector3 position;
    Vector3 normal{0, 0, -1};
    Vector2 uv{0, 0};
    Color color = Color::White();
};

struct GeometryDraw {
    std::vector<DynamicVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// One thing a renderer asks to draw this frame: a mesh with a material and a model matrix,
// or CPU-built geometry (then `geometry` indexes FramePlan::geometry).
struct RenderItem {
    const Mesh* mesh = nullptr;
    int geometry = -1;
    Material* material = nullptr;
    const Texture* texture = nullptr;  // replaces the material's main texture (sprites)
    Matrix4 model{1.0f};
    Bounds worldBounds;
    int layer = 0;
    int sortingOrder = 0;
    bool castShadows = true;
    bool receiveShadows = true;
};

// Objects sharing a mesh and a material: one instanced draw.
struct MeshBatch {
    const Mesh* mesh = nullptr;
    Material* material = nullptr;
    std::vector<Matrix4> models;
};

struct CameraPass {
    const Camera* camera = nullptr;
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Vector3 position{0, 0, 0};
    Color background = Color::Black();
    bool clearColor = true;
    bool clearDepth = true;
    std::vector<MeshBatch> opaque;
    std::vector<const RenderItem*> opaqueGeometry;
    std::vector<const RenderItem*> transparent;  // back to front
};

struct LightingSetup {
    Color ambient{0.35f, 0.37f, 0.42f, 1};
    bool hasDirectional = false;
    Vector3 directionalDirection{0, -1, 0};   // the way the light travels
    Color directionalColor = Color::White();  // colour × intensity
    bool hasSpot = false;
    Vector3 spotPosition{0, 0, 0};
    Vector3 spotDirection{0, 0, 1};
    Color spotColor = Color::White();
    float spotRange = 10;
    float spotCosOuter = 0.9f;
    float spotCosInner = 0.95f;
};

struct ShadowSetup {
    bool enabled = false;
    int resolution = 2048;
    float strength = 1.0f;
    float bias = 0.002f;
    Matrix4 lightViewProjection{1.0f};
    std::vector<MeshBatch> casters;  // by mesh; the material is unused
    std::vector<const RenderItem*> geometryCasters;
};

struct FrameStats {
    int drawCalls = 0;       // every draw of the frame, shadow and overlay included
    int sceneDrawCalls = 0;  // the camera passes only
    int shadowDrawCalls = 0;
    int overlayDrawCalls = 0;
    int batches = 0;  // opaque mesh-and-material batches
    int visibleItems = 0;
    int culledItems = 0;
    long long triangles = 0;
};

// Everything one frame draws, built the same way for every backend.
struct FramePlan {
    int width = 1;
    int height = 1;
    bool instancing = true;
    std::vector<RenderItem> items;
    std::vector<GeometryDraw> geometry;
    LightingSetup lighting;
    ShadowSetup shadows;
    std::vector<CameraPass> passes;
    std::vector<OverlayQuad> overlay;
    FrameStats stats;  // as planned; a drawing backend replaces the counts with its own
};

// What a renderer needs to know to build camera-facing geometry.
struct CollectContext {
    Vector3 cameraPosition{0, 0, 0};
    Vector3 cameraRight{1, 0, 0};
    Vector3 cameraUp{0, 1, 0};
    Vector3 cameraForward{0, 0, 1};
    FramePlan* plan = nullptr;
    // Adds CPU geometry and returns its index for RenderItem::geometry.
    int AddGeometry(GeometryDraw draw) {
        plan->geometry.push_back(std::move(draw));
        return int(plan->geometry.size() - 1);
    }
};

// World-space box of a local box under a transform.
inline Bounds TransformBounds(const Bounds& local, const Matrix4& m) {
    Vector3 c = Vector3(m * Vector4(local.center, 1.0f));
    Vector3 e = local.extents;
    Vector3 world(std::abs(m[0][0]) * e.x + std::abs(m[1][0]) * e.y + std::abs(m[2][0]) * e.z,
                  std::abs(m[0][1]) * e.x + std::abs(m[1][1]) * e.y + std::abs(m[2][1]) * e.z,
                  std::abs(m[0][2]) * e.x + std::abs(m[1][2]) * e.y + std::abs(m[2][2]) * e.z);
    Bounds b;
    b.center = c;
    b.extents = world;
    return b;
}

}  // namespace engine
