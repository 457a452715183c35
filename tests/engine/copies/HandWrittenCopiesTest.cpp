#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "fixtures/copies/CopyLayout.h"

// These types copy member by member for Instantiate, because part of their state belongs to one
// object only (caches, Bullet bodies, handlers, running animations). A field added to one of them
// changes its size: this test then fails, so the author decides whether the copy takes it,
// updates the copy constructor, and records the new size here.
namespace {

TEST(HandWrittenCopies, EveryFieldIsCopiedOrLeftOutOnPurpose) {
    using namespace engine;
    copies::ExpectRecordedSizes({
        BALLFALL_LAYOUT(Text, 424),
        BALLFALL_LAYOUT(Animator, 296),
        BALLFALL_LAYOUT(InputField, 352),
        BALLFALL_LAYOUT(Slider, 248),
        BALLFALL_LAYOUT(Button, 240),
        BALLFALL_LAYOUT(PointerEventTrigger, 216),
        BALLFALL_LAYOUT(Rigidbody, 312),
        BALLFALL_LAYOUT(Collider, 232),
        BALLFALL_LAYOUT(MeshFilter, 112),
        BALLFALL_LAYOUT(MeshRenderer, 192),
        BALLFALL_LAYOUT(SkinnedMeshRenderer, 312),
        BALLFALL_LAYOUT(ParticleSystem, 448),
        BALLFALL_LAYOUT(Material, 232),
        BALLFALL_LAYOUT(Mesh, 280),
        BALLFALL_LAYOUT(Texture, 120),
    });
}

}  // namespace
