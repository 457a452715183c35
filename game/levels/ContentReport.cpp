/*
 * Turns each problem into a finished line of text as it is added and keeps errors and warnings in
 * two lists, so logging and merging reports only pass whole lines on.
 */
#include "game/levels/ContentReport.h"

#include "engine/core/Debug.h"

namespace game {

namespace {
// An empty field drops its part: "a.json" and "missing" give "a.json: missing", while the field
// "moves" gives "a.json: moves: missing".
std::string Line(const std::string& file, const std::string& field, const std::string& what) {
    return field.empty() ? file + ": " + what : file + ": " + field + ": " + what;
}
}  // namespace

void ContentReport::Error(const std::string& file, const std::string& field,
                          const std::string& what) {
    errors.push_back(Line(file, field, what));
}

void ContentReport::Warning(const std::string& file, const std::string& field,
                            const std::string& what) {
    warnings.push_back(Line(file, field, what));
}

void ContentReport::Log() const {
    for (const std::string& line : errors)
        engine::Debug::LogError(line);
    for (const std::string& line : warnings)
        engine::Debug::LogWarning(line);
}

void ContentReport::Append(const ContentReport& other) {
    errors.insert(errors.end(), other.errors.begin(), other.errors.end());
    warnings.insert(warnings.end(), other.warnings.begin(), other.warnings.end());
}

}  // namespace game
