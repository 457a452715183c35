/*
 * Builds a frame's plan in stages, each reading what the earlier ones left in it. Renderers first
 * append their items, facing one viewing camera; then the lights are chosen, the shadow map is
 * fitted around the items, and each enabled camera gets a pass of culled, batched and sorted
 * draws. Passes and shadow lists keep pointers into plan.items, so that vector must not grow once
 * collecting is over. Build appends without clearing, so it expects a plan with empty lists. Count
 * runs last, on the finished lists.
 */
#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

// The planes are left unnormalized: Sees only tests a sign, and a plane's scale multiplies each
// term of its sum alike.
struct Frustum {
    Vector4 planes[6];
    explicit Frustum(const Matrix4& m) {
        // Rows of the view-projection matrix give the clip planes (x, y, z in -w..w).
        auto row = [&](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
        planes[0] = row(3) + row(0);
        planes[1] = row(3) - row(0);
        planes[2] = row(3) + row(1);
        planes[3] = row(3) - row(1);
        planes[4] = row(3) + row(2);
        planes[5] = row(3) - row(2);
    }
    // Rejects a box only when it lies wholly behind one plane, so a box near a corner of the view
    // may pass while out of sight. With n = (1, 0, 0) and w = 1, a box centred at x = -3 with
    // extent 1 gives -3 + 1 + 1 = -1 and is culled; with extent 2 it gives 0 and stays.
    bool Sees(const Bounds& b) const {
        for (const Vector4& p : planes) {
            Vector3 n(p);
            float reach = std::abs(n.x) * b.extents.x + std::abs(n.y) * b.extents.y +
                          std::abs(n.z) * b.extents.z;
            if (glm::dot(n, b.center) + p.w + reach < 0) return false;
        }
        return true;
    }
};

// The standard library has no hash for pairs. Multiplying only the first id makes the order of the
// two matter; a collision costs time, not correctness, as the map still compares whole keys.
struct PairHash {
    std::size_t operator()(const std::pair<std::uint64_t, std::uint64_t>& k) const {
        return std::hash<std::uint64_t>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second);
    }
};

// Keeps one directional and one spot light, the most intense of each kind. The strict comparison
// leaves a tie with the light listed first. Kinds without a light keep the defaults of
// LightingSetup, with their has-flag false.
void SetupLights(FramePlan& plan, const Light*& shadowLight) {
    LightingSetup& l = plan.lighting;
    l.ambient = RenderSettings::ambientLight;
    const Light* directional = nullptr;
    const Light* spot = nullptr;
    for (const Light* light : Light::All()) {
        if (!light->isActiveAndEnabled() || light->intensity <= 0) continue;
        if (light->type == LightType::Directional) {
            if (!directional || light->intensity > directional->intensity) directional = light;
        } else if (light->type == LightType::Spot) {
            if (!spot || light->intensity > spot->intensity) spot = light;
        }
    }
    if (directional) {
        l.hasDirectional = true;
        l.directionalDirection = glm::normalize(directional->transform()->forward());
        const float k = directional->intensity;
        l.directionalColor = {directional->color.r * k, directional->color.g * k,
                              directional->color.b * k, 1};
    }
    if (spot) {
        l.hasSpot = true;
        l.spotPosition = spot->transform()->position();
        l.spotDirection = glm::normalize(spot->transform()->forward());
        const float k = spot->intensity;
        l.spotColor = {spot->color.r * k, spot->color.g * k, spot->color.b * k, 1};
        l.spotRange = std::max(spot->range, 1e-3f);
        // spotAngle is the full cone, so half of it is measured from the axis: 60 degrees gives
        // 30, a cosine of about 0.866.
        float outer = glm::radians(std::clamp(spot->spotAngle, 1.0f, 179.0f) * 0.5f);
        float inner = glm::radians(std::clamp(spot->innerSpotAngle, 0.0f, spot->spotAngle) * 0.5f);
        l.spotCosOuter = std::cos(outer);
        // A narrower cone has the larger cosine. The margin keeps the inner value above the outer
        // one even when both angles are equal, so their difference is not zero.
        l.spotCosInner = std::max(std::cos(inner), l.spotCosOuter + 1e-4f);
    }
    // Only the chosen directional light can cast shadows; if it has them off, a weaker one is not
    // tried instead.
    shadowLight = directional && directional->shadows != LightShadows::None ? directional : nullptr;
}

// Lower bound for the size asked of the frame: 400 by 300 asks for 512, 1920 by 1080 for 2048. The
// quality level's limit is applied afterwards and may go below this.
constexpr int kMinShadowMap = 512;

// Rounds up, leaving exact powers alone: 512 stays 512 and 513 gives 1024. Values below 1 give 1;
// n must not exceed 2^30, the largest power of two an int holds.
int NextPowerOfTwo(int n) {
    int p = 1;
    while (p < n)
        p *= 2;
    return p;
}

float Radius(const Bounds& b) {
    return std::max({b.extents.x, b.extents.y, b.extents.z});
}

// The tangent of half the camera's vertical view, worked out once a pass.
float HalfViewTangent(const Camera& camera) {
    return std::tan(glm::radians(camera.fieldOfView) * 0.5f);
}

// How many pixels across the object's bounds show in a frame `height` pixels tall.
float ProjectedPixels(const Camera& camera, float halfView, const Vector3& eye,
                      const Vector3& forward, const Bounds& bounds, int height) {
    float radius = Radius(bounds);
    // orthographicSize is half the view height, so the two halves cancel: radius 1, size 5 and
    // height 1000 give 200 pixels.
    if (camera.orthographic)
        return radius * float(height) / std::max(camera.orthographicSize, 1e-6f);
    float depth = glm::dot(bounds.center - eye, forward);
    // Also catches objects behind the camera, and keeps the division below away from a zero or
    // negative depth.
    if (depth <= radius) return std::numeric_limits<float>::infinity();  // at the lens
    // At 60 degrees halfView is about 0.577, so radius 1 at depth 10 in a frame 1000 pixels tall
    // gives about 173 pixels.
    return radius * float(height) / (depth * halfView);
}

// Fits the map to all opaque items that cast or receive, whatever the cameras see, so one map
// serves every pass. Needs plan.items and the light direction already filled in; an early return
// leaves shadows disabled.
void SetupShadows(FramePlan& plan, const Light* light) {
    ShadowSetup& s = plan.shadows;
    const QualityLevel& quality = QualitySettings::current();
    if (!light || !quality.shadows) return;
    bool any = false;
    Bounds scene;
    for (const RenderItem& item : plan.items) {
        if (item.material->isTransparent() || (!item.castShadows && !item.receiveShadows)) continue;
        if (!any)
            scene = item.worldBounds;
        else
            scene.Encapsulate(item.worldBounds);
        any = true;
    }
    if (!any) return;
    const Vector3 dir = plan.lighting.directionalDirection;
    // lookAt needs an up vector that is not parallel to the view direction, so a nearly vertical
    // light uses z instead.
    const Vector3 up = std::abs(dir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    // The extra unit keeps the eye off the centre for a scene of zero size. With extents of length
    // 9 the eye stands 20 back, and the corners lie between 11 and 29 in front of it.
    const float radius = glm::length(scene.extents) + 1.0f;
    const Vector3 centre = scene.center;
    Matrix4 view = glm::lookAtLH(centre - dir * radius * 2.0f, centre, up);
    Vector3 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs: i = 5 is +x, -y, +z.
        Vector3 corner =
            centre + scene.extents * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        Vector3 v = Vector3(view * Vector4(corner, 1.0f));
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    Matrix4 projection =
        glm::orthoLH_NO(lo.x, hi.x, lo.y, hi.y, std::max(lo.z - 1.0f, 0.01f), hi.z + 1.0f);
    s.enabled = true;
    s.strength = std::clamp(light->shadowStrength, 0.0f, 1.0f);
    s.bias = std::max(light->shadowBias, 0.0f) * 0.05f;
    s.lightViewProjection = projection * view;

    // The map is sized to the frame: a texel per pixel or so where the field fills the view.
    s.resolution = std::min(quality.shadowResolution,
                            NextPowerOfTwo(std::max({plan.width, plan.height, kMinShadowMap})));
    // The longer side of the fitted box decides: 2048 texels over 40 units is 51.2 per unit, so a
    // caster of radius 0.5 asks for the detail level of 51.2 pixels.
    const float texelsPerUnit = float(s.resolution) / std::max({hi.x - lo.x, hi.y - lo.y, 1e-3f});
    std::unordered_map<std::uint64_t, std::size_t> byMesh;
    for (const RenderItem& item : plan.items) {
        if (!item.castShadows || item.material->isTransparent()) continue;
        if (!item.mesh) {
            s.geometryCasters.push_back(&item);
            continue;
        }
        const Mesh* mesh = item.mesh->lods.empty()
                               ? item.mesh
                               : item.mesh->ForPixels(2 * Radius(item.worldBounds) * texelsPerUnit);
        // Keyed by the chosen detail level, so copies of one object at different levels land in
        // separate batches. The map holds indices, which stay valid when casters grows.
        auto [it, added] = byMesh.try_emplace(mesh->id(), s.casters.size());
        if (added) s.casters.push_back({mesh, item.material, {}});
        s.casters[it->second].models.push_back(item.model);
    }
}

void BuildPass(FramePlan& plan, const Camera* camera) {
    CameraPass pass;
    pass.camera = camera;
    pass.view = camera->worldToCameraMatrix();
    pass.projection = camera->projectionMatrix();
    pass.position = camera->transform()->position();
    pass.background = camera->backgroundColor;
    // SolidColor clears colour and depth, Depth only the depth, and Nothing keeps both from the
    // passes drawn before.
    pass.clearColor = camera->clearFlags == CameraClearFlags::SolidColor;
    pass.clearDepth = camera->clearFlags != CameraClearFlags::Nothing;
    const Frustum frustum(pass.projection * pass.view);
    const Vector3 forward = camera->transform()->forward();
    const float halfView = HalfViewTangent(*camera);
    std::unordered_map<std::pair<std::uint64_t, std::uint64_t>, std::size_t, PairHash> batches;
    std::vector<std::pair<float, const RenderItem*>> transparent;
    for (const RenderItem& item : plan.items) {
        // Masking with 31 keeps the shift within an int's bits. Items on hidden layers count as
        // neither visible nor culled.
        if (!(camera->cullingMask & (1 << (item.layer & 31)))) continue;
        if (!frustum.Sees(item.worldBounds)) {
            ++plan.stats.culledItems;
            continue;
        }
        // The counters add up over the passes: an item seen by two cameras counts twice.
        ++plan.stats.visibleItems;
        if (item.material->isTransparent()) {
            // The sort key is the depth along the view direction, not the straight distance to the
            // eye.
            transparent.push_back(
                {glm::dot(item.worldBounds.center - pass.position, forward), &item});
        } else if (item.mesh) {
            const Mesh* mesh =
                item.mesh->lods.empty()
                    ? item.mesh
                    : item.mesh->ForPixels(ProjectedPixels(*camera, halfView, pass.position,
                                                           forward, item.worldBounds, plan.height));
            auto key = std::make_pair(mesh->id(), item.material->id());
            // A new key gets the index of the batch about to be pushed; a known key returns its
            // existing one.
            auto [it, added] = batches.try_emplace(key, pass.opaque.size());
            if (added) pass.opaque.push_back({mesh, item.material, {}});
            pass.opaque[it->second].models.push_back(item.model);
        } else {
            pass.opaqueGeometry.push_back(&item);
        }
    }
    // Queue first, then sorting order, then far to near.
    std::stable_sort(transparent.begin(), transparent.end(), [](const auto& a, const auto& b) {
        // The sort is stable, so items equal in queue, sorting order and depth keep the order they
        // were collected in.
        int qa = a.second->material->renderQueue(), qb = b.second->material->renderQueue();
        if (qa != qb) return qa < qb;
        if (a.second->sortingOrder != b.second->sortingOrder)
            return a.second->sortingOrder < b.second->sortingOrder;
        return a.first > b.first;
    });
    for (const auto& t : transparent)
        pass.transparent.push_back(t.second);
    plan.passes.push_back(std::move(pass));
}

}  // namespace

void FrameBuilder::Build(FramePlan& plan, int width, int height, bool instancing) {
    // A frame of zero size becomes one pixel, so later divisions by the size hold.
    plan.width = std::max(width, 1);
    plan.height = std::max(height, 1);
    plan.instancing = instancing;

    std::vector<const Camera*> cameras;
    for (const Camera* c : Camera::All())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    // Without a camera nothing is collected and no pass is built, but the lights are still set and
    // the overlay still counted.
    if (!cameras.empty()) {
        // Camera-facing geometry is built once, for this camera, and the other cameras draw the
        // same geometry.
        const Camera* viewer = Camera::main();
        if (!viewer) viewer = cameras.front();
        CollectContext context;
        context.plan = &plan;
        context.cameraPosition = viewer->transform()->position();
        context.cameraRight = viewer->transform()->right();
        context.cameraUp = viewer->transform()->up();
        context.cameraForward = viewer->transform()->forward();
        // Iterate a copy: a renderer's Collect never adds renderers, but be safe anyway.
        std::vector<Renderer*> renderers = Renderer::All();
        for (Renderer* r : renderers)
            if (r->isActiveAndEnabled()) r->Collect(context);
    }

    const Light* shadowLight = nullptr;
    // Must come before SetupShadows, which reads the direction stored here.
    SetupLights(plan, shadowLight);
    if (!cameras.empty()) SetupShadows(plan, shadowLight);
    for (const Camera* c : cameras)
        BuildPass(plan, c);
    FrameStats counted = Count(plan);
    // Count cannot know what was culled, so these two totals from BuildPass are carried over
    // before the stats are replaced.
    counted.visibleItems = plan.stats.visibleItems;
    counted.culledItems = plan.stats.culledItems;
    plan.stats = counted;
}

FrameStats FrameBuilder::Count(const FramePlan& plan) {
    FrameStats s;
    // An item without a mesh must hold a valid index into plan.geometry.
    auto triangles = [&](const RenderItem& item) -> long long {
        if (item.mesh) return (long long)item.mesh->triangles().size() / 3;
        return (long long)plan.geometry[std::size_t(item.geometry)].indices.size() / 3;
    };
    if (plan.shadows.enabled) {
        // Shadow batches ignore the material's enableInstancing, which the scene batches below
        // respect.
        for (const MeshBatch& b : plan.shadows.casters)
            s.shadowDrawCalls += plan.instancing ? 1 : int(b.models.size());
        s.shadowDrawCalls += int(plan.shadows.geometryCasters.size());
    }
    for (const CameraPass& pass : plan.passes) {
        for (const MeshBatch& b : pass.opaque) {
            bool instanced = plan.instancing && b.material->enableInstancing;
            s.sceneDrawCalls += instanced ? 1 : int(b.models.size());
            // Instancing saves draws, not triangles: 10 copies of a 100-triangle mesh count 1000
            // either way.
            s.triangles += (long long)(b.mesh->triangles().size() / 3) * (long long)b.models.size();
            ++s.batches;
        }
        for (const RenderItem* item : pass.opaqueGeometry) {
            ++s.sceneDrawCalls;
            s.triangles += triangles(*item);
        }
        for (const RenderItem* item : pass.transparent) {
            ++s.sceneDrawCalls;
            s.triangles += triangles(*item);
        }
    }
    std::vector<const Texture*> run;  // the textures of the overlay's current draw
    for (const OverlayQuad& q : plan.overlay) {
        // Missing and zero-sized textures share the null entry, so together they take one slot of
        // a draw.
        const Texture* t = q.texture && q.texture->width() > 0 && q.texture->height() > 0
                               ? q.texture.get()
                               : nullptr;
        if (run.empty()) ++s.overlayDrawCalls;
        if (std::find(run.begin(), run.end(), t) != run.end()) continue;
        // Quads keep their order, so a full set closes the draw for good. If the limit were 2,
        // textures A, B, A, C would need two draws, the second starting at C.
        if (int(run.size()) == kOverlayTexturesPerDraw) {
            run.clear();
            ++s.overlayDrawCalls;
        }
        run.push_back(t);
    }
    s.drawCalls = s.sceneDrawCalls + s.shadowDrawCalls + s.overlayDrawCalls;
    return s;
}

}  // namespace engine
