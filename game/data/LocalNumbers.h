#pragma once
#include <string>
#include <vector>

namespace game {

// The plural forms a count takes, named as the languages' plural rules name them.
enum class PluralForm { One, Few, Many, Other };

// "one", "few", "many", "other": the suffix of a plural row's key ("Moves.one").
const char* PluralFormName(PluralForm form);
// The forms `language` (a game language code) tells whole numbers apart by, "other" last.
std::vector<PluralForm> PluralFormsOf(const std::string& language);
// The form a whole count takes in `language`.
PluralForm PluralFormFor(const std::string& language, long long count);
// Counts that between them take every form of every language, for tests and checks.
const std::vector<long long>& PluralSampleCounts();

// A whole number with its digits grouped by threes as `language` writes it: "35,286" in
// English, "35.286" in German, "35 286" (with a no-break space) in Russian.
std::string GroupDigits(long long value, const std::string& language);

}  // namespace game
