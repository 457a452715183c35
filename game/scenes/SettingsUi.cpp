/*
 * Builds the settings overlay, the admin overlay and the tutorial hand on the canvas, then adds
 * the components that serve the whole canvas. Each overlay comes from one shared frame, and its
 * rows are built by helpers that return the parts its screen script needs, which are then stored
 * in that script's fields. Taps travel from a button through a checked engine::Ref to a method of
 * the screen or row, so the builders hold no state once they return. Creation order matters,
 * because later siblings are drawn over earlier ones and take presses first.
 */
#include "game/scenes/SettingsUi.h"

#include <functional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Paths.h"
#include "engine/render/Texture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/SafeArea.h"
#include "game/core/PrefKeys.h"
#include "game/render/OptimizeFPS.h"
#include "game/scenes/SceneUi.h"
#include "game/ui/AdminSettingsScreen.h"
#include "game/ui/BackKeyHandler.h"
#include "game/ui/ButtonMethods.h"
#include "game/ui/FirstShotTutorial.h"
#include "game/ui/GameScreen.h"
#include "game/ui/HapticFeedback.h"
#include "game/ui/SettingsScreen.h"
#include "game/ui/TutorialHandScript.h"
#include "game/widgets/GameIcons.h"
#include "game/widgets/UiKit.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using uikit::Placement;
namespace palette = uikit::palette;

constexpr float kSettingsFadeAlpha = 0.82f;
constexpr float kAdminFadeAlpha = 0.9f;
// Used both for the icon's place in a row and for the size of the generated switch pictures, so
// these are shown without stretching.
const Vector2 kSwitchSize{150, 80};

// A panel that is a button: taps on it call `onTap`.
engine::Button* PanelButton(GameObject* parent, const std::string& name, const Placement& at,
                            const UiSprites::Style& style, std::function<void()> onTap) {
    // Half the shorter side as radius gives round ends: 65 for a 740 by 130 row, and a full circle
    // for a 110 by 110 button.
    engine::Image* panel =
        uikit::Panel(parent, name, at, std::min(at.size.x, at.size.y) * 0.5f, style);
    panel->raycastTarget = true;
    auto* button = panel->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = panel;
    button->onClick.Subscribe(std::move(onTap));
    return button;
}

engine::Button* TextButton(GameObject* parent, const std::string& name, const Placement& at,
                           const std::string& text, int size, std::function<void()> onTap,
                           const UiSprites::Style& style = uikit::HudStyle()) {
    // The text is shown as given and is not translated; wrap the label in Translated where a
    // player should read it in their own language.
    engine::Button* button = PanelButton(parent, name, at, style, std::move(onTap));
    engine::Text* label = uikit::Label(button->gameObject(), "Label", Placement::Stretched(), text,
                                       size, palette::kText);
    // The label is the part that sinks while the button is held, so it must exist before the
    // feedback is added.
    AddPressFeedback(button, label->gameObject());
    return button;
}

// Calls a method of a screen that may be gone by the time the button is tapped.
template <typename Screen, typename Base>
std::function<void()> Call(Screen* screen, void (Base::*method)()) {
    // Base is deduced apart from Screen because a pointer to an inherited method has the type of
    // the class that declares it. With a single parameter, passing such a method together with the
    // derived screen would not compile.
    engine::Ref<Screen> target(screen);
    return [target, method] {
        if (Screen* s = target.Get()) (s->*method)();
    };
}

// The full-screen frame every overlay screen shares: a backdrop that takes every press (nothing
// under it reacts) and the content kept clear of notches.
template <typename Screen>
Screen* AddOverlayScreen(GameObject* canvas, const std::string& name, float fadeAlpha,
                         GameObject*& safe) {
    // The component sits on the root and the container below it, so hiding the container leaves
    // the screen script itself active.
    GameObject* root = Element(canvas, name, Placement::Stretched());
    GameObject* container = Element(root, "Container", Placement::Stretched());
    auto* screen = root->AddComponent<Screen>();
    screen->container = container;
    Color ink = palette::kInk;
    ink.a = fadeAlpha;
    // Created before the safe area, so the backdrop lies behind the content, and outside it, so it
    // covers the whole screen, notches included.
    engine::Image* fade = uikit::Picture(container, "Fade", Placement::Stretched(), nullptr, ink);
    fade->raycastTarget = true;
    screen->fade = fade;
    // The caller's `safe` is set here, as the parent for everything the screen shows; whatever it
    // held before is overwritten.
    safe = Element(container, "Safe", Placement::Stretched());
    safe->AddComponent<engine::SafeAreaFitter>();
    return screen;
}

// The two parts of a row that change with its setting, handed back so the caller can store them in
// the screen. The objects themselves belong to the scene.
struct SwitchRow {
    engine::Image* icon;
    engine::Text* label;
};

SwitchRow AddSwitchRow(GameObject* card, const std::string& name, float y,
                       std::function<void()> onTap) {
    // The whole row is the button, so a tap on the caption works as well as one on the switch.
    engine::Button* row = PanelButton(card, name, Placement::Centered({740, 130}, {0, y}),
                                      uikit::HudStyle(), std::move(onTap));
    engine::Text* label =
        uikit::Label(row->gameObject(), "Label", Placement::At({0, 0.5f}, {520, 80}, {44, 0}), "",
                     50, palette::kText);
    label->alignment = engine::TextAnchor::MiddleLeft;
    // The caption is empty and the icon has no sprite at this point; the row cannot know its
    // state, so both are left to the screen that receives them.
    engine::Image* icon = uikit::Picture(row->gameObject(), "Icon",
                                         Placement::At({1, 0.5f}, kSwitchSize, {-36, 0}), nullptr);
    return {icon, label};
}

// Under the symbols switch: each ball colour with its symbol on it and its name, so a player
// who tells the colours apart poorly learns which shape is which colour.
void AddSymbolLegend(GameObject* card, Vector2 centre) {
    // `icon` is a file name without its ending, `key` serves as both translation key and element
    // name, and `english` is the fallback. When kSymbolCount grows, add an entry: a missing one
    // would be filled with null pointers, which the path and labels below cannot use.
    struct Entry {
        const char* icon;
        const char* key;
        const char* english;
    };
    // In ball colour order, the symbols' order.
    constexpr Entry kEntries[GameIcons::kSymbolCount] = {{"yellow", "BallYellow", "Yellow"},
                                                         {"pink", "BallPink", "Pink"},
                                                         {"blue", "BallBlue", "Blue"},
                                                         {"green", "BallGreen", "Green"},
                                                         {"purple", "BallPurple", "Purple"}};
    // Five cells of 148 make 740, the width of the rows above. In height the ball takes 56 and the
    // name 36 of the 96 available, which leaves 4 between them.
    const float cell = 148, ball = 56;
    GameObject* legend = Element(card, "SymbolLegend",
                                 Placement::Centered({cell * GameIcons::kSymbolCount, 96}, centre));
    for (int i = 0; i < GameIcons::kSymbolCount; ++i) {
        const Entry& entry = kEntries[i];
        // Cells run from the legend's left edge, so the third one, blue, starts at 2 * 148 = 296.
        GameObject* item =
            Element(legend, entry.key, Placement::At({0, 0.5f}, {cell, 96}, {cell * float(i), 0}));
        auto icon = engine::Sprite::Create(engine::Texture::LoadFromFile(
            engine::Paths::Content(std::string("balls/icons/") + entry.icon + ".png")));
        engine::Image* dot =
            uikit::Picture(item, "Ball", Placement::At({0.5f, 1}, {ball, ball}, {0, 0}), icon);
        // The symbol is a child of the ball, so it is drawn on top and moves with it. It is picked
        // by index alone, which is why the entries must keep the ball colour order.
        uikit::Picture(dot->gameObject(), "Symbol",
                       Placement::Centered({ball * 0.62f, ball * 0.62f}),
                       GameIcons::ColorSymbol(i, 64));
        // Names are 140 wide in a cell of 148, which keeps neighbouring names 8 units apart.
        Translated(uikit::Label(item, "Name", Placement::At({0.5f, 0}, {cell - 8, 36}, {0, 0}),
                                entry.english, 26, palette::kSoftText, false),
                   entry.key);
    }
}

engine::AudioSource* FindMusicSource(GameObject* canvas) {
    // Gives null if the canvas is in no scene, the object is absent or it has no audio source. The
    // search happens once, while building, so the music object must exist before the settings
    // screen is built.
    engine::Scene* scene = canvas->scene();
    GameObject* music = scene ? scene->Find("Music/Music") : nullptr;
    return music ? music->GetComponent<engine::AudioSource>() : nullptr;
}

void BuildSettingsScreen(GameObject* canvas) {
    GameObject* safe = nullptr;
    auto* screen =
        AddOverlayScreen<SettingsScreen>(canvas, "SettingsScreen", kSettingsFadeAlpha, safe);
    GameObject* card = uikit::Panel(safe, "Card", Placement::Centered({860, 1220}, {0, 40}), 64,
                                    uikit::CardStyle())
                           ->gameObject();
    // Clear of the close button in the corner: a long title shrinks instead.
    Translated(uikit::Label(card, "Title", Placement::At({0.5f, 1}, {560, 110}, {0, -40}),
                            "Settings", 76, palette::kText),
               "Settings", true);
    TextButton(card, "CloseButton", Placement::At({1, 1}, {110, 110}, {-30, -30}), "\u2715", 56,
               Call(screen, &SettingsScreen::Close));

    const bool on = true;
    // The four switch rows are 130 tall and 140 apart, from 350 down to -70, which leaves gaps of
    // 10. Inserting a row means moving everything below it by hand.
    SwitchRow sound =
        AddSwitchRow(card, "SoundRow", 350, Call(screen, &SettingsScreen::SoundButtonTapped));
    SwitchRow music =
        AddSwitchRow(card, "MusicRow", 210, Call(screen, &SettingsScreen::MusicButtonTapped));
    SwitchRow vibrate =
        AddSwitchRow(card, "VibrateRow", 70, Call(screen, &SettingsScreen::VibrateButtonTapped));
    SwitchRow symbols =
        AddSwitchRow(card, "SymbolsRow", -70, Call(screen, &SettingsScreen::SymbolsButtonTapped));
    screen->soundIcon = sound.icon;
    screen->soundLabel = sound.label;
    screen->musicIcon = music.icon;
    screen->musicLabel = music.label;
    screen->vibrateIcon = vibrate.icon;
    screen->vibrateLabel = vibrate.label;
    screen->symbolsIcon = symbols.icon;
    screen->symbolsLabel = symbols.label;
    // One pair of pictures is generated and shared by all four switches, since they look alike;
    // only the sprite each icon currently shows differs.
    auto onSprite = GameIcons::Switch(int(kSwitchSize.x), int(kSwitchSize.y), on);
    auto offSprite = GameIcons::Switch(int(kSwitchSize.x), int(kSwitchSize.y), !on);
    screen->soundOnSprite = screen->musicOnSprite = screen->vibrateOnSprite =
        screen->symbolsOnSprite = onSprite;
    screen->soundOffSprite = screen->musicOffSprite = screen->vibrateOffSprite =
        screen->symbolsOffSprite = offSprite;
    // Centred at -200 and 96 tall, the legend covers -152 to -248, between the symbols row that
    // ends at -135 and the language row that starts at -275.
    AddSymbolLegend(card, {0, -200});

    // The language: its caption on the left, the chosen language's own name on the right.
    engine::Button* language =
        PanelButton(card, "LanguageRow", Placement::Centered({740, 130}, {0, -340}),
                    uikit::HudStyle(), Call(screen, &SettingsScreen::LanguageButtonTapped));
    // The caption spans 44 to 344 and the value 344 to 704, so they meet exactly: widening one
    // means narrowing the other.
    engine::Text* caption = Translated(
        uikit::Label(language->gameObject(), "Label", Placement::At({0, 0.5f}, {300, 80}, {44, 0}),
                     "Language", 44, palette::kText),
        "Language", true);
    caption->alignment = engine::TextAnchor::MiddleLeft;
    // Left empty and untranslated, because it shows a language's own name; the screen receives it
    // as `languageLabel`.
    engine::Text* value =
        uikit::Label(language->gameObject(), "Value", Placement::At({1, 0.5f}, {360, 80}, {-36, 0}),
                     "", 44, palette::kGold);
    value->alignment = engine::TextAnchor::MiddleRight;
    AddPressFeedback(language, value->gameObject());
    screen->languageLabel = value;

    // The screen is given the whole object rather than the button component, so it can show or
    // hide the entry.
    screen->adminButton = TextButton(card, "AdminButton", Placement::Centered({420, 90}, {0, -455}),
                                     "ADMIN", 44, Call(screen, &SettingsScreen::AdminButtonTapped))
                              ->gameObject();
    screen->versionLabel =
        uikit::Label(card, "Version", Placement::At({0.5f, 0}, {700, 60}, {0, 40}), "Version", 34,
                     palette::kSoftText, false);
    // May be null, when the scene has no music object; the field is set either way.
    screen->musicSource = FindMusicSource(canvas);
}

// `row` goes into a field of the screen; `object` is what extra buttons, such as the step buttons,
// are attached to.
struct RowParts {
    AdminButtonScript* row;
    GameObject* object;
};

// One admin row: tapping the caption turns the override on and off, the cross resets it.
RowParts AddAdminRow(GameObject* list, const std::string& name, const char* settingName,
                     const std::string& caption, float y, bool colour) {
    // The columns of the 900-wide row: the body ends at 560, or at 480 in a colour row, whose
    // field then fills 500 to 700 and whose swatch fills 715 to 785. The reset button takes 804 to
    // 900 in both kinds.
    GameObject* object = Element(list, name, Placement::Centered({900, 104}, {0, y}));
    auto* row = object->AddComponent<AdminButtonScript>();
    row->settingName = settingName;
    // Several handlers below share this handle; each one checks it when it runs, because the row
    // may be gone by then.
    engine::Ref<AdminButtonScript> self(row);
    GameObject* body = PanelButton(object, "Body",
                                   Placement::At({0, 0.5f}, {colour ? 480.0f : 560.0f, 96}, {0, 0}),
                                   uikit::HudStyle(),
                                   [self] {
                                       if (AdminButtonScript* r = self.Get()) r->ButtonTapped();
                                   })
                           ->gameObject();
    engine::Text* label =
        uikit::Label(body, "Caption", Placement::Stretched(), caption, 36, palette::kText);
    label->alignment = engine::TextAnchor::MiddleLeft;
    auto* textRect = label->gameObject()->GetComponent<engine::RectTransform>();
    // Moves only the left edge of the stretched caption inwards by 28, clear of the body's round
    // end.
    textRect->SetOffsetMin({28, 0});
    row->label = label;
    row->textRect = textRect;
    row->maxX = 20;
    row->minX = 70;
    // The row script gets the object, not the picture, so the gold dot can be switched on and off
    // as the mark of an active override.
    row->overrideIcon =
        uikit::Picture(body, "Override", Placement::At({1, 0.5f}, {36, 36}, {-22, 0}),
                       UiSprites::Circle(36, {palette::kGold, palette::kGold}))
            ->gameObject();
    TextButton(object, "Reset", Placement::At({1, 0.5f}, {96, 96}, {0, 0}), "X", 40, [self] {
        if (AdminButtonScript* r = self.Get()) r->ResetButtonTapped();
    });
    // Rows without a colour skip this block, so their `field` and `fieldImage` keep their
    // defaults; code that uses them must allow for that.
    if (colour) {
        engine::Image* box =
            uikit::Panel(object, "Field", Placement::At({0, 0.5f}, {200, 90}, {500, 0}), 20,
                         {Color(0.95f, 0.96f, 1, 1), Color(0.86f, 0.88f, 0.96f, 1)});
        box->raycastTarget = true;
        engine::Text* text = uikit::Label(box->gameObject(), "Text", Placement::Stretched(), "", 36,
                                          palette::kInk, false);
        engine::Text* hint = uikit::Label(box->gameObject(), "Placeholder", Placement::Stretched(),
                                          "RRGGBB", 32, Color(0.4f, 0.43f, 0.55f, 1), false);
        // The field sits directly on the row: the screen finds the row as the field's parent.
        auto* field = box->gameObject()->AddComponent<engine::InputField>();
        field->textComponent = text;
        field->placeholder = hint;
        field->targetGraphic = box;
        // Two characters more than the six of the hint.
        field->characterLimit = 8;
        engine::Ref<engine::InputField> fieldRef(field);
        // The typed string is ignored: the row is handed the field itself. The handler is stored
        // inside that same field, so it captures a Ref instead of a raw pointer.
        field->onEndEdit.Subscribe([self, fieldRef](const std::string&) {
            if (AdminButtonScript* r = self.Get()) r->InputFieldChanged(fieldRef.Get());
        });
        row->field = field;
        // Until a colour is typed the swatch stays a faint empty square.
        row->fieldImage =
            uikit::Picture(object, "Swatch", Placement::At({0, 0.5f}, {70, 70}, {715, 0}), nullptr,
                           Color(1, 1, 1, 0.12f));
    }
    return {row, object};
}

void AddStepButtons(GameObject* rowObject, std::function<void()> previous,
                    std::function<void()> next) {
    // The two buttons fill 580 to 680 and 690 to 790, between a plain row's body and its reset
    // button. They do not fit a colour row, where the input field reaches 700 and the swatch
    // follows.
    TextButton(rowObject, "Previous", Placement::At({0, 0.5f}, {100, 96}, {580, 0}), "<", 48,
               std::move(previous));
    TextButton(rowObject, "Next", Placement::At({0, 0.5f}, {100, 96}, {690, 0}), ">", 48,
               std::move(next));
}

void BuildAdminScreen(GameObject* canvas) {
    GameObject* safe = nullptr;
    auto* screen =
        AddOverlayScreen<AdminSettingsScreen>(canvas, "AdminSettingsScreen", kAdminFadeAlpha, safe);
    // At 1700 tall the list reaches 850 above and below its centre, which bounds the title at the
    // top and the reset button at the bottom.
    GameObject* list = Element(safe, "Rows", Placement::Centered({900, 1700}));
    uikit::Label(list, "Title", Placement::At({0.5f, 1}, {700, 90}, {-80, 0}), "ADMIN", 64,
                 palette::kGold);
    TextButton(list, "CloseButton", Placement::At({1, 1}, {100, 100}, {0, 0}), "X", 50,
               Call(screen, &AdminSettingsScreen::Hide));

    namespace keys = PrefKeys;
    // `next` lowers y before returning it, so the first row is at 700 - 112 = 588, not at 700, and
    // the title keeps the space above. The order of the calls is the order on screen, and each
    // call uses up one place, so call it once per row.
    float y = 700;
    const float step = 112;
    auto next = [&] { return y -= step; };
    RowParts theme = AddAdminRow(list, "Theme", keys::kAdminTheme, "THEME", next(), false);
    // Theme steps in one direction only, so a single button 210 wide takes the space of both step
    // buttons, 580 to 790.
    TextButton(theme.object, "PreviousTheme", Placement::At({0, 0.5f}, {210, 96}, {580, 0}),
               "< THEME", 36, Call(screen, &AdminSettingsScreen::PreviousThemeButtonTapped));
    screen->themeButton = theme.row;
    screen->coldButton = AddAdminRow(list, "Cold", keys::kAdminCold, "COLD", next(), false).row;
    screen->sandColorButton =
        AddAdminRow(list, "Sand", keys::kAdminSandColor, "SAND", next(), true).row;
    screen->topColorButton =
        AddAdminRow(list, "Top", keys::kAdminTopColor, "TOP", next(), true).row;
    screen->bottomColorButton =
        AddAdminRow(list, "Bottom", keys::kAdminBottomColor, "BOTTOM", next(), true).row;
    screen->frameColorButton =
        AddAdminRow(list, "Frame", keys::kAdminFrameColor, "FRAME", next(), true).row;
    screen->playerColorButton =
        AddAdminRow(list, "Player", keys::kAdminPlayerColor, "PLAYER", next(), true).row;
    screen->enemyColorButton =
        AddAdminRow(list, "Enemy", keys::kAdminEnemyColor, "ENEMY", next(), true).row;
    screen->skinButton = AddAdminRow(list, "Skin", keys::kAdminSkin, "SKIN", next(), false).row;
    screen->UIButton =
        AddAdminRow(list, "HideUi", keys::kAdminHideUi, "HIDE HUD", next(), false).row;
    // The captions of this row and the quality row name a current choice, so these are just
    // starting texts for the screen to replace.
    RowParts hand = AddAdminRow(list, "Tutorial", keys::kAdminTutorial, "Hand:Off", next(), false);
    AddStepButtons(hand.object, Call(screen, &AdminSettingsScreen::PreviousTutorialButtonTapped),
                   Call(screen, &AdminSettingsScreen::NextTutorialButtonTapped));
    screen->tutorialButton = hand.row;
    RowParts quality =
        AddAdminRow(list, "Quality", keys::kAdminQuality, "QUALITY: High", next(), false);
    AddStepButtons(quality.object, Call(screen, &AdminSettingsScreen::PreviousQualityButtonTapped),
                   Call(screen, &AdminSettingsScreen::NextQualityButtonTapped));
    screen->qualityButton = quality.row;
    // The thirteenth call gives 700 - 13 * 112 = -756. The extra 20 sets the button apart from the
    // last row, at -776, and its lower edge at -828 still lies inside the list.
    TextButton(list, "ResetAll", Placement::Centered({480, 104}, {0, next() - 20}), "RESET ALL", 42,
               Call(screen, &AdminSettingsScreen::ResetAllButtonTapped),
               uikit::CallToActionStyle());
}

TutorialHandScript* BuildTutorialHand(GameObject* canvas) {
    // Stretched over the canvas, so the hand's anchored position is measured from the canvas
    // centre.
    GameObject* object = Element(canvas, "TutorialHand", Placement::Stretched());
    auto* script = object->AddComponent<TutorialHandScript>();
    // The fingertip (the top middle of the picture) is the point the hand shows.
    const float size = 220;
    // The pivot is at 97% of the height, 6.6 units below the top of the 220-unit picture, so
    // moving the hand to a point puts the fingertip on it rather than the palm.
    engine::Image* picture = uikit::Picture(
        object, "Hand", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.97f}, {0, 0}, {size, size}},
        GameIcons::Hand(int(size), false));
    script->handTRN = picture->gameObject()->GetComponent<engine::RectTransform>();
    script->hand = picture;
    // Both pictures are made at the same size, so swapping one for the other does not shift the
    // fingertip. The hand starts with the same picture as `hand1`.
    script->hand1 = GameIcons::Hand(int(size), false);
    script->hand2 = GameIcons::Hand(int(size), true);
    return script;
}

void BuildQualityComponent(GameObject* canvas) {
    GameObject* object = Element(canvas, "OptimizeFPS", Placement::Stretched());
    auto* quality = object->AddComponent<OptimizeFPS>();
    // The quality component asks through this function instead of holding the admin screen. It
    // captures nothing and looks the screen up on every call, so it works whichever of the two is
    // built first.
    quality->adminQuality = [] {
        AdminQualityRow row;
        AdminSettingsScreen* admin = AdminSettingsScreen::Instance();
        row.screenExists = admin != nullptr;
        // Without a screen `screenExists` is false; with a screen but no quality button it is
        // true. In both cases `changed` and `index` keep the defaults of AdminQualityRow.
        if (AdminButtonScript* button = admin ? admin->qualityButton.Get() : nullptr) {
            row.changed = button->Changed();
            row.index = button->Index();
        }
        return row;
    };
}

}  // namespace

GameObject* AddSettingsButton(GameObject* parent, const Placement& at, ButtonMethods* buttons) {
    // The button may outlast the ButtonMethods it calls, so a tap checks the handle first and
    // otherwise does nothing.
    engine::Ref<ButtonMethods> methods(buttons);
    engine::Button* gear = PanelButton(parent, "SettingsButton", at, uikit::HudStyle(), [methods] {
        if (ButtonMethods* b = methods.Get()) b->OnClickOpenSettings();
    });
    // The gear is 56% of the button, for example 61.6 in a button of 110. `at` must therefore
    // carry a real size: a stretched placement of size zero would leave no icon.
    engine::Image* icon = uikit::Picture(
        gear->gameObject(), "Icon", Placement::Centered({at.size.x * 0.56f, at.size.y * 0.56f}),
        GameIcons::Gear(96), palette::kText);
    AddPressFeedback(gear, icon->gameObject());
    return gear->gameObject();
}

void BuildSettingsUi(GameObject* canvas, ButtonMethods* /*buttons*/, GameScreen* gameScreen) {
    // The hand under the settings: a paused lesson waits behind them.
    TutorialHandScript* hand = BuildTutorialHand(canvas);
    // Settings first, then admin: the admin screen is opened from the settings, so it has to lie
    // above them and take the presses.
    BuildSettingsScreen(canvas);
    BuildAdminScreen(canvas);
    // Without a game screen the hand is still built but handed to nobody, and the lesson below is
    // added with a null `gameScreen`.
    if (gameScreen) gameScreen->tutorialHand = hand;
    auto* lesson = canvas->AddComponent<FirstShotTutorial>();
    lesson->gameScreen = gameScreen;
    // The platform decides whether the back key may quit from the start screen; the value is read
    // once, here.
    canvas->AddComponent<BackKeyHandler>()->quitsOnStartScreen = engine::AppInfo::canQuit();
    canvas->AddComponent<HapticFeedback>();
    // Comes after the admin screen, but does not depend on that, as the lookup happens when the
    // quality is asked for.
    BuildQualityComponent(canvas);
}

}  // namespace game
