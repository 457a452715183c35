#include "game/bot/AutoPlayer.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "game/balls/Ball.h"
#include "game/balls/BallManager.h"
#include "game/balls/BallShooter.h"
#include "game/bot/AimPlanner.h"
#include "game/core/MenuTargets.h"
#include "game/core/ZavGameManager.h"

namespace game {

void AutoPlayer::Start() {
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
        engine::Vector2 p = gesture_[gestureStep_];
        if (gestureStep_ == 0)
            input.Press(p);
        else if (gestureStep_ + 1 == gesture_.size()) {
            input.Release(p);
            ++shotsFired;
        } else {
            input.MoveTo(p);
        }
        ++gestureStep_;
        return;
    }
    BallManager* balls = BallManager::Instance.Get();
    BallShooter* shooter = balls ? balls->ballShooter.Get() : nullptr;
    Ball* ball = shooter ? shooter->currentBall.Get() : nullptr;
    if (!ball || ball->state != Ball::BallState::AimingBall || plannedFor_ == ball) return;
    PlanShot(ball);
}

void AutoPlayer::PlanShot(Ball* ball) {
    plannedFor_ = ball;
    AimChoice aim = AimPlanner::Choose(*ball, BallShooter::shooterPos);
    // Nothing in sight along any aim: shoot straight up, as a player would.
    if (aim.score < 0)
        aim.pointer = {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.3f};
    gesture_.assign(static_cast<std::size_t>(std::max(3, framesPerGesture)), aim.pointer);
    gestureStep_ = 0;
}

}  // namespace game
