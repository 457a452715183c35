/*
 * Drives an engine by hand, one frame at a time, and checks when component hooks, sequences, scene
 * loads, destruction and copying take effect. The fixture builds an empty scene 0, and the
 * recording components append a line to a shared journal from inside their hooks. A test typically
 * sets up objects, clears the journal, runs one step or frame and compares what was written since.
 * Effects that come at once are checked before RunFrame, deferred ones after it.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/Debug.h"

using namespace engine;
using namespace engine::testing;

namespace {

struct LifecycleTest : ::testing::Test {
    void SetUp() override {
        engine = MakeManualEngine();
        engine->scenes().Register(0, "Test", [](Scene&) {});
        engine->BuildSceneNow(0);
        scene = engine->scenes().activeScene();
    }
    std::vector<std::string> journal;  // outlives the engine, whose teardown still reports
    std::unique_ptr<Engine> engine;
    // Borrowed from the engine and read once in SetUp, so it does not follow a later scene change.
    Scene* scene = nullptr;
};

// A sequence logging the phase it resumes in, to show where sequences sit in the frame.
class PhaseProbe : public ComponentOf<PhaseProbe> {
public:
    // Must be set before the first frame: the hooks and sequences write through it without a null
    // check. Setting it right after AddComponent is early enough, since this class has no Awake.
    std::vector<std::string>* journal = nullptr;
    void Start() override {
        StartSequence("next", Next());
        StartSequence("eof", Eof());
    }
    Sequence Next() {
        co_await NextFrame();
        journal->push_back("seq.NextFrame");
    }
    Sequence Eof() {
        co_await EndOfFrame();
        journal->push_back("seq.EndOfFrame");
    }
    void Update() override { journal->push_back("probe.Update"); }
    void LateUpdate() override { journal->push_back("probe.LateUpdate"); }
};

}  // namespace

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    GameObject* go = scene->CreateGameObject("A");
    go->AddComponent<Recorder>(&journal);
    // Adding to an active object in a live scene runs Awake and OnEnable before AddComponent
    // returns; Start waits for the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    journal.clear();
    // 1/60 s per frame: the first frame holds no 0.02 s step, the second holds one.
    engine->RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
    journal.clear();
    // Two frames make 0.0333 s: one 0.02 s step runs ahead of Update and 0.0133 s is left over.
    engine->RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    journal.clear();
    Destroy(go);
    EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
    engine->RunFrame();
    EXPECT_EQ(journal.back(), "r.OnDestroy");
    EXPECT_EQ(journal[journal.size() - 2], "r.OnDisable");
}

// A stalled frame takes at most five 0.02 s steps and the game time past them is dropped, so
// the frames after it cost no more than usual (no step debt is carried over).
TEST_F(LifecycleTest, ALongFrameTakesFewStepsAndGameTimeSlows) {
    GameObject* go = scene->CreateGameObject("A");
    go->AddComponent<Recorder>(&journal);
    auto& clock = static_cast<ManualClock&>(engine->clock());
    engine->RunFrames(3);  // 0.05 s: two steps, 0.01 s towards the third
    auto stepsOf = [&](double frameSeconds) {
        journal.clear();
        clock.SetNextFrameSeconds(frameSeconds);
        engine->RunFrame();
        return std::count(journal.begin(), journal.end(), "r.FixedUpdate");
    };
    double before = Time::timeAsDouble();
    // The 0.01 s left over plus 0.3 s would hold fifteen steps; the limit stops at five.
    EXPECT_EQ(stepsOf(0.3), 5);
    // Five steps are 0.1 s, of which 0.01 s had already passed in earlier frames, so game time
    // moves on by 0.09 s.
    EXPECT_NEAR(Time::timeAsDouble() - before, 0.09, 1e-6) << "only the stepped time passes";
    EXPECT_NEAR(Time::deltaTime(), 0.09f, 1e-6f);
    // Nothing is left over after the cut, so 0.0167 s falls short of a step. The next such frame
    // reaches 0.0333 s, runs one and leaves 0.0133 s; 0.05 s more makes 0.0633 s, which holds
    // three.
    EXPECT_EQ(stepsOf(1.0 / 60.0), 0) << "the dropped time is not caught up";
    EXPECT_EQ(stepsOf(1.0 / 60.0), 1);
    EXPECT_EQ(stepsOf(0.05), 3) << "a frame within the budget runs at full speed";
}

TEST_F(LifecycleTest, SequencesResumeAfterUpdateAndAtEndOfFrame) {
    GameObject* go = scene->CreateGameObject("P");
    go->AddComponent<PhaseProbe>()->journal = &journal;
    engine->RunFrame();  // Start runs, both sequences arm
    journal.clear();
    engine->RunFrame();
    // No seq.EndOfFrame here: that sequence already finished in the first frame, before the clear.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"probe.Update", "seq.NextFrame", "probe.LateUpdate"}));
}

TEST_F(LifecycleTest, EndOfFrameSequenceResumesInTheFrameItStarted) {
    GameObject* go = scene->CreateGameObject("P");
    go->AddComponent<PhaseProbe>()->journal = &journal;
    engine->RunFrame();
    // seq.NextFrame is absent, as a wait begun in Start does not end until the following frame.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"probe.Update", "probe.LateUpdate", "seq.EndOfFrame"}));
}

TEST_F(LifecycleTest, DeactivationDisablesAndReactivationDoesNotRestart) {
    GameObject* parent = scene->CreateGameObject("Parent");
    GameObject* child = parent->CreateChild("Child");
    child->AddComponent<Recorder>(&journal);
    engine->RunFrame();
    journal.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child was never switched off itself; the hook comes from its parent's change, inside
    // SetActive and without a frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnDisable"}));
    engine->RunFrame();
    EXPECT_EQ(journal.size(), 1u) << "an inactive object gets no updates";
    parent->SetActive(true);
    EXPECT_EQ(journal.back(), "r.OnEnable");
    journal.clear();
    engine->RunFrame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Start"), 0) << "Start ran once only";
    EXPECT_EQ(journal.back(), "r.LateUpdate");
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    GameObject* go = scene->CreateGameObject("Sleeper");
    go->SetActive(false);
    go->AddComponent<Recorder>(&journal);
    EXPECT_TRUE(journal.empty());
    go->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyTwiceAndParentWithChildIsHarmless) {
    GameObject* parent = scene->CreateGameObject("Parent");
    GameObject* child = parent->CreateChild("Child");
    child->AddComponent<Recorder>(&journal, "child");
    parent->AddComponent<Recorder>(&journal, "parent");
    // Taken before the destruction, because the raw pointers cannot tell afterwards that their
    // objects are gone.
    Ref<GameObject> parentRef(parent), childRef(child);
    // The child is due to go both by itself and along with its parent, and the second pair of
    // calls reverses the order. Four requests must still give one OnDestroy per object.
    Destroy(child);
    Destroy(parent);
    Destroy(parent);
    Destroy(child);
    engine->RunFrame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "child.OnDestroy"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "parent.OnDestroy"), 1);
    EXPECT_TRUE(scene->roots().empty());
}

// Lookups are remembered per type: every change to an object's components must show at once.
TEST_F(LifecycleTest, ComponentLookupsFollowAddsDestroysAndCopies) {
    GameObject* object = scene->CreateGameObject("Object");
    // This miss matters to the lookup after the add: if AddComponent did not drop the remembered
    // answer, that lookup would still return null.
    EXPECT_EQ(object->GetComponent<Plain>(), nullptr) << "remembered as missing";
    Plain* first = object->AddComponent<Plain>();
    EXPECT_EQ(object->GetComponent<Plain>(), first);
    EXPECT_EQ(object->GetComponent<Component>(), first) << "a base type finds it too";
    Recorder* recorder = object->AddComponent<Recorder>(&journal);
    EXPECT_EQ(object->GetComponent<Recorder>(), recorder);
    Destroy(first);
    EXPECT_EQ(object->GetComponent<Plain>(), first) << "still there until the frame ends";
    engine->RunFrame();
    EXPECT_EQ(object->GetComponent<Plain>(), nullptr);
    // The answer kept for the base type has to change as well: it was first, and now must be the
    // remaining recorder.
    EXPECT_EQ(object->GetComponent<Component>(), recorder);
    int visited = 0;
    object->ForEachComponent<Plain>([&visited](Plain*) { ++visited; });
    EXPECT_EQ(visited, 0);
    Plain* second = object->AddComponent<Plain>();
    object->ForEachComponent<Plain>([&visited](Plain*) { ++visited; });
    EXPECT_EQ(visited, 1);
    GameObject* copy = Instantiate(*object, Vector3(0), math::Identity());
    ASSERT_NE(copy->GetComponent<Plain>(), nullptr);
    EXPECT_NE(copy->GetComponent<Plain>(), second) << "the copy's own, not the original's";
    EXPECT_EQ(copy->GetComponent<Recorder>()->gameObject(), copy);
}

TEST_F(LifecycleTest, InstantiateDeepCopiesAndWakesTheCopy) {
    GameObject templ("Ball");
    templ.AddComponent<Plain>()->value = 7;
    templ.CreateChild("Shine")->AddComponent<Recorder>(&journal);
    templ.SetLayer(11);
    EXPECT_TRUE(journal.empty()) << "a template outside any scene never wakes";
    GameObject* copy = Instantiate(templ, Vector3(1, 2, 3), math::Identity());
    EXPECT_EQ(copy->GetComponent<Plain>()->value, 7);
    EXPECT_EQ(copy->layer(), 11);
    EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 3));
    ASSERT_NE(copy->FindChild("Shine"), nullptr);
    EXPECT_NE(copy->GetComponent<Plain>(), templ.GetComponent<Plain>());
    // The only Recorder sits on the child, so these entries show that waking reaches the whole
    // copied tree and that the copied component writes to the same journal.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(LifecycleTest, SceneLoadKeepsPersistentObjectsAndFindsByPath) {
    engine->scenes().Register(1, "Game", [](Scene& s) {
        GameObject* frame = s.CreateGameObject("BoardFrame");
        frame->CreateChild("Main Camera")->CreateChild("Spotlight");
    });
    GameObject* keeper = scene->CreateGameObject("Keeper");
    Ref<GameObject> keeperRef(keeper);
    DontDestroyOnLoad(keeper);
    GameObject* doomed = scene->CreateGameObject("Doomed");
    Ref<GameObject> doomedRef(doomed);
    engine->scenes().LoadScene(1);
    engine->RunFrame();
    EXPECT_TRUE(keeperRef);
    EXPECT_FALSE(doomedRef);
    Scene* game = engine->scenes().activeScene();
    EXPECT_EQ(game->buildIndex(), 1);
    ASSERT_NE(game->Find("BoardFrame/Main Camera/Spotlight"), nullptr);
    EXPECT_EQ(game->Find("BoardFrame/Nope"), nullptr);
}

TEST_F(LifecycleTest, SceneBuilderWakesAfterFieldsAreSet) {
    struct Reader : ComponentOf<Reader> {
        int field = 0;
        // Tells two failures apart: -1 means Awake never ran, 0 that it ran before the builder set
        // the field.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = field; }
    };
    Reader* reader = nullptr;
    engine->scenes().Register(2, "Built", [&](Scene& s) {
        reader = s.CreateGameObject("R")->AddComponent<Reader>();
        reader->field = 42;
    });
    // Runs the builder before it returns, so the locals captured by reference are still alive. The
    // components wake only once the builder has set their fields, unlike those added to a live
    // scene.
    engine->BuildSceneNow(2);
    EXPECT_EQ(reader->seenInAwake, 42);
}

TEST_F(LifecycleTest, QuitReachesEveryComponentOnce) {
    scene->CreateGameObject("A")->AddComponent<Recorder>(&journal);
    engine->Quit();
    engine->Quit();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.OnApplicationQuit"), 1);
}

TEST_F(LifecycleTest, ComponentDisplayTextNamesObjectAndType) {
    auto* plain = scene->CreateGameObject("Managers")->AddComponent<Plain>();
    EXPECT_EQ(plain->DisplayText(), "Managers (Plain)");
}

namespace {
struct Pointer : ComponentOf<Pointer> {
    Ref<Plain> part;
    Ref<GameObject> elsewhere;
    // Lets Instantiate swap a reference into the template for its counterpart in the copy; without
    // it the copied part would go on pointing at the template's own Plain. The other reference is
    // not passed on, so it keeps the value it was copied with.
    void RemapReferences(const ObjectRemap& remap) override { remap.Remap(part); }
};
}  // namespace

TEST_F(LifecycleTest, InstantiatePointsReferencesIntoTheTemplateAtTheCopies) {
    GameObject templ("Icon");
    // The target is on a child and the reference on the root, so the remap has to cover the whole
    // tree.
    Plain* shadow = templ.CreateChild("Shadow")->AddComponent<Plain>();
    GameObject* outside = scene->CreateGameObject("Outside");
    auto* pointer = templ.AddComponent<Pointer>();
    pointer->part = shadow;
    pointer->elsewhere = outside;
    GameObject* copy = Instantiate(templ, Vector3(0), math::Identity());
    auto* copied = copy->GetComponent<Pointer>();
    ASSERT_TRUE(copied->part);
    EXPECT_EQ(copied->part.Get(), copy->FindChild("Shadow")->GetComponent<Plain>());
    EXPECT_NE(copied->part.Get(), shadow);
    EXPECT_EQ(copied->elsewhere.Get(), outside) << "references outside the template stay";
}
