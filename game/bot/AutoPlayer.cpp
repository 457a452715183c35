#include "game/bot/AutoPlayer.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/balls/Ball.h"
#include "game/balls/BallManager.h"
#include "game/balls/BallShooter.h"
#include "game/core/MenuTargets.h"
#include "game/core/ZavGameManager.h"
#include "game/popups/PopupBase.h"
#include "game/popups/PopupCanvas.h"
#include "game/render/CameraScript.h"

namespace game {

namespace {

// The first button of a popup that takes a tap (the card's own button, not its backdrop).
engine::Button* FirstButtonOf(PopupBase& popup) {
    for (engine::Button* button : popup.gameObject()->GetComponentsInChildren<engine::Button>())
        if (button->interactable() && button->gameObject()->activeInHierarchy()) return button;
    return nullptr;
}

engine::Vector2 CentreOnScreen(engine::Button& button) {
    auto corners = button.GetComponent<engine::RectTransform>()->GetWorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

}  // namespace

void AutoPlayer::Start() {
    // Unscaled time, so the tap delays do not depend on the game's time scale.
    stateSince_ = engine::Time::unscaledTime();
}

void AutoPlayer::Update() {
    ZavGameManager* game = ZavGameManager::Instance.Get();
    if (!game) return;
    engine::ScriptedInput& input = engine::Input::Script();
    float now = engine::Time::unscaledTime();
    if (game->state != seenState_) {
        seenState_ = game->state;
        stateSince_ = now;
        gesture_.clear();
        search_.Clear();
        tapsThisState_ = 0;
        if (tapPending_) {
            input.Release();
            tapPending_ = false;
        }
    }

    // A tap is a press this frame and a release the next.
    if (tapPending_) {
        input.Release();
        tapPending_ = false;
        return;
    }

    // A card over the game takes the taps: press its button, as a player would, before anything.
    if (PopupBase* popup = PopupCanvas::TopPopup()) {
        if (now - lastTap_ < retapSeconds) return;
        if (engine::Button* button = FirstButtonOf(*popup)) {
            gesture_.clear();
            search_.Clear();
            input.Press(CentreOnScreen(*button));
            tapPending_ = true;
            lastTap_ = now;
        }
        return;
    }

    switch (game->state) {
        case GameState::MainMenu:
        case GameState::LevelWon:
        case GameState::LevelFailed: {
            if (now - stateSince_ < tapDelaySeconds || now - lastTap_ < retapSeconds) return;
            if (++tapsThisState_ > kTapsBeforeGivingUp) {
                // A scene without screens has nothing to tap: do what their buttons would.
                if (game->state == GameState::MainMenu)
                    game->StartLevel();
                else if (game->state == GameState::LevelFailed)
                    game->RestartLevel();
                else
                    game->LoadNextLevel();
                return;
            }
            engine::Vector2 centre(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
            // The menu plays from its Play button; the end screens take a tap anywhere.
            if (game->state == GameState::MainMenu && MenuTargets::playButton)
                centre = *MenuTargets::playButton;
            input.Press(centre);
            tapPending_ = true;
            lastTap_ = now;
            return;
        }
        case GameState::Playing:
            break;
        default:
            return;
    }

    if (gestureStep_ < gesture_.size()) {
        SearchOn();
        engine::Vector2 p = gesture_[gestureStep_];
        // The press went down last frame: a button under it keeps it from the shooter.
        if (gestureStep_ == 1 && engine::Input::pressTakenByUI()) takenByUI_.push_back(pressedAt_);
        if (gestureStep_ == 0) {
            input.Press(p);
            pressedAt_ = p;
        } else if (gestureStep_ + 1 == gesture_.size()) {
            input.Release(p);
            ++shotsFired;
            gestureEndedAt_ = now;
        } else {
            input.MoveTo(p);
        }
        ++gestureStep_;
        return;
    }
    BallManager* balls = BallManager::Instance.Get();
    BallShooter* shooter = balls ? balls->ballShooter.Get() : nullptr;
    Ball* ball = shooter ? shooter->currentBall.Get() : nullptr;
    if (!ball || ball->state != Ball::BallState::AimingBall) return;
    if (plannedFor_ == ball && now - gestureEndedAt_ < replanSeconds) return;
    // A knocked camera puts the heap elsewhere on the screen for a moment: aim once it settles.
    if (CameraScript* camera = CameraScript::instance.Get(); camera && camera->isShaking()) return;
    PlanShot(*ball);
}

void AutoPlayer::PlanShot(Ball& ball) {
    if (plannedFor_ == &ball) {
        ++attemptsForBall_;
    } else {
        attemptsForBall_ = 0;
        takenByUI_.clear();
    }
    plannedFor_ = &ball;
    search_.Clear();
    const int frames = std::max(3, framesPerGesture);
    gestureStep_ = 0;
    if (attemptsForBall_ >= kAttemptsBeforeFallback) {
        // The planned aims keep failing: walk plain upward shots across the lower screen.
        static constexpr float kAcross[] = {0.5f, 0.3f, 0.7f, 0.15f, 0.85f};
        float x = kAcross[(attemptsForBall_ - kAttemptsBeforeFallback) % 5];
        float y = engine::Screen::height() * (0.3f - 0.05f * ((attemptsForBall_ / 5) % 4));
        gesture_.assign(static_cast<std::size_t>(frames),
                        engine::Vector2(engine::Screen::width() * x, y));
        return;
    }
    search_.Begin(ball, BallShooter::shooterPos, 28, takenByUI_);
    // Every aim is tried by the frame of the last drag, so the release goes where the whole
    // search points, on the frame it would go were the search done at once.
    aimsPerFrame_ = search_.AimsPerFrameWithin(frames);
    gesture_.assign(static_cast<std::size_t>(frames), engine::Vector2(0));
    SearchOn();
}

void AutoPlayer::SearchOn() {
    if (!search_.running()) return;
    bool done = search_.Advance(aimsPerFrame_);
    const AimChoice& best = search_.best();
    // Nothing in sight along any aim (so far): shoot straight up, as a player would.
    engine::Vector2 pointer = best.score >= 0 ? best.pointer
                                              : engine::Vector2(engine::Screen::width() * 0.5f,
                                                                engine::Screen::height() * 0.3f);
    for (std::size_t i = gestureStep_; i < gesture_.size(); ++i)
        gesture_[i] = pointer;
    if (done) search_.Clear();
}

}  // namespace game
