#include "game/scenes/GameUi.h"

#include <array>
#include <cctype>
#include <functional>
#include <map>
#include <string>

#include "engine/platform/Paths.h"
#include "engine/render/Texture.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiSortingGroup.h"
#include "game/audio/SoundLibrary.h"
#include "game/data/LocalizedText.h"
#include "game/flow/GoalCounterController.h"
#include "game/flow/GoalIconDisplay.h"
#include "game/flow/MoveCounter.h"
#include "game/levels/BallType.h"
#include "game/lives/HealthScript.h"
#include "game/lives/ZavDangerScript.h"
#include "game/scenes/LevelMapUi.h"
#include "game/scenes/RewardsUi.h"
#include "game/scenes/SceneUi.h"
#include "game/scenes/SettingsUi.h"
#include "game/ui/BigClearShake.h"
#include "game/ui/ButtonMethods.h"
#include "game/ui/CoinLabels.h"
#include "game/ui/GameScreen.h"
#include "game/ui/GoalIconSymbol.h"
#include "game/ui/HideUI.h"
#include "game/ui/LevelEndScreen.h"
#include "game/ui/LevelEndSounds.h"
#include "game/ui/LevelFailedScreen.h"
#include "game/ui/StartScreen.h"
#include "game/widgets/NarrowFit.h"
#include "game/widgets/SafeZone.h"
#include "game/widgets/SaveWarningNotice.h"
#include "game/widgets/SwipeGlow.h"
#include "game/widgets/UICanvasScript.h"
#include "game/widgets/UiKit.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using uikit::Placement;
namespace palette = uikit::palette;

// The HUD's backdrop alphas: how much of the field still shows behind each screen.
constexpr float kStartFadeAlpha = 0.84f;
// Backdrop writes this into the ink colour's alpha, so a higher number hides more: 0.78 lets about
// 22 percent of the field through, against 16 percent for the start screen's 0.84.
constexpr float kEndFadeAlpha = 0.78f;

// A ball picture of the shipped pack (for decoration; the goal icons take the current pack's).
std::shared_ptr<engine::Sprite> BallIcon(const std::string& colour) {
    // A static local, so the sprites outlive the scene and a rebuilt interface reuses them. The
    // map has no lock, so call this from one thread.
    static std::map<std::string, std::shared_ptr<engine::Sprite>> icons;
    const std::string path = engine::Paths::Content("balls/icons/" + colour + ".png");
    auto it = icons.find(path);
    if (it != icons.end()) return it->second;
    auto sprite = engine::Sprite::Create(engine::Texture::LoadFromFile(path));
    // Whatever Create returned is stored, even an empty pointer, so a path that has an entry is
    // not loaded again and a file changed on disk is not picked up.
    icons.emplace(path, sprite);
    return sprite;
}

GameObject* Stretched(GameObject* parent, const std::string& name) {
    return Element(parent, name, Placement::Stretched());
}

// Content kept clear of notches and rounded corners.
GameObject* SafePanel(GameObject* parent) {
    // Only the content goes in here. Backdrops and full-screen tap areas are put on the container
    // instead, so they still reach the edges of the screen.
    GameObject* safe = Stretched(parent, "Safe");
    safe->AddComponent<engine::SafeAreaFitter>();
    return safe;
}

// The common frame of a screen: the component's object covers the canvas, the content sits
// in its container, hidden until the screen shows.
template <typename Screen>
Screen* AddScreen(GameObject* canvas, const std::string& name, std::vector<GameState> states,
                  GameObject*& container) {
    // The component sits on the root and the content on a child, so switching the container off
    // leaves the component's own object active and able to show it again. `container` is an out
    // parameter: callers pass in a null pointer and build into what comes back.
    GameObject* root = Stretched(canvas, name);
    container = Stretched(root, "Container");
    auto* screen = root->AddComponent<Screen>();
    screen->showStates = std::move(states);
    screen->container = container;
    return screen;
}

// Works on a copy of the palette colour and uses no sprite, giving a plain tinted sheet. Call it
// before adding other content to the container, or it will cover that content.
engine::Image* Backdrop(GameObject* container, float alpha) {
    Color colour = palette::kInk;
    colour.a = alpha;
    return uikit::Picture(container, "Fade", Placement::Stretched(), nullptr, colour);
}

// The label shows the text of `key` in the player's language; its own text is the English.
// A pulsing call to action: a warm pill with white capitals.
GameObject* PromptPill(GameObject* parent, const std::string& key, const std::string& text,
                       const Placement& at) {
    const Vector2 size = at.size;
    engine::Image* pill =
        uikit::Panel(parent, key + "Prompt", at, size.y * 0.5f, uikit::CallToActionStyle());
    // A glint crossing the pill, kept clear of its round ends.
    const Vector2 glintFrom{-200, 0}, glintTo{200, 0};
    engine::Image* glint =
        uikit::Picture(pill->gameObject(), "Glint", Placement::Centered({110, 130}, glintFrom),
                       UiSprites::Glow(128), Color(1, 1, 0.92f, 0.34f));
    auto* sweep = glint->gameObject()->AddComponent<SwipeGlow>();
    sweep->startPosition = glintFrom;
    sweep->endPosition = glintTo;
    sweep->Duration = 0.6f;
    sweep->WaitTime = 1.4f;
    Translated(uikit::Label(pill->gameObject(), "Label", uikit::InsidePill(size.y), text, 62,
                            palette::kText),
               key, true);
    uikit::AddAnimator(pill->gameObject(), "tap_prompt");
    return pill->gameObject();
}

// The order here is the order from left to right in each row of balls. A colour added here needs
// an icon file under its lower-case name, and RowOfBalls has its width set for five.
constexpr std::array<BallType, 5> kDotColours = {BallType::Yellow, BallType::Pink, BallType::Blue,
                                                 BallType::Green, BallType::Purple};

// Gives the lower-case name that serves both as the icon's file name and as the dot's object name.
std::string IconName(BallType colour) {
    std::string name(BallTypeName(colour));
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// A centred row of the five ball colours; a hidden dot leaves no gap.
std::vector<std::pair<BallType, engine::Ref<GameObject>>> RowOfBalls(GameObject* parent,
                                                                     Vector2 centre, float size,
                                                                     float spacing) {
    // `spacing` is the distance between ball centres, while the layout group wants the gap between
    // edges, hence the subtraction below. On the start screen, size 116 and spacing 142 give a row
    // 710 wide with gaps of 26.
    GameObject* row = Element(parent, "Balls", Placement::Centered({5 * spacing, size}, centre));
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    layout->spacing = spacing - size;
    std::vector<std::pair<BallType, engine::Ref<GameObject>>> dots;
    for (BallType colour : kDotColours) {
        const std::string name = IconName(colour);
        engine::Image* dot =
            uikit::Picture(row, name, Placement::Centered({size, size}), BallIcon(name));
        // The colour is kept beside its dot so that the owner can show or hide dots by colour. The
        // win view stores the list; the start screen, which shows the full row, drops it.
        dots.emplace_back(colour, dot->gameObject());
    }
    return dots;
}

// A rounded button with a label, calling `onClick`.
// A pill button; its label shows the text of `key` in the player's language.
engine::Button* TextButton(GameObject* parent, const std::string& name, const Placement& at,
                           const std::string& key, const std::string& text, int fontSize,
                           UiSprites::Style style, std::function<void()> onClick) {
    // Half the height as radius makes a pill of any size: a button 120 high gets a radius of 60.
    engine::Image* panel = uikit::Panel(parent, name, at, at.size.y * 0.5f, style);
    // The panel is the surface the finger hits, so it has to take part in hit tests; the home
    // button turns this on in the same way.
    panel->raycastTarget = true;
    engine::Text* label =
        Translated(uikit::Label(panel->gameObject(), "Label", uikit::InsidePill(at.size.y), text,
                                fontSize, palette::kText),
                   key);
    auto* button = panel->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = panel;
    button->onClick.Subscribe(std::move(onClick));
    // The label is passed along as the content that reacts to the press together with the button.
    AddPressFeedback(button, label->gameObject());
    return button;
}

void BuildStartScreen(GameObject* canvas, ButtonMethods* buttons) {
    GameObject* container = nullptr;
    auto* screen = AddScreen<StartScreen>(canvas, "StartScreen", {GameState::MainMenu}, container);
    screen->fade = Backdrop(container, kStartFadeAlpha);
    engine::Ref<ButtonMethods> methods(buttons);

    GameObject* safe = SafePanel(container);
    uikit::Picture(safe, "Glow", Placement::Centered({1300, 1300}, {0, 120}), UiSprites::Glow(256),
                   Color(0.45f, 0.4f, 1.0f, 0.22f));
    GameObject* titleGroup =
        Element(safe, "Title", Placement::At({0.5f, 1}, {1000, 200}, {0, -250}));
    GameObject* floating = Element(titleGroup, "Float", Placement::Centered({1000, 200}));
    uikit::AddAnimator(floating, "title_float");
    uikit::Label(floating, "Name", Placement::Centered({1000, 150}, {0, 24}),
                 "<color=#FFD21F>B</color><color=#FF4FA8>A</color><color=#3D86FF>L</color>"
                 "<color=#2FE25A>L</color><color=#A55BFF>F</color><color=#FFD21F>A</color>"
                 "<color=#FF4FA8>L</color><color=#3D86FF>L</color>",
                 124, palette::kText);
    Translated(uikit::Label(floating, "Tagline", Placement::Centered({1000, 56}, {0, -72}),
                            "Match the colours, fill the boxes", 38, palette::kSoftText, false),
               "Tagline");

    // The map between the title and the Play button; it grows with a taller screen.
    Placement mapAt = Placement::Stretched();
    constexpr float kMapBottom = 500, kMapTop = -380;  // from the bottom, from the top
    mapAt.size = {0, kMapTop - kMapBottom};
    mapAt.position = {0, (kMapTop + kMapBottom) * 0.5f};
    screen->map = BuildLevelMap(safe, mapAt);
    screen->map->starTotalLabel =
        BuildStarTotal(safe, Placement::At({1, 1}, {230, 100}, {-186, -46}));

    GameObject* prompt =
        PromptPill(safe, "Play", "Play", Placement::At({0.5f, 0}, {640, 150}, {0, 250}));
    auto* play = prompt->AddComponent<engine::Button>();
    if (auto* pill = prompt->GetComponent<engine::Image>()) {
        pill->raycastTarget = true;
        play->targetGraphic = pill;
    }
    play->onClick.Subscribe([methods] {
        if (ButtonMethods* b = methods.Get()) b->OnClickStartLevel();
    });
    screen->tapLabel = prompt;
    engine::Text* blitz =
        Translated(uikit::Label(safe, "BlitzNotice", Placement::At({0.5f, 0}, {1000, 60}, {0, 430}),
                                "Blitz level: beat the clock!", 42, palette::kGold, true),
                   "BlitzNotice");
    screen->map->blitzNotice = blitz->gameObject();
    AddSettingsButton(safe, Placement::At({1, 1}, {124, 124}, {-34, -34}), buttons);
    Translated(uikit::Label(safe, "Hint", Placement::At({0.5f, 0}, {1000, 56}, {0, 150}),
                            "Drag to aim, let go to shoot", 38, palette::kSoftText, false),
               "AimHint");
}

// The template every goal icon copies: a chip with the dim colour, the bright copy that pops
// in over it, and the count under them.
std::shared_ptr<GameObject> GoalIconTemplate() {
    // The object is made outside the scene and owned by the returned pointer, so it lives only as
    // long as somebody keeps that pointer; the goal counter does.
    auto root = std::make_shared<GameObject>("GoalIcon");
    auto* rect = root->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({170, 206});
    uikit::Panel(root.get(), "Chip", Placement::Centered({170, 206}), 40, uikit::HudStyle());
    // Shared by the dim ball, the bright ball and the symbol so that they lie exactly over each
    // other. The ball covers y -35 to 83 and the count's box -96 to -32, both within the chip's
    // 103 to either side of the middle.
    const Vector2 ballAt{0, 24};
    // Starts without a sprite, since the picture depends on the goal's colour and the pack in use.
    // The low alpha makes this the dim ball.
    engine::Image* icon =
        uikit::Picture(root.get(), "Icon", Placement::Centered({118, 118}, ballAt), nullptr,
                       Color(1, 1, 1, 0.25f));
    // Despite its name this is the bright copy: it comes after the dim icon, at the same place and
    // size, and so covers it.
    engine::Image* shadow =
        uikit::Picture(root.get(), "Shadow", Placement::Centered({118, 118}, ballAt), nullptr);
    engine::Text* count = uikit::Label(
        root.get(), "Count", Placement::Centered({160, 64}, {0, -64}), "0", 54, palette::kText);
    // Starts switched off, so an icon shows no symbol until something turns this object on.
    uikit::Picture(root.get(), "Symbol", Placement::Centered({72, 72}, ballAt), nullptr)
        ->gameObject()
        ->SetActive(false);
    auto* display = root->AddComponent<GoalIconDisplay>();
    root->AddComponent<GoalIconSymbol>();
    display->icon = icon;
    display->shadow = shadow;
    display->countLabel = count;
    // The display gets the ball's resting place as its counter start position, so changing ballAt
    // moves this along with the pictures.
    display->startCounterPos = ballAt;
    return root;
}

GoalCounterController* BuildGoalCounter(GameObject* topBar, SoundLibrary& sounds) {
    GameObject* counterObject =
        Element(topBar, "GoalCounter", Placement::At({0.5f, 1}, {720, 206}, {0, -208}));
    counterObject->AddComponent<engine::CanvasGroup>();
    auto* counter = counterObject->AddComponent<GoalCounterController>();
    GameObject* row = Stretched(counterObject, "Goals");
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    layout->spacing = 26;
    counter->layoutGroup = layout;
    counter->goalIconTemplateObject = GoalIconTemplate();
    counter->goalIconDisplayTemplate =
        counter->goalIconTemplateObject->GetComponent<GoalIconDisplay>();
    counter->levelStartSfx = sounds.OneShot("level_start");
    counter->iconCountSfx = sounds.OneShot("icon_count");
    counter->animator = uikit::AddAnimator(counterObject, "goal_counter", false);
    return counter;
}

// In the top bar's right corner, clear of the field.
MoveCounter* BuildMoveCounter(GameObject* topBar, engine::Text*& caption) {
    // Centred on its own middle: the counter bounces its number back to that point.
    const Vector2 size{190, 172};
    GameObject* counterObject =
        Element(topBar, "MoveCounter",
                {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-30 - size.x * 0.5f, -12 - size.y * 0.5f}, size});
    uikit::Panel(counterObject, "Chip", Placement::Centered({190, 150}, {0, -22}), 44,
                 uikit::HudStyle());
    engine::Text* label = uikit::Label(counterObject, "Moves", Placement::Centered({190, 90}), "0",
                                       76, palette::kText);
    caption =
        Translated(uikit::Label(counterObject, "Caption", Placement::Centered({190, 40}, {0, -66}),
                                "Moves", 28, palette::kSoftText),
                   "Moves", true);
    auto* counter = counterObject->AddComponent<MoveCounter>();
    counter->moveCounterLabel = label;
    counter->captionLabel = caption;
    // The word agrees with its number from the first frame; the level's start sets the count.
    caption->GetComponent<LocalizedText>()->count = 0;
    counter->followShooter = false;
    return counter;
}

// A heart of the lives row: a dim heart with the bright fill over it, rising from the bottom.
HeartScript* BuildHeart(GameObject* row, int index, float size) {
    GameObject* heartObject =
        Element(row, "Heart" + std::to_string(index), Placement::Centered({size, size}));
    auto* heart = heartObject->AddComponent<HeartScript>();
    heart->sort = heartObject->AddComponent<engine::UiSortingGroup>();
    // This is the heart's own rectangle and not the picture named Back, so whatever moves or
    // scales it takes the back and the fill along.
    heart->bg = heartObject->GetComponent<engine::RectTransform>();
    const auto sprite = UiSprites::Heart(128);
    // An emptied heart still reads as a place for a life against the dark backdrop.
    uikit::Picture(heartObject, "Back", Placement::Stretched(), sprite,
                   Color(0.42f, 0.48f, 0.86f, 0.45f));
    engine::Image* fill = uikit::Picture(heartObject, "Fill", Placement::Stretched(), sprite,
                                         Color(1.0f, 0.3f, 0.42f, 1));
    // Starts full. The fill is cut from the bottom up, so an amount of 0.5 would show the lower
    // half of the bright heart with the dim one visible above it.
    fill->SetFilled(engine::FillMethod::Vertical, int(engine::FillOrigin::Bottom), 1);
    heart->fillImage = fill;
    return heart;
}

// The player's lives, under the home and settings buttons, left of the goal icons.
HealthScript* BuildLivesRow(GameObject* topBar) {
    // A plain copy of the number of lives: if maxLives changes, this has to change with it, or the
    // row shows too many or too few hearts.
    constexpr int kHearts = 3;  // one per life the game gives (ZavGameGlobals::maxLives)
    constexpr float kHeart = 50, kGap = 8;
    // Three hearts of 50 and two gaps of 8 make 166 by 58. The row starts 164 below the top, just
    // under the round buttons, which end at 34 + 124 = 158.
    const Vector2 size{kHearts * kHeart + (kHearts - 1) * kGap, kHeart + 8};
    GameObject* row = Element(topBar, "Lives", Placement::At({0, 1}, size, {40, -164}));
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->childAlignment = engine::TextAnchor::MiddleLeft;
    layout->spacing = kGap;
    auto* health = row->AddComponent<HealthScript>();
    // The hearts are stored in the order they are laid out, so index 0 is the leftmost.
    for (int i = 0; i < kHearts; ++i)
        health->hearts.emplace_back(BuildHeart(row, i, kHeart));
    return health;
}

// The red flash over the whole game screen when a life is lost; clear until then.
ZavDangerScript* BuildDangerFlash(GameObject* container) {
    GameObject* flash = Stretched(container, "DangerFlash");
    auto* group = flash->AddComponent<engine::CanvasGroup>();
    // The group's alpha multiplies the picture's. The picture starts at alpha 0, so nothing is
    // seen although the group already stands at its peak; a fully opaque picture would show at
    // 0.55.
    group->alpha = 0.55f;  // the flash's peak
    group->interactable = false;
    // The flash covers the whole screen above the HUD, so if it blocked raycasts it would swallow
    // the presses meant for the buttons under it.
    group->blocksRaycasts = false;
    auto* danger = flash->AddComponent<ZavDangerScript>();
    danger->canvasGroup = group;
    danger->danger =
        uikit::Picture(flash, "Danger", Placement::Stretched(), nullptr, Color(1, 0, 0, 0));
    return danger;
}

// A HUD element the admin screen's UI row can hide at a level start.
void Hideable(GameObject* element) {
    // Adds both components without looking for existing ones, so call it once per element and do
    // not give the element a CanvasGroup elsewhere. The goal counter's own group is on a child of
    // the top bar and does not clash.
    element->AddComponent<engine::CanvasGroup>();
    element->AddComponent<HideUI>();
}

GameScreen* BuildGameScreen(GameObject* canvas, ButtonMethods* buttons, SoundLibrary& sounds) {
    GameObject* container = nullptr;
    auto* screen = AddScreen<GameScreen>(canvas, "GameScreen", {GameState::Playing}, container);
    screen->canvas = canvas->GetComponent<engine::RectTransform>();
    screen->canvasRect = screen->canvas;
    screen->overlay = engine::ui::CreateElement(container, "Overlay", Placement::Stretched());

    GameObject* safe = SafePanel(container);
    // Tall phones draw their status bar over the top of the screen: the HUD steps down.
    GameObject* hudPanel = Stretched(safe, "SafeZone");
    hudPanel->AddComponent<SafeZone>();
    GameObject* topBar = Element(hudPanel, "TopBar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 400}});
    topBar->AddComponent<NarrowFit>();  // buttons, level chip, hearts and goals keep apart
    Hideable(topBar);
    engine::Text* moveCaption = nullptr;
    screen->MoveCounter = BuildMoveCounter(topBar, moveCaption);
    screen->moveCaptionLabel = moveCaption;

    engine::Image* home = uikit::Panel(
        topBar, "HomeButton", Placement::At({0, 1}, {124, 124}, {34, -34}), 62, uikit::HudStyle());
    home->raycastTarget = true;
    engine::Image* homeIcon =
        uikit::Picture(home->gameObject(), "Icon", Placement::Centered({66, 66}),
                       UiSprites::HomeIcon(96), palette::kText);
    auto* homeButton = home->gameObject()->AddComponent<engine::Button>();
    homeButton->targetGraphic = home;
    AddPressFeedback(homeButton, homeIcon->gameObject());
    engine::Ref<ButtonMethods> methods(buttons);
    homeButton->onClick.Subscribe([methods] {
        if (ButtonMethods* b = methods.Get()) b->OnClickLeaveLevel();
    });
    screen->homeButton = home->gameObject();
    AddSettingsButton(topBar, Placement::At({0, 1}, {124, 124}, {178, -34}), buttons);

    engine::Image* levelChip = uikit::Panel(
        topBar, "LevelChip", Placement::At({0.5f, 1}, {330, 104}, {0, -44}), 52, uikit::HudStyle());
    screen->levelLabel =
        Translated(uikit::Label(levelChip->gameObject(), "LevelLabel", uikit::InsidePill(104),
                                "Level {0}", 56, palette::kText),
                   "LevelNumber");
    screen->levelTitleLabel =
        uikit::Label(topBar, "LevelTitle", Placement::At({0.5f, 1}, {520, 54}, {0, -148}), "", 38,
                     palette::kText);  // reads over the backdrop, the back wall and the frame

    // The coin chip follows the player's coins, but nothing in a level earns any yet: it stays
    // off while it would only ever read 0.
    engine::Image* coinChip = uikit::Panel(
        topBar, "CoinChip", Placement::At({1, 1}, {210, 104}, {-34, -44}), 52, uikit::HudStyle());
    screen->coinsLabel = uikit::Label(coinChip->gameObject(), "CoinsLabel", Placement::Stretched(),
                                      "0", 50, palette::kGold);
    coinChip->gameObject()->AddComponent<CoinLabelScript>()->label = screen->coinsLabel;
    coinChip->gameObject()->SetActive(false);

    screen->counterController = BuildGoalCounter(topBar, sounds);
    BuildLivesRow(topBar);

    // The hint comes and goes; the holder stays, so the admin switch reaches it at every start.
    GameObject* hintHolder = Stretched(safe, "Hint");
    Hideable(hintHolder);
    engine::Text* hint = Translated(
        uikit::Label(hintHolder, "TapLabel", Placement::At({0.5f, 0}, {1000, 60}, {0, 40}),
                     "Drag to aim, let go to shoot", 38, palette::kSoftText, false),
        "AimHint");
    hint->gameObject()->SetActive(false);
    screen->tapLabel = hint;
    BuildDangerFlash(container);
    return screen;
}

// The shared body of the win and the fail view. The glow is made before the card, so only its
// outer part shows around it, and the group and animator on the view act on whatever the caller
// adds later.
GameObject* EndCard(GameObject* parent, const std::string& name, Color glow) {
    GameObject* view = Element(parent, name, Placement::Centered({860, 780}, {0, 120}));
    view->AddComponent<engine::CanvasGroup>();
    uikit::AddAnimator(view, "end_card");
    uikit::Picture(view, "Glow", Placement::Centered({1150, 1150}, {0, 60}), UiSprites::Glow(256),
                   glow);
    uikit::Panel(view, "Card", Placement::Centered({860, 700}), 64, uikit::CardStyle());
    return view;
}

void BuildLevelEndScreen(GameObject* canvas, ButtonMethods* buttons) {
    GameObject* container = nullptr;
    auto* screen = AddScreen<LevelEndScreen>(
        canvas, "LevelEndScreen", {GameState::LevelFailed, GameState::LevelWon}, container);
    screen->fade = Backdrop(container, kEndFadeAlpha);
    GameObject* safe = SafePanel(container);

    GameObject* win = EndCard(safe, "WinView", Color(1.0f, 0.8f, 0.25f, 0.3f));
    const auto star = UiSprites::Star(256);
    screen->stars = {uikit::Picture(win, "StarLeft", Placement::Centered({150, 150}, {-190, 300}),
                                    star, palette::kGold),
                     uikit::Picture(win, "StarMiddle", Placement::Centered({210, 210}, {0, 345}),
                                    star, palette::kGold),
                     uikit::Picture(win, "StarRight", Placement::Centered({150, 150}, {190, 300}),
                                    star, palette::kGold)};
    screen->starEarnedColor = palette::kGold;
    screen->levelWinMessageLabel =
        Translated(uikit::Label(win, "Message", Placement::Centered({820, 120}, {0, 110}),
                                LevelEndScreen::kWinMessage, 78, palette::kGold),
                   LevelEndScreen::kWinMessageKey, true);
    Translated(uikit::Label(win, "Subtitle", Placement::Centered({820, 70}, {0, 10}),
                            "Every box is full!", 48, palette::kSoftText, false),
               "EveryBoxFull");
    screen->colourDots = RowOfBalls(win, {0, -170}, 96, 124);
    screen->WinView = win;

    GameObject* fail = EndCard(safe, "FailView", Color(1.0f, 0.35f, 0.4f, 0.24f));
    engine::Image* badge = uikit::Picture(
        fail, "Badge", Placement::Centered({200, 200}, {0, 290}),
        UiSprites::Circle(
            200, {palette::kFail, Color(0.86f, 0.22f, 0.3f, 1), 6, Color(1, 0.72f, 0.72f, 1)}));
    uikit::Label(badge->gameObject(), "Zero", Placement::Centered({200, 130}, {0, 14}), "0", 104,
                 palette::kText);
    engine::Text* noMoves = Translated(
        uikit::Label(badge->gameObject(), "Caption", Placement::Centered({200, 40}, {0, -52}),
                     "Moves", 26, palette::kText),
        "Moves", true);
    noMoves->GetComponent<LocalizedText>()->count = 0;
    screen->levelFailMessageLabel =
        Translated(uikit::Label(fail, "Message", Placement::Centered({820, 120}, {0, 110}),
                                LevelEndScreen::kFailMessage, 80, palette::kFail),
                   LevelEndScreen::kFailMessageKey, true);
    Translated(uikit::Label(fail, "Subtitle", Placement::Centered({820, 70}, {0, 10}),
                            "The boxes are not full yet", 48, palette::kSoftText, false),
               "BoxesNotFull");
    // Shown a second after the card, so a late shot tap cannot press them.
    GameObject* failButtons = Element(fail, "Buttons", Placement::Centered({760, 130}, {0, -170}));
    engine::Ref<ButtonMethods> methods(buttons);
    TextButton(failButtons, "RetryButton", Placement::Centered({470, 120}, {95, 0}), "TryAgain",
               "\u21BB  Try again", 50, uikit::CallToActionStyle(), [methods] {
                   if (ButtonMethods* b = methods.Get()) b->OnClickResetLevel();
               });
    TextButton(failButtons, "HomeButton", Placement::Centered({200, 120}, {-270, 0}), "Home",
               "Home", 44, uikit::HudStyle(), [methods] {
                   if (ButtonMethods* b = methods.Get()) b->OnClickLoadMainMenu();
               });
    screen->failButtons = failButtons;
    screen->FailView = fail;

    // The continue tap after a win only exists once its prompt shows, so a late shot tap cannot
    // skip it.
    GameObject* tapLabel = Stretched(safe, "TapLabel");
    engine::Ref<LevelEndScreen> self(screen);
    uikit::TapArea(tapLabel, "ContinueButton")->onClick.Subscribe([self] {
        if (LevelEndScreen* s = self.Get()) s->ClickContinue();
    });
    PromptPill(tapLabel, "TapToContinue", "Tap to continue",
               Placement::Centered({640, 150}, {0, -470}));
    screen->tapLabel = tapLabel;
}

// The plain lost-level screen; the authored game shows the level-end screen's fail view instead,
// so it lists no state and stays hidden.
void BuildLevelFailedScreen(GameObject* canvas, ButtonMethods* buttons) {
    GameObject* container = nullptr;
    auto* screen = AddScreen<LevelFailedScreen>(canvas, "LevelFailedScreen", {}, container);
    screen->fade = Backdrop(container, kEndFadeAlpha);
    GameObject* safe = SafePanel(container);
    Translated(uikit::Label(safe, "Message", Placement::Centered({1000, 130}, {0, 200}),
                            "Out of moves", 96, palette::kFail),
               "OutOfMoves", true);
    GameObject* tapLabel = Stretched(safe, "TapLabel");
    engine::Ref<ButtonMethods> methods(buttons);
    uikit::TapArea(tapLabel, "RetryButton")->onClick.Subscribe([methods] {
        if (ButtonMethods* b = methods.Get()) b->OnClickResetLevel();
    });
    PromptPill(tapLabel, "TapToRetry", "Tap to retry", Placement::Centered({640, 150}, {0, -470}));
    screen->tapLabel = tapLabel;
}

}  // namespace

void BuildGameUi(engine::Scene& scene, SoundLibrary& sounds) {
    engine::Canvas* canvas = engine::ui::CreateCanvas(scene, "UICanvas");
    GameObject* root = canvas->gameObject();
    root->AddComponent<UICanvasScript>();
    auto* buttons = root->AddComponent<ButtonMethods>();
    // Bottom to top: the HUD under the menus.
    GameScreen* gameScreen = BuildGameScreen(root, buttons, sounds);
    BuildStartScreen(root, buttons);
    BuildLevelEndScreen(root, buttons);
    BuildLevelFailedScreen(root, buttons);
    BuildSettingsUi(root, buttons, gameScreen);
    auto* endSounds = root->AddComponent<LevelEndSounds>();
    endSounds->winSfx = sounds.OneShot("level_won");
    endSounds->loseSfx = sounds.OneShot("level_lost");
    root->AddComponent<BigClearShake>();
    BuildRewardsUi(root);
    // Every level ends on this screen (its stars and rank button included): its pictures are
    // ready before the first end.
    if (GameObject* end = root->FindChild("LevelEndScreen")) engine::PrepareImagesAhead(*end);
    SaveWarningNotice* notice = AddSaveWarningNotice(root);
    Translated(notice->label.Get(), SaveWarningNotice::kTextKey);
    Translated(notice->restoredLabel.Get(), SaveWarningNotice::kRestoredKey);
}

}  // namespace game
