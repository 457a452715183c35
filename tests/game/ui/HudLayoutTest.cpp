#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "ScreenSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "game/balls/Ball.h"
#include "game/balls/BallManager.h"
#include "game/balls/BallShooter.h"
#include "game/balls/BoxCollector.h"
#include "game/core/FieldLayout.h"
#include "game/levels/LevelLoader.h"
#include "game/scenes/FunnelScene.h"
#include "game/scenes/PlayField.h"
#include "game/ui/TutorialHandScript.h"

using namespace game;
using namespace game::testing;

namespace {

struct ScreenRect {
    std::string name;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // Grows to take in an element's rectangle on the screen.
    void Cover(const engine::RectTransform& element) {
        for (const auto& c : element.GetWorldCorners()) {
            x0 = std::min(x0, c.x), y0 = std::min(y0, c.y);
            x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
        }
    }
    bool Overlaps(const ScreenRect& o) const {
        return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
};

std::ostream& operator<<(std::ostream& out, const ScreenRect& r) {
    return out << r.name << " (" << r.x0 << ".." << r.x1 << ", " << r.y0 << ".." << r.y1 << ")";
}

// Fails once for every two rectangles that overlap; `at` names the screen size.
void ExpectNoTwoOverlap(const std::vector<ScreenRect>& rects, const std::string& at) {
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(rects[i].Overlaps(rects[j]))
                << at << ": " << rects[i] << " overlaps " << rects[j];
}

bool UnderTheScreenCanvas(engine::GameObject* object) {
    engine::Transform* t = object->transform();
    while (t->parent())
        t = t->parent();
    return t->gameObject()->name() == "UICanvas";
}

// Every HUD rectangle a player sees: graphics of the screen canvas that are on, not
// see-through, and not a full-screen backdrop.
std::vector<ScreenRect> VisibleUiRects(engine::Engine& engine) {
    std::vector<ScreenRect> out;
    const float screenArea = float(engine::Screen::width()) * float(engine::Screen::height());
    for (engine::Graphic* g : engine.scenes().activeScene()->FindObjectsOfType<engine::Graphic>()) {
        if (!g->gameObject()->activeInHierarchy() || !UnderTheScreenCanvas(g->gameObject()))
            continue;
        if (g->color.a * engine::CanvasGroup::EffectiveAlpha(g->gameObject()) < 0.05f) continue;
        // The tutorial hand points at the shooter on purpose (and never takes a press).
        if (g->gameObject()->GetComponentInParent<TutorialHandScript>()) continue;
        ScreenRect r{g->gameObject()->name()};
        r.Cover(*g->rectTransform());
        if ((r.x1 - r.x0) * (r.y1 - r.y0) > 0.5f * screenArea) continue;
        out.push_back(r);
    }
    return out;
}

struct FieldPoint {
    std::string name;
    engine::Vector3 world;
};

// What the HUD must leave in view: the shooter and its ball, the aim line's start, the funnel's
// mouth and neck where cleared balls pour, and every ball of the heap.
std::vector<FieldPoint> FieldPoints() {
    std::vector<FieldPoint> out;
    out.push_back({"shooter", BallShooter::shooterPos});
    out.push_back({"aim line start", BallShooter::shooterPos + engine::Vector3(0, 0, 0.3f)});
    if (Ball* ball = BallManager::Instance->ballShooter->currentBall.Get())
        out.push_back({"shooter ball", ball->transform()->position()});
    namespace F = FunnelLayout;
    out.push_back({"funnel mouth", {0, F::kMouthY, (F::kNeckFrontZ + F::kNeckBackZ) * 0.5f}});
    out.push_back({"funnel neck", {0, F::kNeckY, (F::kNeckFrontZ + F::kNeckBackZ) * 0.5f}});
    for (const auto& ref : *BallManager::Instance->ballsInLevel)
        if (Ball* ball = ref.Get()) out.push_back({"heap ball", ball->transform()->position()});
    return out;
}

}  // namespace

// At every portrait shape from 3:4 to 9:21, with and without a notch, no HUD element covers
// the field: each point above, widened by a ball's radius on screen, misses every rectangle.
TEST(HudLayoutTest, NoHudElementCoversTheField) {
    struct Size {
        int width, height, notch;
    } sizes[] = {{600, 800, 0},   {540, 960, 0},    {400, 1000, 0},
                 {1080, 1920, 0}, {1080, 2340, 0},  {1080, 2340, 110},
                 {900, 2100, 0},  {900, 2100, 120}, {720, 1280, 60}};
    // A tall heap, as high as the shipped levels go, with four boxes of goal icons.
    std::vector<std::string> rows(19, std::string(14, 'B'));
    for (const Size& size : sizes) {
        engine::SafeArea::SimulateNotch(float(size.notch));
        auto game = GameHarness::Sized({MakeLevel(rows,
                                                  {{BallType::Blue, 300},
                                                   {BallType::Yellow, 5},
                                                   {BallType::Pink, 5},
                                                   {BallType::Green, 5}},
                                                  30)},
                                       size.width, size.height);
        Game()->StartLevel();
        game->RunSeconds(2.5);
        const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height) +
                               " notch " + std::to_string(size.notch);
        ASSERT_NE(BallManager::Instance->ballShooter->currentBall.Get(), nullptr) << at;
        engine::Camera* camera = engine::Camera::main();
        const auto rects = VisibleUiRects(game->engine());
        ASSERT_GT(rects.size(), 5u) << at << ": the HUD shows";
        int covered = 0;
        for (const FieldPoint& p : FieldPoints()) {
            engine::Vector3 s = camera->WorldToScreenPoint(p.world);
            engine::Vector3 edge =
                camera->WorldToScreenPoint(p.world + engine::Vector3(0.5f, 0, 0));
            const float r = std::abs(edge.x - s.x);
            EXPECT_TRUE(s.x - r >= 0 && s.x + r <= size.width && s.y - r >= 0 &&
                        s.y + r <= size.height)
                << at << ": " << p.name << " is off the screen";
            for (const ScreenRect& rect : rects) {
                bool inside = s.x + r > rect.x0 && s.x - r < rect.x1 && s.y + r > rect.y0 &&
                              s.y - r < rect.y1;
                if (inside && covered++ < 5)
                    ADD_FAILURE() << at << ": " << rect.name << " covers the " << p.name << " at ("
                                  << s.x << ", " << s.y << ")";
            }
        }
        EXPECT_EQ(covered, 0) << at;
        engine::SafeArea::Reset();
    }
}

namespace {

double Luminance(engine::Color c) {
    auto channel = [](float v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(engine::Color a, engine::Color b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

engine::Color Over(engine::Color top, engine::Color under) {
    return {top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a),
            top.b * top.a + under.b * (1 - top.a), 1};
}

}  // namespace

// Every box label reads at 4.5:1 or better: its text over its plate, whatever shows through
// the plate (white glass, a box full of yellow balls, the dark scene).
TEST(HudLayoutTest, BoxLabelsReadOverTheirPlates) {
    GameHarness game({MakeLevel({"YYYYYY"}, {{BallType::Yellow, 6}, {BallType::Blue, 3}}, 5)});
    Game()->StartLevel();
    game.RunFrames(2);
    int labels = 0;
    for (BoxCollector* box :
         game.engine().scenes().activeScene()->FindObjectsOfType<BoxCollector>()) {
        engine::Text* text = box->debugText.Get();
        ASSERT_NE(text, nullptr);
        engine::Transform* plate = text->transform()->parent()->Find("Plate");
        ASSERT_NE(plate, nullptr) << "a plate behind every label";
        ++labels;
        for (engine::Color behind : {engine::Color::White(), engine::Color(1, 0.85f, 0.1f, 1),
                                     engine::Color(0.12f, 0.14f, 0.24f, 1)}) {
            engine::Color under = Over(kBoxLabelPlateColor, behind);
            EXPECT_GE(Contrast(text->color, under), 4.5)
                << "over (" << behind.r << ", " << behind.g << ", " << behind.b << ")";
        }
    }
    EXPECT_GT(labels, 0);
}

// Three boxes on a narrow phone under a field-wide heap: each count label, full box tick and
// three digits included, stays within its own box's room, so no two plates overlap.
TEST(HudLayoutTest, BoxLabelsOfNeighbouringBoxesNeverOverlap) {
    for (auto [width, height] : {std::pair{540, 960}, {400, 1000}, {1080, 2340}, {600, 800}}) {
        auto game = GameHarness::Sized(
            {MakeLevel(std::vector<std::string>(18, std::string(14, 'Y')),
                       {{BallType::Yellow, 120}, {BallType::Blue, 122}, {BallType::Pink, 195}}, 5)},
            width, height);
        Game()->StartLevel();
        game->RunFrames(3);
        std::vector<ScreenRect> plates;
        for (BoxCollector* box :
             game->engine().scenes().activeScene()->FindObjectsOfType<BoxCollector>()) {
            engine::Text* text = box->debugText.Get();
            if (!text || !text->enabled() || !box->gameObject()->activeInHierarchy()) continue;
            text->SetText(BoxCollector::CountLabel(999, 999));
            ScreenRect r{box->gameObject()->name()};
            r.Cover(*text->rectTransform());
            plates.push_back(r);
        }
        const std::string at = std::to_string(width) + "x" + std::to_string(height);
        ASSERT_EQ(plates.size(), 3u) << at;
        ExpectNoTwoOverlap(plates, at);
    }
}

// What a player sees of each piece of the top bar (buttons, level chip and title, moves,
// hearts, goal icons) never overlaps another piece, from a wide tablet to a narrow phone.
TEST(HudLayoutTest, TopBarPiecesNeverOverlap) {
    for (auto [width, height] : {std::pair{600, 800}, {540, 960}, {400, 1000}, {1080, 2340}}) {
        auto game = GameHarness::Sized(
            {MakeLevel(std::vector<std::string>(10, std::string(14, 'B')),
                       {{BallType::Blue, 60}, {BallType::Yellow, 5}, {BallType::Pink, 5}}, 30)},
            width, height);
        Game()->StartLevel();
        game->RunSeconds(1.0);
        const std::string at = std::to_string(width) + "x" + std::to_string(height);
        std::map<std::string, ScreenRect> pieces;
        for (engine::Graphic* g :
             game->engine().scenes().activeScene()->FindObjectsOfType<engine::Graphic>()) {
            engine::GameObject* piece = g->gameObject();
            while (piece->parent() && piece->parent()->name() != "TopBar")
                piece = piece->parent();
            if (!piece->parent() || !g->gameObject()->activeInHierarchy()) continue;
            if (g->color.a * engine::CanvasGroup::EffectiveAlpha(g->gameObject()) < 0.05f) continue;
            if (auto* text = dynamic_cast<engine::Text*>(g); text && text->text().empty()) continue;
            pieces.try_emplace(piece->name(), ScreenRect{piece->name()})
                .first->second.Cover(*g->rectTransform());
        }
        ASSERT_GE(pieces.size(), 6u) << at;
        std::vector<ScreenRect> rects;
        for (const auto& [name, rect] : pieces)
            rects.push_back(rect);
        ExpectNoTwoOverlap(rects, at);
    }
}

namespace {

// The screen rectangle of world points seen by the main camera, cut to the screen; empty
// (x0 >= x1) when all of it is off the screen.
template <typename Points>
ScreenRect OnScreen(const std::string& name, const Points& points) {
    ScreenRect r{name};
    engine::Camera* camera = engine::Camera::main();
    for (const engine::Vector3& p : points) {
        const engine::Vector3 s = camera->WorldToScreenPoint(p);
        r.x0 = std::min(r.x0, s.x), r.y0 = std::min(r.y0, s.y);
        r.x1 = std::max(r.x1, s.x), r.y1 = std::max(r.y1, s.y);
    }
    r.x0 = std::max(r.x0, 0.0f), r.y0 = std::max(r.y0, 0.0f);
    r.x1 = std::min(r.x1, float(engine::Screen::width()));
    r.y1 = std::min(r.y1, float(engine::Screen::height()));
    if (r.y0 >= r.y1) r.x1 = r.x0;
    return r;
}

// The top bar's pieces a player sees (buttons, level chip, title, moves, hearts, goal cards),
// each the union of its visible graphics.
std::map<std::string, ScreenRect> TopBarPieces(engine::Engine& engine) {
    std::map<std::string, ScreenRect> pieces;
    for (engine::Graphic* g : engine.scenes().activeScene()->FindObjectsOfType<engine::Graphic>()) {
        engine::GameObject* piece = g->gameObject();
        while (piece->parent() && piece->parent()->name() != "TopBar")
            piece = piece->parent();
        if (!piece->parent() || !g->gameObject()->activeInHierarchy()) continue;
        if (g->color.a * engine::CanvasGroup::EffectiveAlpha(g->gameObject()) < 0.05f) continue;
        auto* text = dynamic_cast<engine::Text*>(g);
        if (text && text->text().empty()) continue;
        ScreenRect drawn{piece->name()};
        drawn.Cover(*g->rectTransform());
        if (text) {
            // A label is seen where its letters are: its lines, centred in its rectangle.
            const engine::Rect box = g->rectTransform()->rect();
            const engine::Vector2 size{box.width, box.height};
            const float scale = size.x > 0 ? (drawn.x1 - drawn.x0) / size.x : 1;
            const float cx = (drawn.x0 + drawn.x1) / 2, cy = (drawn.y0 + drawn.y1) / 2;
            const float hw = std::min(size.x, text->preferredWidth()) * scale / 2;
            const float hh = std::min(size.y, text->preferredHeight()) * scale / 2;
            drawn.x0 = cx - hw, drawn.x1 = cx + hw, drawn.y0 = cy - hh, drawn.y1 = cy + hh;
        }
        ScreenRect& whole =
            pieces.try_emplace(piece->name(), ScreenRect{piece->name()}).first->second;
        whole.x0 = std::min(whole.x0, drawn.x0), whole.y0 = std::min(whole.y0, drawn.y0);
        whole.x1 = std::max(whole.x1, drawn.x1), whole.y1 = std::max(whole.y1, drawn.y1);
    }
    return pieces;
}

}  // namespace

// Every shipped level at every supported phone screen: the top bar's pieces keep apart from
// each other and from the field frame's top beam, the level title reads against the backdrop
// behind it, and no box's count pill covers the box's colour icon.
TEST(HudLayoutTest, EveryShippedLevelLaysOutAroundTheFieldFrame) {
    struct Size {
        int width, height, notch;
    } sizes[] = {{360, 640, 0}, {390, 844, 0}, {412, 915, 0}, {400, 1000, 0}, {1080, 2340, 110}};
    const std::vector<LevelData> levels =
        LoadLevels(std::string(BALLFALL_SOURCE_DIR) + "/content").levels;
    ASSERT_GE(levels.size(), 60u);
    for (const Size& size : sizes) {
        for (std::size_t n = 0; n < levels.size(); ++n) {
            engine::SafeArea::SimulateNotch(float(size.notch));
            auto game = GameHarness::Sized({levels[n]}, size.width, size.height);
            Game()->StartLevel();
            game->RunSeconds(1.2);
            const std::string at = "level " + std::to_string(n + 1) + " at " +
                                   std::to_string(size.width) + "x" + std::to_string(size.height);
            const auto pieces = TopBarPieces(game->engine());
            ASSERT_TRUE(pieces.count("GoalCounter") && pieces.count("LevelTitle")) << at;
            std::vector<ScreenRect> rects;
            for (const auto& [name, rect] : pieces)
                rects.push_back(rect);
            const ScreenRect beam = OnScreen("frame top beam", Field::TopBeamCorners());
            if (beam.x0 < beam.x1) rects.push_back(beam);
            ExpectNoTwoOverlap(rects, at);

            // Off the beam, the title stands over the scene's backdrop, or on a low heap over
            // the frame's walls and back wall reaching up under the HUD.
            for (engine::Color behind :
                 {engine::Camera::main()->backgroundColor, kFrameColor, kBackWallColor})
                EXPECT_GE(Contrast(GameScreen::Instance()->levelTitleLabel->color, behind), 4.5)
                    << at << " over (" << behind.r << ", " << behind.g << ", " << behind.b << ")";

            for (BoxCollector* box :
                 game->engine().scenes().activeScene()->FindObjectsOfType<BoxCollector>()) {
                engine::Text* count = box->debugText.Get();
                engine::SpriteRenderer* icon = box->iconRenderer.Get();
                if (!count || !icon || !count->enabled()) continue;
                const engine::Vector3 c = icon->transform()->position();
                const engine::Vector3 iconCorners[] = {c + engine::Vector3(-0.6f, -0.6f, 0),
                                                       c + engine::Vector3(0.6f, 0.6f, 0)};
                ScreenRect pill{"count pill"};
                pill.Cover(*count->transform()
                                ->parent()
                                ->gameObject()
                                ->GetComponent<engine::RectTransform>());
                EXPECT_FALSE(OnScreen("box icon", iconCorners).Overlaps(pill))
                    << at << ": " << box->gameObject()->name() << "'s pill covers its icon";
            }
            game.reset();
            engine::SafeArea::Reset();
        }
    }
}
