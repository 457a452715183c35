/*
 * Builds the popup canvas and three popups as object trees outside the scene and registers them
 * with the PopupManager as templates. Each popup starts in PopupFrame, which adds the parts they
 * share and the popup's own component. The template function then puts a card in the container and
 * stores the buttons, and any labels that change, in that component's fields. BuildPopups ties it
 * together and also creates the NewAreaAnnouncer.
 */
#include "game/scenes/PopupScene.h"

#include <array>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/LocalizedText.h"
#include "game/popups/LeaveLevelPopup.h"
#include "game/popups/NewAreaAnnouncer.h"
#include "game/popups/NewAreaPopup.h"
#include "game/popups/PopupManager.h"
#include "game/popups/PurchaseConfirmPopup.h"
#include "game/scenes/SceneUi.h"
#include "game/widgets/UiKit.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using uikit::Placement;
namespace palette = uikit::palette;

// Over every screen and the HUD.
constexpr int kPopupSortingOrder = 100;

// The tree has no parent and belongs to no scene here; the returned shared pointer is what owns
// it, as with the popup templates below.
std::shared_ptr<GameObject> PopupCanvasTemplate() {
    auto root = std::make_shared<GameObject>("PopupCanvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>()->sortingOrder = kPopupSortingOrder;
    root->AddComponent<PopupCanvas>();
    return root;
}

// A popup's frame: a root over the whole canvas with a canvas group, its content in a
// container, a dark see-through backdrop that also keeps taps off the screens below.
template <typename Popup>
Popup* PopupFrame(GameObject* root, GameObject*& container) {
    // Stretching makes the popup fill whichever canvas it is put under, so no size is fixed here.
    auto* rect = root->AddComponent<engine::RectTransform>();
    rect->Stretch();
    // The group sits on the root, above both backdrop and card, so it covers the whole popup at
    // once.
    auto* group = root->AddComponent<engine::CanvasGroup>();
    // `container` is an output: callers pass in a null pointer and may add their card only after
    // this call has set it.
    container = engine::ui::CreateElement(root, "Container", Placement::Stretched())->gameObject();
    Color ink = palette::kInk;
    ink.a = 0.84f;
    // The backdrop is the container's first child, so a card added later is drawn over it. The
    // sprite is a small plain square with no corner radius, stretched to fill.
    engine::Image* fade = uikit::Picture(container, "Fade", Placement::Stretched(),
                                         UiSprites::RoundedRect(16, 16, 0, ink));
    fade->raycastTarget = true;
    fade->gameObject()->AddComponent<PopupBackdrop>();
    // Any type used as `Popup` must be a component with `container`, `fade` and `canvasGroup`
    // fields.
    auto* popup = root->AddComponent<Popup>();
    popup->container = container;
    popup->fade = fade;
    popup->canvasGroup = group;
    return popup;
}

// One picture per area, in the area's colours.
std::vector<std::shared_ptr<engine::Sprite>> AreaPictures() {
    // The array's length is tied to kNamedAreas. If that count grows without a new pair here, the
    // code still compiles and the extra area gets default colours; a surplus pair does not
    // compile.
    const std::array<std::pair<Color, Color>, NewAreaAnnouncer::kNamedAreas> colours = {
        {{{0.55f, 0.92f, 0.45f, 1}, {0.18f, 0.6f, 0.25f, 1}},   // meadow
         {{0.4f, 0.9f, 0.95f, 1}, {1.0f, 0.45f, 0.45f, 1}},     // reef
         {{1.0f, 0.7f, 0.9f, 1}, {0.85f, 0.3f, 0.65f, 1}},      // candy
         {{0.9f, 0.97f, 1.0f, 1}, {0.45f, 0.7f, 0.95f, 1}},     // frozen
         {{1.0f, 0.88f, 0.55f, 1}, {0.9f, 0.55f, 0.2f, 1}},     // desert
         {{0.45f, 0.4f, 0.95f, 1}, {0.12f, 0.1f, 0.35f, 1}}}};  // starry sky
    std::vector<std::shared_ptr<engine::Sprite>> pictures;
    // Pictures keep the order of the pairs, so reordering the table changes which index gets which
    // picture. The size of 320 matches the World picture on the card.
    for (const auto& [top, bottom] : colours)
        pictures.push_back(UiSprites::Circle(320, {top, bottom, 10, Color(1, 1, 1, 0.85f)}));
    return pictures;
}

// Makes a pill-shaped button, as the corner radius is half the height: 70 for a height of 140.
// Face and button share one object, and callers add the label to it as a child.
engine::Button* CardButton(GameObject* parent, const std::string& name, Vector2 size,
                           Vector2 position, const UiSprites::Style& style) {
    engine::Image* face =
        uikit::Panel(parent, name, Placement::Centered(size, position), size.y * 0.5f, style);
    face->raycastTarget = true;
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = face;
    return button;
}

std::shared_ptr<GameObject> NewAreaPopupTemplate() {
    auto root = std::make_shared<GameObject>("NewAreaPopup");
    GameObject* container = nullptr;
    auto* popup = PopupFrame<NewAreaPopup>(root.get(), container);
    GameObject* card = uikit::Panel(container, "Card", Placement::Centered({880, 1040}, {0, 40}),
                                    64, uikit::CardStyle())
                           ->gameObject();
    // The animator goes on the card, not the root, so the backdrop lies outside the object it is
    // attached to.
    popup->animator = uikit::AddAnimator(card, "new_area_popup", false);
    // Created before the title and the world picture so that it glows behind them.
    uikit::Picture(card, "Glow", Placement::Centered({760, 760}, {0, 120}), UiSprites::Glow(256),
                   Color(1.0f, 0.85f, 0.35f, 0.35f));
    popup->titleLabel =
        Translated(uikit::Label(card, "Title", Placement::Centered({800, 110}, {0, 400}),
                                "New Area Unlocked", 66, palette::kGold),
                   "NewAreaUnlocked", true);
    // Must be filled before the picture below is made, since that takes the first sprite and
    // front() on an empty vector is undefined.
    popup->worldSprites = AreaPictures();
    popup->worldImage = uikit::Picture(card, "World", Placement::Centered({320, 320}, {0, 130}),
                                       popup->worldSprites.front());
    engine::Text* area = uikit::Label(card, "AreaName", Placement::Centered({800, 110}, {0, -120}),
                                      "", 74, palette::kText);
    popup->areaTitleLabel = area;
    // Records the size the label was built with, so the popup still knows it if the label's own
    // size is changed later.
    popup->areaTitleFontSize = area->fontSize;
    engine::Button* button =
        CardButton(card, "ContinueButton", {560, 140}, {0, -370}, uikit::CallToActionStyle());
    popup->continueButton = button;
    popup->buttonLabel =
        Translated(uikit::Label(button->gameObject(), "Label", uikit::InsidePill(140), "Continue",
                                60, palette::kText),
                   "Continue", true);
    return root;
}

// Title, body and cost start empty and are stored in the popup's fields, because their text
// depends on the purchase. The Cancel and Buy labels are fixed, so no pointer to them is kept.
std::shared_ptr<GameObject> PurchaseConfirmPopupTemplate() {
    auto root = std::make_shared<GameObject>("PurchaseConfirmPopup");
    GameObject* container = nullptr;
    auto* popup = PopupFrame<PurchaseConfirmPopup>(root.get(), container);
    GameObject* card = uikit::Panel(container, "Card", Placement::Centered({880, 760}, {0, 40}), 64,
                                    uikit::CardStyle())
                           ->gameObject();
    popup->titleLabel = uikit::Label(card, "Title", Placement::Centered({800, 100}, {0, 260}), "",
                                     64, palette::kText);
    engine::Text* body = uikit::Label(card, "Body", Placement::Centered({760, 200}, {0, 90}), "",
                                      44, palette::kSoftText, false);
    // The body's text is not known here, so it may need more than one line of its 760 by 200 box.
    body->wrap = true;
    popup->bodyLabel = body;
    popup->cashLabel = uikit::Label(card, "Cost", Placement::Centered({760, 100}, {0, -60}), "", 72,
                                    palette::kGold);
    // The buttons are 340 wide and centred at -195 and 195, so they span -365 to -25 and 25 to
    // 365. That leaves a gap of 50 between them and 75 to each edge of the card.
    engine::Button* cancel =
        CardButton(card, "CancelButton", {340, 120}, {-195, -250}, uikit::HudStyle());
    Translated(uikit::Label(cancel->gameObject(), "Label", uikit::InsidePill(120), "Cancel", 48,
                            palette::kText),
               "Cancel", false);
    engine::Button* buy =
        CardButton(card, "BuyButton", {340, 120}, {195, -250}, uikit::CallToActionStyle());
    Translated(
        uikit::Label(buy->gameObject(), "Label", uikit::InsidePill(120), "Buy", 52, palette::kText),
        "Buy", false);
    popup->cancelButton = cancel;
    popup->purchaseButton = buy;
    return root;
}

// All the text is fixed when the template is built, so the popup's component receives just the two
// buttons from here.
std::shared_ptr<GameObject> LeaveLevelPopupTemplate() {
    auto root = std::make_shared<GameObject>("LeaveLevelPopup");
    GameObject* container = nullptr;
    auto* popup = PopupFrame<LeaveLevelPopup>(root.get(), container);
    GameObject* card = uikit::Panel(container, "Card", Placement::Centered({880, 600}, {0, 40}), 64,
                                    uikit::CardStyle())
                           ->gameObject();
    Translated(uikit::Label(card, "Title", Placement::Centered({800, 110}, {0, 180}),
                            "Leave this level?", 64, palette::kText),
               "LeaveLevelQuestion");
    engine::Text* body = Translated(
        uikit::Label(card, "Body", Placement::Centered({780, 140}, {0, 40}),
                     "The moves you have made will be lost", 40, palette::kSoftText, false),
        "LeaveLevelBody");
    body->wrap = true;
    // Staying gets the call-to-action style and leaving the plainer one. At 360 wide on the same
    // centres as the purchase buttons, the gap between them is 30.
    engine::Button* stay =
        CardButton(card, "StayButton", {360, 130}, {195, -170}, uikit::CallToActionStyle());
    Translated(uikit::Label(stay->gameObject(), "Label", uikit::InsidePill(130), "Stay", 52,
                            palette::kText),
               "Stay");
    engine::Button* leave =
        CardButton(card, "LeaveButton", {360, 130}, {-195, -170}, uikit::HudStyle());
    Translated(uikit::Label(leave->gameObject(), "Label", uikit::InsidePill(130), "Leave", 48,
                            palette::kText),
               "Leave");
    popup->stayButton = stay;
    popup->leaveButton = leave;
    return root;
}

}  // namespace

// `managers` is dereferenced at once, so it must not be null.
void BuildPopups(engine::Scene& scene, GameObject* managers) {
    auto* manager = managers->CreateChild("PopupManager")->AddComponent<PopupManager>();
    manager->popupCanvasTemplate = PopupCanvasTemplate();
    // No reference to the templates is kept in this function, so they live on only as long as the
    // manager holds them.
    manager->AddTemplate(NewAreaPopupTemplate());
    manager->AddTemplate(PurchaseConfirmPopupTemplate());
    manager->AddTemplate(LeaveLevelPopupTemplate());
    // Created directly in the scene, not under `managers`, so it is not part of that object's
    // tree.
    scene.CreateGameObject("NewAreaAnnouncer")->AddComponent<NewAreaAnnouncer>();
}

}  // namespace game
