/*
 * Builds the parts of the field that are shaped by splines or moved by curves, and adds them to
 * objects the scene builder passes in. AddSplinePipe and AddBendingCollar set up a spline, its
 * renderer and a mesh component, then draw the mesh at once, so points and sizes must be set
 * before DrawMesh. The collar and the pieces given to SwayFromFoot get their own copy of a
 * material with the bend shader, and a component that limits the sway. AddBendShape supplies the
 * controller with the power of that bend.
 */
#include "game/scenes/FieldCurves.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/curves/CurveController.h"
#include "game/curves/StandardBendShaderExample.h"
#include "game/curves/ZavCurveAnim.h"
#include "game/curves/ZavSplineMeshes.h"
#include "game/curves/ZavSplineScript.h"

namespace game::fieldcurves {

using engine::GameObject;
using engine::Vector3;

namespace {

// How far the rounding handles reach along each outline segment.
constexpr float kPipeHandles = 20.0f;
constexpr float kCollarHandles = 12.0f;

// The pipe's outline around its centreline (x and y), counter-clockwise: down its right side
// and back up its left. Each corner is mitred so the pipe keeps its width through a bend.
std::vector<Vector3> PipeOutline(const std::vector<Vector3>& path, float radius) {
    // Needs at least two points, since the first normal reads path[1]; AddSplinePipe checks this.
    // Neighbouring points must differ in x or y, or there is no direction to normalise.
    const std::size_t n = path.size();
    std::vector<Vector3> right(n);
    for (std::size_t i = 0; i < n; ++i) {
        auto normalOf = [&](std::size_t a, std::size_t b) {
            Vector3 d = glm::normalize(path[b] - path[a]);
            // The direction turned a quarter clockwise, so it points to the right of travel: a
            // path running straight down, (0, -1), gives (-1, 0).
            return Vector3(d.y, -d.x, 0);
        };
        Vector3 in = i > 0 ? normalOf(i - 1, i) : normalOf(i, i + 1);
        Vector3 out = i + 1 < n ? normalOf(i, i + 1) : in;
        Vector3 miter = glm::normalize(in + out);
        // Dividing by the cosine between mitre and segment normal keeps the side walls at the full
        // radius from the centreline. A right-angled bend with radius 0.42 gives 0.42 / 0.707,
        // about 0.59. The floor of 0.5 limits the corner to twice the radius on sharp turns.
        right[i] = miter * (radius / std::max(glm::dot(miter, out), 0.5f));
    }
    std::vector<Vector3> outline;
    for (std::size_t i = 0; i < n; ++i)
        outline.push_back(Vector3(path[i].x, path[i].y, 0) + right[i]);
    // The index is unsigned, so it is tested before it is decremented; a plain i >= 0 test would
    // never end.
    for (std::size_t i = n; i-- > 0;)
        outline.push_back(Vector3(path[i].x, path[i].y, 0) - right[i]);
    return outline;
}

}  // namespace

GameObject* AddSplinePipe(GameObject* parent, const std::string& name,
                          const std::vector<Vector3>& centreline, float radius,
                          const std::shared_ptr<engine::Material>& material) {
    GameObject* pipe = parent->CreateChild(name);
    // Too short a path still returns the named object, without spline or mesh, so callers get no
    // null.
    if (centreline.size() < 2) return pipe;
    // Only z moves to the object; the outline keeps its x and y as given and has z at 0. The first
    // point's z therefore holds for the whole pipe.
    pipe->transform()->SetPosition({0, 0, centreline.front().z});
    auto* spline = pipe->AddComponent<ZavSplineScript>();
    spline->loop = true;
    spline->handleLength = kPipeHandles;
    spline->points = PipeOutline(centreline, radius);
    pipe->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    auto* slab = pipe->AddComponent<ZavMeshSpline>();
    slab->bevel = radius * 0.45f;
    slab->depth = radius * 0.85f;
    slab->DrawMesh();  // seen at once, also before its first frame
    return pipe;
}

GameObject* AddBendingCollar(GameObject* parent, const CollarShape& shape, int layer,
                             const std::shared_ptr<engine::Material>& material) {
    const float zMid = (shape.frontZ + shape.backZ) * 0.5f;
    GameObject* collar = parent->CreateChild("CollarFront");
    collar->SetLayer(layer);
    // Standing on the rim: the local x and y run over the rim (world x and z), local -z is up.
    collar->transform()->SetPosition({0, shape.rimY, zMid});
    collar->transform()->SetRotation(engine::math::Euler(90, 0, 0));
    // The collider covers the front edge alone, widened by one thickness at each end to close the
    // corners. The side edges need colliders of their own, which the caller adds.
    auto* box = collar->AddComponent<engine::BoxCollider>(
        Vector3(2 * shape.halfWidth + 2 * shape.thickness, shape.thickness, shape.height));
    // Moves the box outward by half its thickness, so its inner face lies on the front edge: at
    // thickness 0.2 the centre is 0.1 in front of it. Negative z raises it by half its height, so
    // it stands on the rim.
    box->SetCenter({0, shape.frontZ - zMid - shape.thickness * 0.5f, -shape.height * 0.5f});
    engine::PhysicMaterial surface;
    surface.friction = 0.15f;
    surface.restitution = 0.15f;
    box->SetMaterial(surface);

    auto* spline = collar->AddComponent<ZavSplineScript>();
    spline->handleLength = kCollarHandles;
    const float back = shape.backZ - zMid, front = shape.frontZ - zMid, x = shape.halfWidth;
    // Runs from back left round the front to back right, leaving the back edge without a collar.
    spline->points = {{-x, back, 0}, {-x, front, 0}, {x, front, 0}, {x, back, 0}};
    // A copy, because the caller's material is shared with other pieces that must keep their
    // shader.
    auto bending = std::make_shared<engine::Material>(*material);
    bending->name = "Collar";
    bending->SetShader(engine::Shader::Find("Lit/Bend"));
    collar->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(bending);
    auto* wall = collar->AddComponent<ZavSplineMeshWall>();
    wall->width = shape.thickness;
    wall->height = shape.height;
    wall->DrawMesh();
    // A thin lip: a hard splash sways its top by up to half a ball, no more.
    collar->AddComponent<StandardBendShaderExample>()->maxBend = 0.45f;
    return collar;
}

void SwayFromFoot(GameObject* piece, const Vector3& footLocal, float maxBend) {
    engine::Transform* t = piece->transform();
    // The foot must be turned into world space before the origin moves. The collider and the
    // vertices are then shifted back by the same local offset, so the piece stays in place while
    // its origin, the point it bends from, is now the foot.
    t->SetPosition(t->TransformPoint(footLocal));
    if (auto* box = piece->GetComponent<engine::BoxCollider>())
        box->SetCenter(box->center() - footLocal);
    if (auto* filter = piece->GetComponent<engine::MeshFilter>(); filter && filter->sharedMesh()) {
        // The vertices are edited in a copy, so another object that shares the mesh is not shifted
        // too.
        auto mesh = std::make_shared<engine::Mesh>(*filter->sharedMesh());
        std::vector<Vector3> vertices = mesh->vertices();
        for (Vector3& v : vertices)
            v -= footLocal;
        mesh->SetVertices(std::move(vertices));
        // The old bounds were measured from the previous origin and would be off by footLocal.
        mesh->RecalculateBounds();
        filter->SetSharedMesh(std::move(mesh));
    }
    if (auto* renderer = piece->GetComponent<engine::MeshRenderer>();
        renderer && renderer->sharedMaterial()) {
        auto bending = std::make_shared<engine::Material>(*renderer->sharedMaterial());
        bending->name = renderer->sharedMaterial()->name;
        bending->SetShader(engine::Shader::Find("Lit/Bend"));
        renderer->SetSharedMaterial(std::move(bending));
    }
    piece->AddComponent<StandardBendShaderExample>()->maxBend = maxBend;
}

void AddIconPop(GameObject* icon) {
    auto* anim = icon->AddComponent<ZavCurveAnim>();
    anim->duration = 0.45f;
    anim->playWhenEnabled = true;
    ZavCurveAnimData pop;
    pop.instance = anim;
    pop.type = ZavCurveAnimType::localScale;
    // From nothing up past full size, a small dip, and settled.
    engine::AnimationCurve scale(
        {{0, 0, 0, 5}, {0.45f, 1.18f, 0, 0}, {0.75f, 0.95f, 0, 0}, {1, 1, 0.2f, 0}});
    // The same curve on the three axes keeps the icon's proportions while it grows.
    pop.scaleCurveX = pop.scaleCurveY = pop.scaleCurveZ = scale;
    anim->curveAnims.push_back(std::move(pop));
}

void AddBendShape(GameObject* parent) {
    GameObject* shape = parent->CreateChild("BendShape");
    auto* controller = shape->AddComponent<CurveController>();
    controller->power = 2;  // a thin piece bends most at its free end
}

}  // namespace game::fieldcurves
