/*
 * Builds the leaderboard overlay, the buttons that open it, the win card's star burst and the
 * shared particle bursts, creating the objects in code and wiring their components through public
 * fields. The board script gets a hidden template row, the player's own row and a list parent; the
 * screen script gets the container, the backdrop and the board. Taps go through engine::Ref
 * handles or look the screen up when pressed, so a tap after the target is gone does nothing. The
 * opening buttons attach to screens found by path, so those must already be on the canvas.
 */
#include "game/scenes/RewardsUi.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/SafeArea.h"
#include "game/core/ZavPlayerData.h"
#include "game/data/LocalizedText.h"
#include "game/effects/EffectManager.h"
#include "game/effects/GameplayBursts.h"
#include "game/effects/StarParticle.h"
#include "game/effects/StarParty.h"
#include "game/leaderboard/EditNameScript.h"
#include "game/leaderboard/LeaderBoardExampleScreen.h"
#include "game/leaderboard/LeaderBoardScript.h"
#include "game/leaderboard/LeaderboardCell.h"
#include "game/scenes/SceneUi.h"
#include "game/widgets/MirrorActive.h"
#include "game/widgets/UiKit.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using uikit::Placement;
namespace palette = uikit::palette;

// The board in canvas units: rows 95 apart (the list's 28-unit rows, drawn 3.4 times as large
// as on a small-canvas phone layout).
constexpr float kUnit = 3.4f;
constexpr float kRowSpacing = 28 * kUnit;
constexpr float kRowWidth = 270 * kUnit;
constexpr float kRowHeight = 26 * kUnit;
constexpr int kRowFont = 37;

// One particle system of the effect manager: short bursts in world space.
engine::ParticleSystem* Burst(GameObject* manager, const std::string& name, Color from, Color to,
                              engine::MinMaxValue speed, engine::MinMaxValue size, float gravity) {
    // The system emits nothing by itself: it does not play on awake, does not loop and has a rate
    // of zero, so other code has to ask for each burst.
    auto* system = manager->CreateChild(name)->AddComponent<engine::ParticleSystem>();
    system->playOnAwake = false;
    system->loop = false;
    system->rateOverTime = 0;
    system->shape.shapeType = engine::ParticleShape::Sphere;
    system->shape.radius = 0.3f;
    system->startSpeed = speed;
    system->startLifetime = {0.35f, 0.6f};
    system->startSize = size;
    system->startColor = from;
    system->startColorMax = to;
    system->gravityModifier = gravity;
    system->maxParticles = 2000;
    // Each particle shrinks to nothing over its life of 0.35 to 0.6 seconds, so it fades out by
    // size instead of popping off at full size.
    system->sizeOverLifetimeEnabled = true;
    system->sizeOverLifetime.keys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    return system;
}

// A star of a burst: the star picture with a tail behind it.
GameObject* StarTemplate(GameObject* parent) {
    // The tail is created before the star picture, so as the earlier sibling it is drawn behind
    // it.
    GameObject* star = Element(parent, "StarTemplate", Placement::Centered({60, 60}));
    auto* particle = star->AddComponent<StarParticle>();
    engine::Image* tail = uikit::Picture(star, "Tail", Placement::Centered({14, 90}, {0, 0}),
                                         UiSprites::Glow(64), Color(1, 0.9f, 0.4f, 0.55f));
    // With its pivot at the top middle the tail hangs from the star's centre, and turning or
    // scaling it keeps that end in place.
    tail->rectTransform()->SetPivot({0.5f, 1.0f});
    engine::Image* picture = uikit::Picture(star, "Star", Placement::Centered({60, 60}),
                                            UiSprites::Star(128), palette::kGold);
    particle->rectTRN = star->GetComponent<engine::RectTransform>();
    particle->star = picture->transform();
    particle->tail = tail->transform();
    particle->gravity = 900;
    // The template stays inactive so that the original never shows; a copy has to be activated
    // before it is visible.
    star->SetActive(false);
    return star;
}

StarParty* AddStarParty(GameObject* parent, const std::string& name, engine::RectTransform* around,
                        int amount, bool playWhenEnabled) {
    // The template lives under the stretched holder, in the same canvas space as the rect the
    // party is centred on. `around` is not moved or owned here.
    GameObject* holder = Element(parent, name, Placement::Stretched());
    auto* party = holder->AddComponent<StarParty>();
    party->amount = amount;
    party->partyTRN = around;
    party->particleTemplate = StarTemplate(holder)->transform();
    party->playWhenEnabled = playWhenEnabled;
    return party;
}

// One row of the board: rank, flag, name, score.
LeaderboardCell* Cell(GameObject* parent, const std::string& name, bool mine) {
    // The row stretches across its parent's width and is centred on its bottom edge, so its
    // anchored y is the height of the row's middle above the parent's base line.
    GameObject* row =
        Element(parent, name, {{0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {0, kRowHeight}});
    row->AddComponent<engine::CanvasGroup>();
    auto* cell = row->AddComponent<LeaderboardCell>();
    UiSprites::Style style = mine ? uikit::CallToActionStyle() : uikit::HudStyle();
    uikit::Panel(row, "Background", Placement::Stretched(), 30, style);
    // The player's row is warm with dark ink; the others dark with light ink.
    const Color ink = mine ? palette::kInk : palette::kText;
    // Across a 918-wide row the rank spans 14 to 224, the flag 244 to 316, the name 336 to 696 and
    // the score 706 to 896. Widening one column means moving its neighbour.
    cell->rankLabel = uikit::Label(row, "Rank", Placement::At({0, 0.5f}, {210, 70}, {14, 0}), "",
                                   kRowFont, mine ? ink : palette::kSoftText);
    cell->rankLabel->alignment = engine::TextAnchor::MiddleRight;
    // No sprite yet: the flag differs from row to row, so only its place is set here.
    cell->flag = uikit::Picture(row, "Flag", Placement::At({0, 0.5f}, {72, 48}, {244, 0}), nullptr);
    cell->nameLabel =
        uikit::Label(row, "Name", Placement::At({0, 0.5f}, {360, 70}, {336, 0}), "", kRowFont, ink);
    cell->nameLabel->alignment = engine::TextAnchor::MiddleLeft;
    cell->scoreLabel = uikit::Label(row, "Score", Placement::At({1, 0.5f}, {190, 70}, {-22, 0}), "",
                                    kRowFont, mine ? ink : palette::kGold);
    cell->scoreLabel->alignment = engine::TextAnchor::MiddleRight;
    return cell;
}

engine::Button* ChipButton(GameObject* parent, const std::string& name, const Placement& at,
                           const std::string& key, const std::string& text, int size) {
    // A corner radius of half the height gives round ends, for example 52 on a chip 104 tall. The
    // placement therefore needs its real height in `at.size`.
    engine::Image* chip = uikit::Panel(parent, name, at, at.size.y * 0.5f, uikit::HudStyle());
    chip->raycastTarget = true;
    auto* button = chip->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = chip;
    // The text passed in becomes the fallback shown when `key` has no translation.
    Translated(uikit::Label(chip->gameObject(), "Label", Placement::Stretched(), text, size,
                            palette::kText),
               key);
    return button;
}

// The name editor over the player's own row: a pencil that opens a field over the name.
void NameEditor(LeaderBoardScript* board, LeaderboardCell* mine, GameObject* boardRoot) {
    // The editor sits on the board root rather than on the row, and writes to the row through the
    // label it is given.
    auto* editor = boardRoot->AddComponent<EditNameScript>();
    editor->userLabel = mine->nameLabel;
    // The pencil fills 246 to 322, the place of the flag, which the caller switches off for this
    // row.
    engine::Button* pencil =
        ChipButton(mine->gameObject(), "EditName", Placement::At({0, 0.5f}, {76, 76}, {246, 0}),
                   "EditName", "\u270E", 40);
    // `editButton` takes the pencil's animator, not the button component itself.
    board->editButton = uikit::AddAnimator(pencil->gameObject(), "edit_button");
    // The click handler can outlive the editor, so it holds a Ref and checks it on every tap
    // instead of keeping the raw pointer.
    engine::Ref<EditNameScript> edit(editor);
    pencil->onClick.Subscribe([edit] {
        if (EditNameScript* e = edit.Get()) e->StartEdit();
    });

    // The box spans 330 to 730, wider than the name at 336 to 696, and is nearly opaque, so the
    // old name does not show through while a new one is typed. It is created after the labels and
    // so lies above them.
    engine::Image* box = engine::ui::CreateImage(mine->gameObject(), "NameField",
                                                 Placement::At({0, 0.5f}, {400, 80}, {330, 0}),
                                                 Color(0.05f, 0.06f, 0.14f, 0.96f));
    auto* field = box->gameObject()->AddComponent<engine::InputField>();
    field->targetGraphic = box;
    field->textComponent = uikit::Label(box->gameObject(), "Text", Placement::Stretched(), "",
                                        kRowFont, palette::kText);
    field->textComponent->alignment = engine::TextAnchor::MiddleLeft;
    field->placeholder = Translated(uikit::Label(box->gameObject(), "Hint", Placement::Stretched(),
                                                 "Your name", kRowFont, palette::kSoftText, false),
                                    "YourName");
    editor->field = field;
}

void BuildLeaderboardScreen(GameObject* canvas) {
    GameObject* root = Element(canvas, "LeaderboardScreen", Placement::Stretched());
    // The screen component goes on the root and the container is a child, so switching the
    // container off does not switch off the component that has to bring it back.
    GameObject* container = Element(root, "Container", Placement::Stretched());
    auto* screen = root->AddComponent<LeaderBoardExampleScreen>();
    screen->container = container;
    // The backdrop takes every press: nothing under the board reacts while it shows.
    Color ink = palette::kInk;
    ink.a = 0.9f;
    screen->fade = engine::ui::CreateImage(container, "Fade", Placement::Stretched(), ink);
    // The same value goes to the image and to the screen, so the alpha the screen knows matches
    // the one the backdrop was built with.
    screen->fadeAlpha = ink.a;

    GameObject* safe = Element(container, "Safe", Placement::Stretched());
    // Only the content is fitted to the safe area; the backdrop stays outside it and still reaches
    // the screen edges.
    safe->AddComponent<engine::SafeAreaFitter>();
    uikit::Panel(safe, "Card", Placement::Centered({980, 1560}, {0, 40}), 64, uikit::CardStyle());
    Translated(uikit::Label(safe, "Title", Placement::Centered({900, 110}, {0, 740}), "Leaderboard",
                            72, palette::kGold),
               "Leaderboard", true);

    // The list: the player's row sits three rows above the board's base line.
    GameObject* boardRoot =
        Element(safe, "Board", Placement::Centered({kRowWidth, 0}, {0, -3 * kRowSpacing + 60}));
    // The board has no height, so its position is its base line: -3 * 95.2 + 60 = -225.6. The
    // player's row, 285.6 above that, lands at 60 from the safe area's centre whatever the spacing
    // is.
    auto* board = boardRoot->AddComponent<LeaderBoardScript>();
    board->rowSpacing = kRowSpacing;
    board->container = container;
    // The list has no height either and shares the board's base line, so rows placed under it and
    // the player's row use the same y values.
    GameObject* list = Element(boardRoot, "List", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 0}});
    board->parent = list->transform();
    LeaderboardCell* rowTemplate = Cell(boardRoot, "RowTemplate", false);
    // Only copies of this row should be seen, so the template itself is switched off.
    rowTemplate->gameObject()->SetActive(false);
    board->cellTemplate = rowTemplate;
    LeaderboardCell* mine = Cell(boardRoot, "MyRow", true);
    mine->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 3 * kRowSpacing});
    // The player's own row shows no flag (the game never asks where they live); the pencil
    // sits there instead.
    mine->flag->gameObject()->SetActive(false);
    // Clearing the pointer as well as hiding the object keeps later code that fills the cell from
    // treating this row as one with a flag.
    mine->flag = nullptr;
    board->myCell = mine;
    board->cellAnim = uikit::AddAnimator(mine->gameObject(), "leaderboard_cell");
    NameEditor(board, mine, boardRoot);
    // The stars centre on the player's row and wait for a call; unlike the win card's party, this
    // one does not start when it is enabled.
    board->starParty =
        AddStarParty(safe, "Stars", mine->GetComponent<engine::RectTransform>(), 24, false);

    engine::Text* unavailable = Translated(
        uikit::Label(safe, "Unavailable", Placement::Centered({900, 120}, {0, 80}),
                     "The leaderboard is not available right now", 40, palette::kSoftText, false),
        "LeaderboardUnavailable");
    board->noConnection = unavailable->gameObject();
    // The message starts hidden. The board holds its object as `noConnection` so that it can be
    // shown in place of the rows.
    unavailable->gameObject()->SetActive(false);

    engine::Ref<LeaderBoardExampleScreen> self(screen);
    ChipButton(safe, "Close", Placement::Centered({420, 110}, {0, -690}), "Close", "Close", 48)
        ->onClick.Subscribe([self] {
            if (LeaderBoardExampleScreen* s = self.Get()) s->Hide();
        });
    screen->leaderBoard = board;
}

// "See your rank" under the win card, and a board chip on the start screen; both sit above
// their screen's full-screen tap so they take their own presses.
void BuildLeaderboardButtons(GameObject* canvas) {
    // Makes a click handler for one of two openings. With a score of 120 at level start and 150
    // now, `climb` opens the board with (120, 150), while the plain one passes (150, 150), so
    // there is no change to show.
    auto open = [](bool climb) {
        return [climb] {
            // The screen and the score are read at the tap, not when the button is built, so the
            // handler sees current values and copes with a screen that does not exist.
            LeaderBoardExampleScreen* screen = LeaderBoardExampleScreen::Instance();
            if (!screen) return;
            const int now = ZavPlayerData::score;
            screen->Open(climb ? LeaderBoardExampleScreen::scoreAtLevelStart : now, now);
        };
    };
    // A missing screen just means its button is not built; nothing reports it.
    if (GameObject* safe = canvas->FindChild("LevelEndScreen/Container/Safe")) {
        GameObject* holder = Element(safe, "RankButtonHolder", Placement::Stretched());
        engine::Button* button =
            ChipButton(holder, "SeeYourRank", Placement::Centered({520, 104}, {0, -300}),
                       "SeeYourRank", "See your rank", 44);
        button->onClick.Subscribe(open(true));
        // The mirror sits on the holder, not on the button it targets: on the button it would be
        // switched off together with it and could not turn it on again.
        auto* mirror = holder->AddComponent<MirrorActive>();
        mirror->source = safe->FindChild("WinView");
        mirror->target = button->gameObject();
    }
    if (GameObject* start = canvas->FindChild("StartScreen/Container")) {
        GameObject* safe = Element(start, "BoardChipSafe", Placement::Stretched());
        safe->AddComponent<engine::SafeAreaFitter>();
        ChipButton(safe, "Leaderboard", Placement::At({0, 1}, {330, 100}, {40, -40}), "Leaderboard",
                   "\U0001F3C6 Leaderboard", 40)
            ->onClick.Subscribe(open(false));
    }
    // A celebration on the win card as it shows.
    if (GameObject* win = canvas->FindChild("LevelEndScreen/Container/Safe/WinView")) {
        // This party plays each time it is enabled, and as a child of the win view it is enabled
        // along with that view.
        if (GameObject* card = win->FindChild("Card"))
            AddStarParty(win, "WinStars", card->GetComponent<engine::RectTransform>(), 30, true);
    }
}

}  // namespace

void BuildEffects(engine::GameObject* managersRoot) {
    // Gravity sets the bursts apart: Pick floats at 0, Poof sinks slowly at 0.3, Splash falls at
    // 0.6 and Metal drops at the full 1.0.
    GameObject* manager = managersRoot->CreateChild("EffectManager");
    manager->AddComponent<EffectManager>();
    // In PartyEffect order: Splash, Pick, Poof, Metal.
    Burst(manager, "Splash", Color(0.55f, 0.85f, 1.0f, 0.9f), Color(1, 1, 1, 0.9f), {1.5f, 3.0f},
          {0.12f, 0.22f}, 0.6f);
    Burst(manager, "Pick", Color(1, 0.95f, 0.5f, 1), Color(1, 1, 1, 1), {1.0f, 2.0f}, {0.1f, 0.18f},
          0.0f);
    Burst(manager, "Poof", Color(1, 1, 1, 0.9f), Color(1, 0.9f, 0.7f, 0.9f), {2.5f, 5.0f},
          {0.3f, 0.55f}, 0.3f);
    Burst(manager, "Metal", Color(0.75f, 0.78f, 0.85f, 1), Color(0.95f, 0.95f, 1, 1), {2.0f, 4.0f},
          {0.08f, 0.14f}, 1.0f);
    manager->AddComponent<GameplayBursts>();
}

void BuildRewardsUi(engine::GameObject* canvas) {
    // Run this after the start and level-end screens are built, since the second call searches the
    // canvas for them.
    BuildLeaderboardScreen(canvas);
    BuildLeaderboardButtons(canvas);
}

}  // namespace game
