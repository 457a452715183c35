#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// A date and time on the device's local calendar and clock.
struct LocalDateTime {
    int year = 2018;
    int month = 10;  // 1..12
    int day = 31;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    static LocalDateTime Now();
};

// Counts the days since install, keeps the game/ad/video counters in the preference store,
// logs the level events and sends the day-1/2/3/7 design events to the analytics service.
class ZavAnalyticsManager : public engine::ComponentOf<ZavAnalyticsManager> {
public:
    static inline engine::Ref<ZavAnalyticsManager> instance;

    int day = 0;
    bool levelStarted = false;
    int gameNumber = 0;
    int adNumber = 0;
    int rvNumber = 0;

    // Where "now" comes from; tests put a clock of their own here.
    std::function<LocalDateTime()> localNow = LocalDateTime::Now;

    // Whole days (truncated) from 31 October 2018, 00:00 to `when`.
    static int DayNumber(const LocalDateTime& when);

    void Awake() override;
    void Start() override;

    void UpdateCurrentDay(bool atAppStart);
    void LevelStart(int level_id);
    void LevelCompleted(int level_id);
    void LevelFailed(int level_id);
    // A won level played again: logged and sent as the design event `name` with the level,
    // apart from the first-play counting above.
    void ReplayEvent(const std::string& name, int level_id);
    void MinigameCompleted(int level_id, int score);
    void LevelRestart(float timeSpent);
    void LevelSkipped();
    void LevelSkippedToMenu();
    void IncrementGamePlayedAndLogEvent();
    void didShowInterstitialAd();
    void didShowRewardedVideo(const std::string& rvType);
    void IncrementDay();
    int GetCurrentDay() const;

    // Hooks kept for the game flow; they report nothing at present.
    void LogCustomEvent(const std::string& name);
    void LogCustomEvent(const std::string& name, const std::string& parameters);
    void AllLevelsCompleted(int levels, float totalTimeSpent);
    void SetupABTesting();

private:
    int Today() const;
};

}  // namespace game
