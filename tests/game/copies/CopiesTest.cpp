/*
 * Copies game components and checks which parts of their state travel with the copy. Each case has
 * a name, a function that builds an original in the state to be tested, and a function that
 * compares the original with its copy. The checks look both ways: the copy must start without the
 * original's running state, and using the copy must leave the original as it was.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "fixtures/copies/CopyCases.h"
#include "game/audio/AudioManager.h"
#include "game/curves/ZavSplineMeshes.h"
#include "game/curves/ZavSplineScript.h"
#include "game/flow/GoalIconDisplay.h"
#include "game/popups/PopupBase.h"

// The game's components copied by Instantiate (goal icons, pooled sounds, spline pieces,
// popups) take their settings and leave behind what belongs to their original: a running
// bounce, a pool of sources, a built mesh, a callback bound by whoever showed the popup.
namespace {

using namespace game;
using copies::CopyCase;
using engine::GameObject;
using engine::Vector3;

// The smallest concrete popup: its Init does nothing, so the popup case sees only what the base
// class holds and copies.
class PlainPopup : public engine::ComponentOf<PlainPopup, PopupBase> {
public:
    void Init() override {}
};

// The checks use the result without a null test, so the component must sit on the object itself.
template <typename T>
T* Get(GameObject& object) {
    return object.GetComponent<T>();
}

using GameCopies = copies::CopyScene;

TEST_F(GameCopies, TakeTheSettingsAndLeaveTheOriginalsStateBehind) {
    // Counts calls of the original popup's callback. It is declared out here because the callback
    // captures it by reference and it is read after all cases have run.
    int hidden = 0;
    ExpectEach({
        CopyCase{"a goal icon does not share its original's bounce",
                 [&](GameObject& canvas) {
                     auto* icon = engine::ui::CreateElement(&canvas, "Goal")
                                      ->gameObject()
                                      ->AddComponent<GoalIconDisplay>();
                     icon->shadow = engine::ui::CreateImage(
                         icon->gameObject(), "Shadow", engine::ui::Placement::Centered({50, 50}));
                     // Started before the copy is made, so there is a running bounce that a copy
                     // could wrongly share.
                     icon->DoBounce();
                     return icon->gameObject();
                 },
                 [&](GameObject& original, GameObject& copy) {
                     GoalIconDisplay* icon = Get<GoalIconDisplay>(copy);
                     icon->BindCopiedParts(*Get<GoalIconDisplay>(original));
                     EXPECT_FALSE(icon->bounceSequence.IsActive());
                     icon->DoBounce();
                     EXPECT_TRUE(icon->bounceSequence.IsActive());
                     // Ending the copy's bounce must not end the original's. If both held the same
                     // sequence, the next check would find it stopped.
                     icon->bounceSequence.Kill();
                     EXPECT_TRUE(Get<GoalIconDisplay>(original)->bounceSequence.IsActive());
                 }},
        CopyCase{"a sound manager starts without its original's pool",
                 [&](GameObject&) {
                     // Asleep, as a template is: an awake copy would give way to the first.
                     GameObject* managers = scene().CreateGameObject("Managers");
                     managers->SetActive(false);
                     auto* audio = managers->AddComponent<AudioManager>();
                     GameObject* pooled = managers->CreateChild("Pooled");
                     // One pooled source is enough to tell the two apart: a copy that inherited
                     // the list would report it as not empty.
                     audio->audioSources.emplace_back(pooled->AddComponent<engine::AudioSource>());
                     return managers;
                 },
                 [&](GameObject& original, GameObject& copy) {
                     EXPECT_TRUE(Get<AudioManager>(copy)->audioSources.empty());
                     EXPECT_EQ(Get<AudioManager>(original)->audioSources.size(), 1u);
                 }},
        CopyCase{
            "a spline piece builds its own mesh from its own spline",
            [&](GameObject&) {
                GameObject* piece = scene().CreateGameObject("Piece");
                auto* spline = piece->AddComponent<ZavSplineScript>();
                // The original is a closed square with sides of 2; the check later gives the copy
                // one with sides of 6, so the extent of a mesh tells which spline it came from.
                spline->points = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
                spline->loop = true;
                spline->smoothSegments = 1;
                piece->AddComponent<engine::MeshRenderer>();
                piece->AddComponent<ZavSplineMesh>()->depth = 0.5f;
                return piece;
            },
            [&](GameObject& original, GameObject& copy) {
                const std::shared_ptr<engine::Mesh> mesh =
                    Get<ZavSplineMesh>(original)->builtMesh();
                // A copy of the bounds by value, taken before the other spline changes, so that a
                // later change to the original's mesh would show.
                const engine::Bounds before = mesh->bounds();
                Get<ZavSplineScript>(copy)->points = {{0, 0, 0}, {6, 0, 0}, {6, 6, 0}, {0, 6, 0}};
                // The copy's mesh is read only after a frame with the new points in place.
                engine_->RunFrame();
                const std::shared_ptr<engine::Mesh> own = Get<ZavSplineMesh>(copy)->builtMesh();
                // Stops the case here if no mesh was built, since its bounds are read below.
                ASSERT_NE(own, nullptr);
                EXPECT_NE(own, mesh);
                EXPECT_EQ(Get<engine::MeshFilter>(copy)->sharedMesh(), own);
                // Anything past 5 must come from the copy's 6-unit square, as the original's
                // points end at x = 2.
                EXPECT_GT(own->bounds().max().x, 5.0f);
                EXPECT_EQ(mesh->bounds().max(), before.max());
                EXPECT_EQ(Get<engine::MeshFilter>(original)->sharedMesh(), mesh);
            }},
        CopyCase{"a popup starts without the callback its original was shown with",
                 [&](GameObject& canvas) {
                     GameObject* card = canvas.CreateChild("Card");
                     // Switched off before the popup is added, so the original is never active
                     // while it is being built.
                     card->SetActive(false);
                     auto* popup = card->AddComponent<PlainPopup>();
                     popup->duration = 0.25f;
                     popup->OnHide = [&] { ++hidden; };
                     return card;
                 },
                 [&](GameObject&, GameObject& copy) {
                     PlainPopup* popup = Get<PlainPopup>(copy);
                     EXPECT_FLOAT_EQ(popup->duration, 0.25f);
                     EXPECT_FALSE(popup->OnHide);
                     EXPECT_FALSE(popup->hiding());
                 }},
    });
    // Building, copying and checking the popup must not have fired the original's callback.
    EXPECT_EQ(hidden, 0);
}

}  // namespace
