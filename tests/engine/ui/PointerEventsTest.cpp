/*
 * Feeds scripted pointer input to the UI and checks which element reacts and whether the press
 * belongs to the UI or to the game. Scripted steps take effect in the next frame, so a test queues
 * one, runs a frame and then reads Input and the counters. Who owns a press is decided where it
 * starts, and that holds until its release. The fixture supplies one centred button that counts
 * clicks, presses and releases; other tests cover it, lock it, drag on a pad or take the focus
 * away.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Records the pointer events an element receives.
class DragProbe : public ComponentOf<DragProbe>, public DragHandler, public PointerDownHandler {
public:
    std::vector<std::string> log;
    // Set by OnDrag alone, so it shows the last reported drag and not the point of the press or
    // release.
    Vector2 lastPosition{0, 0};
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData& e) override {
        log.push_back("drag");
        lastPosition = e.position;
    }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

// The button covers x 390 to 690 around the centre. The callbacks capture the fixture, whose
// counters start at 0 for each test because gtest makes a new fixture object every time.
struct ButtonTest : UiTest {
    void SetUp() override {
        UiTest::SetUp();
        button = ui::CreateButton(root(), "Play", ui::Placement::Centered({300, 120}), "Play");
        button->onClick.Subscribe([this] { ++clicks; });
        button->onPress.Subscribe([this] { ++presses; });
        button->onRelease.Subscribe([this] { ++releases; });
        // Runs a frame so that the button is laid out before the first scripted press.
        engine->RunFrame();
    }
    Button* button = nullptr;
    int clicks = 0, presses = 0, releases = 0;
    const Vector2 centre{540, 960};
    const Vector2 beside{540 + 200, 960};  // 50 px right of the button's edge
};

}  // namespace

// The press is marked as taken from the frame it begins up to and including the frame of its
// release, and no longer after that. Game code can therefore test the same flag on pointer down
// and on pointer up.
TEST_F(ButtonTest, ATapOnTheButtonClicksOnceAndIsTakenFromTheGame) {
    Input::Script().Press(centre);
    engine->RunFrame();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::pressTakenByUI());
    EXPECT_TRUE(Input::IsPointerOverUI());
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(clicks, 0) << "a click waits for the release";
    engine->RunFrame();
    EXPECT_TRUE(Input::pressTakenByUI()) << "the whole press stays the UI's";
    Input::Script().Release();
    engine->RunFrame();
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_TRUE(Input::pressTakenByUI()) << "including its release";
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(releases, 1);
    engine->RunFrames(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Input::pressTakenByUI());
}

// A click needs both ends on the button, while ownership looks at the start alone: dragging off
// the button stays with the UI, and dragging onto it stays with the game.
TEST_F(ButtonTest, PressesThatDoNotStartAndEndOnTheButtonDoNotClick) {
    struct Case {
        const char* name;
        Vector2 press, release;
        bool taken;
    };
    const Case cases[] = {
        {"beside it", beside, beside, false},
        {"dragged off it", centre, beside, true},
        {"dragged onto it", beside, centre, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case ends with a release, so the next one starts from a pointer that is up.
        Input::Script().Press(c.press);
        engine->RunFrame();
        EXPECT_EQ(Input::pressTakenByUI(), c.taken);
        Input::Script().Release(c.release);
        engine->RunFrame();
        EXPECT_EQ(clicks, 0);
    }
    // A complete tap afterwards shows that none of the failed presses left the button stuck.
    Tap(centre);
    EXPECT_EQ(clicks, 1);
}

// A button can be locked by its own flag or by a CanvasGroup on an ancestor, here the root. Both
// have to allow it before a tap counts.
TEST_F(ButtonTest, DisabledOrLockedButtonsNeitherClickNorTakeThePress) {
    button->SetInteractable(false);
    Tap(centre);
    EXPECT_EQ(clicks, 0);
    Input::Script().Press(centre);
    engine->RunFrame();
    EXPECT_FALSE(Input::pressTakenByUI());
    EXPECT_TRUE(Input::IsPointerOverUI()) << "it still covers the game";
    // Ends the open press, so that it cannot run into the taps below.
    Input::Script().Release();
    engine->RunFrame();

    button->SetInteractable(true);
    auto* group = root()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap(centre);
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    Tap(centre);
    EXPECT_EQ(clicks, 1);
}

// The veil is a later sibling, so it is drawn above the button and is hit first. It lets the
// pointer through when it is no raycast target itself, or when its group does not block rays.
TEST_F(ButtonTest, TheTopmostElementTakesThePointer) {
    // A veil drawn after the button covers it.
    Image* veil = ui::CreateImage(root(), "Veil", ui::Placement::Stretched(), Color(0, 0, 0, 0.5f));
    engine->RunFrame();
    EXPECT_EQ(ui->eventSystem().Raycast(centre), veil->gameObject());
    Tap(centre);
    EXPECT_EQ(clicks, 0);
    veil->raycastTarget = false;
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    // A group that lets rays through does the same for everything under it.
    veil->raycastTarget = true;
    veil->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap(centre);
    EXPECT_EQ(clicks, 2);
    // The label inside the button passes the press up to the button.
    EXPECT_EQ(ui->eventSystem().Raycast(centre), button->gameObject());
}

// The move of 4 px logs nothing. The next one passes the threshold and gives begin and drag in the
// same frame, so the log has two drags for three moves.
TEST_F(ButtonTest, DragsReportScreenPositionsAfterTheThreshold) {
    Image* pad =
        ui::CreateImage(root(), "Pad", ui::Placement::At({0, 0}, {400, 400}), Color::White());
    auto* probe = pad->gameObject()->AddComponent<DragProbe>();
    engine->RunFrame();
    Input::Script().Press({100, 100});
    engine->RunFrame();
    Input::Script().MoveTo({104, 100});  // under the threshold
    engine->RunFrame();
    Input::Script().MoveTo({150, 120});
    engine->RunFrame();
    Input::Script().MoveTo({600, 130});  // drags keep going outside the element
    engine->RunFrame();
    Input::Script().Release();
    engine->RunFrame();
    EXPECT_EQ(probe->log, (std::vector<std::string>{"down", "begin", "drag", "drag", "end"}));
    // The position is the raw screen point, not one relative to the pad or to where the press
    // began.
    EXPECT_EQ(probe->lastPosition, Vector2(600, 130));
    EXPECT_TRUE(Input::pressTakenByUI());
}

// Losing focus ends the press for the button, which gets its release callback but no click, while
// the game sees the pointer simply gone. The press that comes with the returning focus is dropped
// up to its release, and the tap after it works as usual.
TEST_F(ButtonTest, LosingFocusCancelsAPressWithoutClicking) {
    Input::Script().Press(centre);
    engine->RunFrame();
    Input::Script().LoseFocus();
    engine->RunFrame();
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_FALSE(Input::GetPointerUp()) << "the game sees no release, so no shot";
    EXPECT_EQ(releases, 1) << "the button lets go of its pressed look";
    Input::Script().RegainFocus().Press(centre);
    engine->RunFrame();
    Input::Script().Release();
    engine->RunFrame();
    EXPECT_EQ(clicks, 0) << "the tap that brings the game back is nobody's";
    Tap(centre);
    EXPECT_EQ(clicks, 1);
}
