/*
 * Picks the plural form of a count and groups its digits by rules chosen from the language code.
 * PluralFormsOf and PluralFormFor each carry their own copy of the plural rules, so a language
 * added to one belongs in the other too. A code that no rule names gets one/other plurals and
 * comma grouping.
 */
#include "game/data/LocalNumbers.h"

namespace game {
namespace {

bool IsAny(const std::string& language, std::initializer_list<const char*> codes) {
    for (const char* code : codes)
        if (language == code) return true;
    return false;
}

// Whole millions take their own form in the Romance languages ("un million de coups").
bool IsWholeMillions(long long n) {
    // Zero has to be excluded by hand, as its remainder is 0 as well.
    return n != 0 && n % 1000000 == 0;
}

}  // namespace

const char* PluralFormName(PluralForm form) {
    switch (form) {
        case PluralForm::One:
            return "one";
        case PluralForm::Few:
            return "few";
        case PluralForm::Many:
            return "many";
        case PluralForm::Other:
            break;
    }
    return "other";
}

std::vector<PluralForm> PluralFormsOf(const std::string& language) {
    using F = PluralForm;
    if (IsAny(language, {"zh-Hans", "zh-Hant", "ja", "ko"})) return {F::Other};
    // Other is listed for Russian although PluralFormFor never returns it for a whole count.
    if (language == "ru") return {F::One, F::Few, F::Many, F::Other};
    if (IsAny(language, {"fr", "it", "pt", "es"})) return {F::One, F::Many, F::Other};
    return {F::One, F::Other};
}

PluralForm PluralFormFor(const std::string& language, long long count) {
    using F = PluralForm;
    const long long n = count < 0 ? -count : count;
    if (IsAny(language, {"zh-Hans", "zh-Hant", "ja", "ko"})) return F::Other;
    if (language == "ru") {
        // The last digit decides unless the last two are a teen: 21 is One and 22 is Few, but 11
        // and 112 are Many.
        const long long last = n % 10, lastTwo = n % 100;
        if (last == 1 && lastTwo != 11) return F::One;
        if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return F::Few;
        return F::Many;
    }
    // French and Brazilian Portuguese count 0 with 1.
    if (IsAny(language, {"fr", "pt"}))
        return n <= 1 ? F::One : IsWholeMillions(n) ? F::Many : F::Other;
    if (IsAny(language, {"it", "es"}))
        return n == 1 ? F::One : IsWholeMillions(n) ? F::Many : F::Other;
    return n == 1 ? F::One : F::Other;
}

const std::vector<long long>& PluralSampleCounts() {
    // 11 and 112 exercise the Russian teens, and 1000000 the whole-million form.
    static const std::vector<long long> counts = {0, 1, 2, 5, 11, 21, 22, 25, 112, 1000000};
    return counts;
}

std::string GroupDigits(long long value, const std::string& language) {
    const char* separator = IsAny(language, {"de", "it", "pt", "es"}) ? "."
                            : IsAny(language, {"ru", "sv"})           ? "\u00A0"
                            : language == "fr"                        ? "\u202F"
                                                                      : ",";
    // Spanish leaves four-digit numbers whole ("1234", "12.345").
    const long long smallestGrouped = language == "es" ? 10000 : 1000;
    const bool negative = value < 0;
    std::string digits = std::to_string(value);
    // The sign is removed before grouping, or it would count as a digit position and -123456 would
    // come out with a comma right after the minus.
    if (negative) digits.erase(0, 1);
    std::string out;
    const bool grouped = (negative ? -value : value) >= smallestGrouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (grouped && i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

}  // namespace game
