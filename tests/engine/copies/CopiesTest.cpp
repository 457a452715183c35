/*
 * Checks what a copied object shares with its original. Most of the work is a table of cases: the
 * first function of a case builds an original and puts it in a telling state, such as pressed,
 * focused or playing, and the second receives that original and its copy and compares them. The
 * checks look at both sides, since a copy can go wrong by keeping too much or by disturbing its
 * original. A separate test copies meshes, materials and textures directly through their copy
 * constructors and compares ids and versions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "fixtures/copies/CopyCases.h"

// A copy made by Instantiate takes its original's settings and nothing that belongs to the
// original alone: its own Bullet objects, its own listeners, no cache pointing into the
// original, no running animation or effect, no press in progress.
namespace {

using namespace engine;
using copies::CopyCase;

// A local copy of a per-object member (`auto x = member_;`) would start afresh, not copy: it
// must not compile, while the owner's default copy still makes one.
static_assert(!std::is_convertible_v<const PerObject<int>&, PerObject<int>>);
static_assert(
    !std::is_convertible_v<const PerObject<std::vector<int>>&, PerObject<std::vector<int>>>);
// A defaulted copy constructor direct-initialises its members, which the checks above do not rule
// out: is_convertible asks about copy-initialisation, the form `auto x = member_;` uses.
static_assert(std::is_copy_constructible_v<Rigidbody> && std::is_copy_constructible_v<Text>);

// Shared by every PingCounter in the program, so a listener left behind by an earlier case would
// upset the listener count checked below.
Event<> ping;

// Listens to `ping` from Awake, for as long as it lives.
class PingCounter : public ComponentOf<PingCounter> {
public:
    int pings = 0;
    void Awake() override { Listen(ping, &PingCounter::OnPing); }
    void OnPing() { ++pings; }
};

// The result is used without a null check, so ask for a component that the case has added.
template <typename T>
T* Get(GameObject& object) {
    return object.GetComponent<T>();
}

// The three vertices matter: a check below expects the count to be still 3 after the copy's mesh
// has been emptied.
std::shared_ptr<Mesh> Triangle(const std::string& name) {
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->SetTriangles({0, 1, 2});
    return mesh;
}

// "Long" lasts 10 s, well beyond the few frames a case runs, and there are no transitions, so an
// animator put into it stays there and no trigger is used up.
const char* kTwoStates = R"({
  "defaultState": "Idle",
  "clips": { "Long": { "length": 10.0 } },
  "states": [ { "name": "Idle" }, { "name": "Long", "clip": "Long" } ]
})";

using InstantiateCopies = copies::CopyScene;

// Each case is a description, a maker and a check. The maker's argument is a canvas, which the UI
// cases build under and the others ignore; the object it returns comes back to the check as
// `original`.
TEST_F(InstantiateCopies, TakeTheSettingsAndStartWhatBelongsToOneObjectAfresh) {
    // Captured by reference by listeners in several cases. The button case needs it to be 0 when
    // its check starts, so the listeners of other cases must not fire before that.
    int clicks = 0;
    std::string edited;
    ExpectEach({
        CopyCase{"a body gets its own Bullet body",
                 [&](GameObject&) {
                     GameObject* ball = scene().CreateGameObject("Ball");
                     ball->transform()->SetPosition({0, 5, 0});
                     ball->AddComponent<Rigidbody>()->SetMass(3);
                     ball->AddComponent<SphereCollider>(0.5f);
                     return ball;
                 },
                 [&](GameObject& original, GameObject& copy) {
                     Rigidbody* body = Get<Rigidbody>(copy);
                     EXPECT_TRUE(body->inWorld());
                     EXPECT_FLOAT_EQ(body->mass(), 3);
                     // Each collider must name the body beside it. A link copied as it stood would
                     // tie the copy's collider to the original's body.
                     EXPECT_EQ(Get<SphereCollider>(copy)->attachedRigidbody(), body);
                     EXPECT_EQ(Get<SphereCollider>(original)->attachedRigidbody(),
                               Get<Rigidbody>(original));
                     // Apart (the two were born in one place), then only the copy is pushed.
                     body->SetPosition({10, 5, 0});
                     // Clears any speed the original picked up while the two overlapped. Its x is
                     // read afterwards, so an earlier shove doesn't count, and the exact
                     // comparisons below hold only if the copy's push leaves it alone. Comparing x
                     // alone keeps a fall out of the result.
                     Get<Rigidbody>(original)->SetVelocity({0, 0, 0});
                     const float x = original.transform()->position().x;
                     body->SetVelocity({5, 0, 0});
                     engine_->RunFrame();
                     EXPECT_EQ(Get<Rigidbody>(original)->velocity().x, 0.0f);
                     EXPECT_EQ(original.transform()->position().x, x);
                     EXPECT_GT(copy.transform()->position().x, 10.0f);
                 }},
        CopyCase{
            "a static collider gets its own Bullet object, where the copy is",
            [&](GameObject&) {
                GameObject* box = scene().CreateGameObject("Box");
                box->transform()->SetPosition({20, 0, 0});
                // No Rigidbody is added, which is what makes the collider static.
                box->AddComponent<BoxCollider>(Vector3(1, 1, 1));
                return box;
            },
            [&](GameObject& original, GameObject& copy) {
                copy.transform()->SetPosition({40, 0, 0});
                // The query follows a frame, so that the new position of the copy has reached the
                // physics world.
                engine_->RunFrame();
                Collider* mine = Get<BoxCollider>(copy);
                // The whole result is compared, so a shared or stale Bullet object would show as a
                // missing or an extra collider at one of the two places, which lie 20 units apart.
                EXPECT_EQ(world_->OverlapSphere({40, 0, 0}, 0.1f), std::vector<Collider*>{mine});
                EXPECT_EQ(world_->OverlapSphere({20, 0, 0}, 0.1f),
                          std::vector<Collider*>{Get<BoxCollider>(original)});
            }},
        CopyCase{"a listener hears each raise once, and goes on alone after its original",
                 [&](GameObject&) {
                     GameObject* listener = scene().CreateGameObject("Listener");
                     listener->AddComponent<PingCounter>();
                     return listener;
                 },
                 [&](GameObject& original, GameObject& copy) {
                     // The copy was made before any raise, so both counters start at 0. A copy
                     // that had taken over a subscription and then added its own in Awake would
                     // count 2 here.
                     ping.Raise();
                     EXPECT_EQ(Get<PingCounter>(original)->pings, 1);
                     EXPECT_EQ(Get<PingCounter>(copy)->pings, 1);
                     // A frame runs before the next raise so that the destruction has taken
                     // effect. The copy then goes from 1 to 2, and it is the one listener left.
                     Destroy(&original);
                     engine_->RunFrame();
                     ping.Raise();
                     EXPECT_EQ(Get<PingCounter>(copy)->pings, 2);
                     EXPECT_EQ(ping.ListenerCount(), 1u);
                 }},
        CopyCase{"a button has no listeners and no press of its original",
                 [&](GameObject& canvas) {
                     Button* button = ui::CreateButton(&canvas, "Button",
                                                       ui::Placement::Centered({200, 80}), "OK");
                     button->onClick.Subscribe([&] { ++clicks; });
                     PointerEventData press;
                     // No matching pointer-up follows, so the original is still held down when it
                     // is copied.
                     button->OnPointerDown(press);
                     return button->gameObject();
                 },
                 [&](GameObject& original, GameObject& copy) {
                     Button* button = Get<Button>(copy);
                     EXPECT_FALSE(button->isPressed());
                     EXPECT_TRUE(Get<Button>(original)->isPressed());
                     EXPECT_EQ(button->onClick.ListenerCount(), 0u);
                     // The copy's click must leave the count at 0. The original's click then
                     // brings it to 1, which shows that its listener survived the copying.
                     button->Click();
                     EXPECT_EQ(clicks, 0);
                     Get<Button>(original)->Click();
                     EXPECT_EQ(clicks, 1);
                 }},
        CopyCase{"a pointer trigger has no listeners",
                 [&](GameObject& canvas) {
                     auto* trigger = ui::CreateElement(&canvas, "Trigger")
                                         ->gameObject()
                                         ->AddComponent<PointerEventTrigger>();
                     auto count = [&](const PointerEventData&) { ++clicks; };
                     // All six events get a listener, so one that was carried over by mistake
                     // can't go unnoticed.
                     for (auto* event :
                          {&trigger->onPointerDown, &trigger->onPointerUp, &trigger->onPointerClick,
                           &trigger->onBeginDrag, &trigger->onDrag, &trigger->onEndDrag})
                         event->Subscribe(count);
                     return trigger->gameObject();
                 },
                 [&](GameObject&, GameObject& copy) {
                     auto* trigger = Get<PointerEventTrigger>(copy);
                     for (auto* event :
                          {&trigger->onPointerDown, &trigger->onPointerUp, &trigger->onPointerClick,
                           &trigger->onBeginDrag, &trigger->onDrag, &trigger->onEndDrag})
                         EXPECT_EQ(event->ListenerCount(), 0u);
                 }},
        CopyCase{
            "a text field keeps the text, not the editing or the listeners",
            [&](GameObject& canvas) {
                auto* field =
                    ui::CreateElement(&canvas, "Field")->gameObject()->AddComponent<InputField>();
                field->SetText("Ada");
                field->onEndEdit.Subscribe([&](const std::string& text) { edited = text; });
                // Focus comes last, so the original is being edited when it is copied. The check
                // wants it still focused afterwards: the copy must not take the focus over.
                field->ActivateInputField();
                return field->gameObject();
            },
            [&](GameObject& original, GameObject& copy) {
                InputField* field = Get<InputField>(copy);
                EXPECT_EQ(field->text(), "Ada");
                EXPECT_FALSE(field->isFocused());
                EXPECT_TRUE(Get<InputField>(original)->isFocused());
                EXPECT_EQ(field->onEndEdit.ListenerCount(), 0u);
                EXPECT_EQ(field->onValueChanged.ListenerCount(), 0u);
            }},
        CopyCase{"a slider keeps its value, not its listeners",
                 [&](GameObject& canvas) {
                     auto* slider =
                         ui::CreateElement(&canvas, "Slider")->gameObject()->AddComponent<Slider>();
                     // Set before subscribing, so this change doesn't add to `clicks`.
                     slider->SetValue(0.25f);
                     slider->onValueChanged.Subscribe([&](float) { ++clicks; });
                     return slider->gameObject();
                 },
                 [&](GameObject&, GameObject& copy) {
                     EXPECT_FLOAT_EQ(Get<Slider>(copy)->value(), 0.25f);
                     EXPECT_EQ(Get<Slider>(copy)->onValueChanged.ListenerCount(), 0u);
                 }},
        CopyCase{
            "an animator starts from its default state on its own clock",
            [&](GameObject& canvas) {
                auto* animator =
                    ui::CreateElement(&canvas, "Animated")->gameObject()->AddComponent<Animator>();
                animator->controller = AnimatorController::Parse(kTwoStates, "test");
                // Leaves the default state, and the trigger below is one that the controller never
                // uses, so both would be visible in a copy that took the running state along.
                animator->Play("Long");
                animator->SetTrigger("Later");
                return animator->gameObject();
            },
            [&](GameObject& original, GameObject& copy) {
                Animator* animator = Get<Animator>(copy);
                EXPECT_TRUE(animator->IsInState("Idle"));
                EXPECT_FALSE(animator->IsTriggerSet("Later"));
                Animator* first = Get<Animator>(original);
                EXPECT_TRUE(first->IsInState("Long"));
                EXPECT_TRUE(first->IsTriggerSet("Later"));
                // Strictly greater: a copy that had taken over the original's clock would show the
                // same time.
                EXPECT_GT(first->stateTime(), animator->stateTime());
            }},
        CopyCase{"a renderer draws its own filter's mesh",
                 [&](GameObject&) {
                     GameObject* shape = scene().CreateGameObject("Shape");
                     shape->AddComponent<MeshFilter>(Triangle("A"));
                     // The call's result is dropped. It makes the original look up its mesh before
                     // being copied, so that anything it remembers from the lookup is there to be
                     // copied wrongly.
                     shape->AddComponent<MeshRenderer>()->drawnMesh();
                     return shape;
                 },
                 [&](GameObject& original, GameObject& copy) {
                     auto other = Triangle("B");
                     // Only the copy's filter changes. A copy still tied to the original's filter
                     // would go on drawing "A".
                     Get<MeshFilter>(copy)->SetSharedMesh(other);
                     EXPECT_EQ(Get<MeshRenderer>(copy)->drawnMesh(), other.get());
                     EXPECT_EQ(Get<MeshRenderer>(original)->drawnMesh()->name, "A");
                 }},
        CopyCase{"a renderer's own mesh and material stay its original's",
                 [&](GameObject&) {
                     GameObject* shape = scene().CreateGameObject("Shape");
                     // The calls to `mesh()` here and `material()` below are made for their
                     // effect: they give the original a mesh and a material of its own before it
                     // is copied. Without them there would be nothing for the copy to share by
                     // mistake.
                     shape->AddComponent<MeshFilter>(Triangle("A"))->mesh();
                     shape->AddComponent<MeshRenderer>()->SetSharedMaterial(
                         Material::Lit(Color::White(), 0));
                     Get<MeshRenderer>(*shape)->material();
                     return shape;
                 },
                 [&](GameObject& original, GameObject& copy) {
                     const std::shared_ptr<Mesh> originals = Get<MeshFilter>(original)->mesh();
                     EXPECT_NE(Get<MeshFilter>(copy)->mesh(), originals);
                     // Empties the copy's mesh, and the colour below turns its material red.
                     // Different pointers alone would not prove that the contents are separate, so
                     // the original must still have 3 vertices and be white.
                     Get<MeshFilter>(copy)->mesh()->SetVertices({});
                     EXPECT_EQ(originals->vertexCount(), 3);
                     const std::shared_ptr<Material> material =
                         Get<MeshRenderer>(original)->material();
                     EXPECT_NE(Get<MeshRenderer>(copy)->material(), material);
                     Get<MeshRenderer>(copy)->material()->SetColor({1, 0, 0});
                     EXPECT_EQ(material->color(), Color::White());
                 }},
        CopyCase{"a particle system starts without its original's particles",
                 [&](GameObject&) {
                     GameObject* sparks = scene().CreateGameObject("Sparks");
                     auto* system = sparks->AddComponent<ParticleSystem>();
                     // The copy takes this setting too. If it were on, the copy could start
                     // playing by itself, and neither count would be sure to stay at 0 or 10.
                     system->playOnAwake = false;
                     system->Emit(10);
                     return sparks;
                 },
                 [&](GameObject& original, GameObject& copy) {
                     EXPECT_EQ(Get<ParticleSystem>(copy)->particleCount(), 0);
                     EXPECT_FALSE(Get<ParticleSystem>(copy)->isPlaying());
                     EXPECT_EQ(Get<ParticleSystem>(original)->particleCount(), 10);
                 }},
    });
}

// The renderer's caches know a mesh, a material or a texture by its id and version: a copy,
// which may be edited, is never taken for its original.
TEST(AssetCopies, HaveTheirOwnIdAndStartTheirVersions) {
    // Each original is edited before it is copied, which takes its version past 1. Otherwise a
    // copy that kept the version could not be told from one that started again at 1.
    auto mesh = Triangle("A");
    mesh->lowDetail = Triangle("coarse");
    mesh->lods.push_back({Triangle("far"), 10});
    mesh->SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
    Mesh meshCopy(*mesh);
    Material material("Lit");
    material.SetColor({1, 0, 0});
    Material materialCopy(material);
    Texture texture(2, 2, Color(1, 0, 0));
    texture.MarkChanged();
    Texture textureCopy(texture);
    struct Case {
        const char* what;
        std::uint64_t id, copyId, version, copyVersion;
    } cases[] = {
        {"mesh", mesh->id(), meshCopy.id(), mesh->version(), meshCopy.version()},
        {"material", material.id(), materialCopy.id(), material.version(), materialCopy.version()},
        {"texture", texture.id(), textureCopy.id(), texture.version(), textureCopy.version()},
    };
    // The check on the original's version guards the test itself: were it 1, the check on the copy
    // below would prove nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(c.copyId, c.id);
        EXPECT_GT(c.version, 1u);
        EXPECT_EQ(c.copyVersion, 1u);
    }
    EXPECT_EQ(meshCopy.vertices(), mesh->vertices());
    EXPECT_EQ(meshCopy.lowDetail, nullptr) << "a copy, which may be edited, keeps no stand-ins";
    EXPECT_TRUE(meshCopy.lods.empty());
    EXPECT_EQ(materialCopy.color(), Color(1, 0, 0));
    EXPECT_EQ(textureCopy.GetPixel(1, 1), texture.GetPixel(1, 1));
}

}  // namespace
