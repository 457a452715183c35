/*
 * Keeps the player's day count since install and the game, ad and video counters in the preference
 * store, and reports to the analytics client. UpdateCurrentDay is the centre: it runs from Start
 * and from each accepted LevelStart, reloads the counters, works out the day and sends a level
 * event on certain new days. The levelStarted flag pairs each start with one completion or skip,
 * so calls out of turn are logged and dropped. Days are counted on the local calendar, and stored
 * sums go through Saturate.
 */
#include "game/core/ZavAnalyticsManager.h"

#include <ctime>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Preferences.h"
#include "engine/services/AnalyticsClient.h"
#include "game/core/PrefKeys.h"

namespace game {
namespace {

// Stored numbers may have been edited by hand; arithmetic on them must not overflow.
int Saturate(long long value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
long long DaysFromCivil(long long year, unsigned month, unsigned day) {
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day falls at its end.
    year -= month <= 2;
    // C++ division truncates toward zero; taking off 399 first makes negative years round down,
    // which keeps yearOfEra within 0 to 399.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Example: 31 October 2018 is era 5, year 18, day of year 244 and day of era 6818, giving
    // 730485 + 6818 - 719468 = 17835.
    return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

engine::Preferences& Prefs() {
    return engine::Engine::FindOrFallback<engine::Preferences>();
}

}  // namespace

LocalDateTime LocalDateTime::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) gmtime_r(&now, &local);  // no time zone data: use UTC
    // std::tm counts years from 1900 and months from 0, while LocalDateTime holds the full year
    // and months 1 to 12.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

int ZavAnalyticsManager::DayNumber(const LocalDateTime& when) {
    constexpr long long kSecondsPerDay = 24 * 60 * 60;
    const long long days = DaysFromCivil(when.year, static_cast<unsigned>(when.month),
                                         static_cast<unsigned>(when.day)) -
                           DaysFromCivil(2018, 10, 31);
    // Truncation matters only before the start date: 30 October 2018 at 12:00 is -43200 seconds
    // and gives day 0, while 00:00 that day gives -1.
    const long long seconds =
        days * kSecondsPerDay + when.hour * 3600LL + when.minute * 60LL + when.second;
    return Saturate(seconds / kSecondsPerDay);  // truncated toward zero
}

int ZavAnalyticsManager::Today() const {
    return DayNumber(localNow ? localNow() : LocalDateTime::Now());
}

void ZavAnalyticsManager::Awake() {
    instance = engine::Ref<ZavAnalyticsManager>(this);
    engine::Engine::FindOrFallback<engine::services::AnalyticsClient>().Initialize();
}

void ZavAnalyticsManager::Start() {
    UpdateCurrentDay(true);
}

void ZavAnalyticsManager::UpdateCurrentDay(bool /*atAppStart*/) {
    // Read once, so that midnight passing during the call cannot mix two dates in one update.
    const int today = Today();
    int lastDay = today;
    if (Prefs().HasKey(PrefKeys::kLastDay)) {
        lastDay = Prefs().GetInt(PrefKeys::kLastDay);
    } else {
        // On the first run lastDay stays equal to today, so the install day itself never counts as
        // a new day.
        Prefs().SetInt(PrefKeys::kLastDay, today);
        Prefs().SetString(PrefKeys::kFirstAppVersion, engine::AppInfo::version());
    }
    gameNumber = Prefs().GetInt(PrefKeys::kGameNumber, 0);
    adNumber = Prefs().GetInt(PrefKeys::kAdNumber, 0);
    rvNumber = Prefs().GetInt(PrefKeys::kRvNumber, 0);
    // The level sent is the stored score plus one, not the level preference: a score of 4 reports
    // level 5.
    const int level = Saturate(Prefs().GetInt(PrefKeys::kScore, 0) + 1LL);
    int installDay = today;
    if (Prefs().HasKey(PrefKeys::kInstallDay))
        installDay = Prefs().GetInt(PrefKeys::kInstallDay);
    else
        Prefs().SetInt(PrefKeys::kInstallDay, today);
    // Subtracted in 64 bits, because a damaged install day could push an int difference out of
    // range. A clock set back before the install day gives a negative value.
    day = Saturate(static_cast<long long>(today) - installDay);

    engine::Debug::Log("day:" + std::to_string(day) + " level:" + std::to_string(level));
    if (today == lastDay) return;

    // Stored before the event is chosen, so a second call on the same date returns above and sends
    // nothing twice.
    Prefs().SetInt(PrefKeys::kLastDay, today);
    engine::Debug::Log("NewDay:" + std::to_string(day));
    // There is no editor build of this game, so the day events are always sent from here on.
    const char* event = nullptr;
    // Only the day on which the game is run counts. With install day 100, last day 101 and today
    // 103, day is 3 and "D3-level" goes out; the skipped day 2 is not made up later.
    switch (day) {
        case 1:
            event = "D1-level";
            break;
        case 2:
            event = "D2-level";
            break;
        case 3:
            event = "D3-level";
            break;
        case 7:
            event = "D7-level";
            break;
        default:
            break;
    }
    if (event)
        engine::Engine::FindOrFallback<engine::services::AnalyticsClient>().NewDesignEvent(
            event, static_cast<float>(level));
}

void ZavAnalyticsManager::LevelStart(int level_id) {
    if (levelStarted) {
        engine::Debug::Log("level already started?!?");
        return;
    }
    // Set before the update and kept until the level is completed or skipped; a further start in
    // between is ignored.
    levelStarted = true;
    UpdateCurrentDay(false);
    engine::Debug::Log("log event: LevelStart " + std::to_string(level_id));
}

void ZavAnalyticsManager::LevelCompleted(int level_id) {
    if (!levelStarted) {
        engine::Debug::Log("LevelCompleted – but level not started?!?");
        return;
    }
    // Cleared before counting, so a repeated completion is dropped by the check above and the game
    // counts once.
    levelStarted = false;
    engine::Debug::Log("log event: LevelCompleted " + std::to_string(level_id));
    IncrementGamePlayedAndLogEvent();
}

void ZavAnalyticsManager::LevelFailed(int /*level_id*/) {}

void ZavAnalyticsManager::ReplayEvent(const std::string& name, int level_id) {
    engine::Debug::Log("log event: " + name + " " + std::to_string(level_id));
    engine::Engine::FindOrFallback<engine::services::AnalyticsClient>().NewDesignEvent(
        name, static_cast<float>(level_id));
}

void ZavAnalyticsManager::MinigameCompleted(int level_id, int /*score*/) {
    LevelCompleted(level_id);
}

void ZavAnalyticsManager::LevelRestart(float timeSpent) {
    if (!levelStarted) {
        engine::Debug::Log("LevelRestart – but level not started?!?");
        return;
    }
    engine::Debug::Log("log event: LevelRestart");
    // The level stays open after a restart. A negative timeSpent restarts without counting a
    // played game.
    if (timeSpent >= 0) IncrementGamePlayedAndLogEvent();
}

void ZavAnalyticsManager::LevelSkipped() {
    if (!levelStarted) {
        engine::Debug::Log("LevelSkipped – but level not started?!?");
        return;
    }
    levelStarted = false;
    engine::Debug::Log("log event: LevelSkipped");
    IncrementGamePlayedAndLogEvent();
}

void ZavAnalyticsManager::LevelSkippedToMenu() {
    if (!levelStarted) {
        engine::Debug::Log("LevelSkippedToMenu – but level not started?!?");
        return;
    }
    // Closes the level like LevelSkipped, but does not add to the games played.
    levelStarted = false;
    engine::Debug::Log("log event: LevelSkippedToMenu");
}

void ZavAnalyticsManager::IncrementGamePlayedAndLogEvent() {
    // Builds on the value UpdateCurrentDay loaded; counting before that load would overwrite the
    // stored total with 1. The LL sum keeps the step past the largest int from overflowing.
    gameNumber = Saturate(gameNumber + 1LL);
    Prefs().SetInt(PrefKeys::kGameNumber, gameNumber);
}

void ZavAnalyticsManager::didShowInterstitialAd() {
    adNumber = Saturate(adNumber + 1LL);
    Prefs().SetInt(PrefKeys::kAdNumber, adNumber);
}

void ZavAnalyticsManager::didShowRewardedVideo(const std::string& /*rvType*/) {
    rvNumber = Saturate(rvNumber + 1LL);
    Prefs().SetInt(PrefKeys::kRvNumber, rvNumber);
}

void ZavAnalyticsManager::IncrementDay() {
    // Moving the install day back by one makes the player one day older without touching the
    // clock. With no stored install day, today is the base, so day becomes 1. The update that
    // follows sends an event only if the date has also changed since the last one.
    Prefs().SetInt(PrefKeys::kInstallDay,
                   Saturate(Prefs().GetInt(PrefKeys::kInstallDay, Today()) - 1LL));
    UpdateCurrentDay(false);
}

int ZavAnalyticsManager::GetCurrentDay() const {
    // Reads the store and today's date without writing either, so it can run ahead of the day
    // field once midnight passes; before an install day is stored it gives 0.
    if (!Prefs().HasKey(PrefKeys::kInstallDay)) return 0;
    return Saturate(static_cast<long long>(Today()) - Prefs().GetInt(PrefKeys::kInstallDay));
}

void ZavAnalyticsManager::LogCustomEvent(const std::string& /*name*/) {}
void ZavAnalyticsManager::LogCustomEvent(const std::string& /*name*/,
                                         const std::string& /*parameters*/) {}
void ZavAnalyticsManager::AllLevelsCompleted(int /*levels*/, float /*totalTimeSpent*/) {}
void ZavAnalyticsManager::SetupABTesting() {}

}  // namespace game
