/*
 * Provides the fixed table of quality levels and selects one by index. SetQualityLevel brings the
 * index into range before storing it, and current() relies on that when it indexes the table
 * without a check.
 */
#include "engine/render/QualitySettings.h"

#include "engine/core/Debug.h"

namespace engine {

const std::vector<QualityLevel>& QualitySettings::levels() {
    static const std::vector<QualityLevel> all = {
        {"High", true, 2048, 1.0f, false},
        {"Medium", false, 1024, 1.0f, false},
        {"Low", false, 512, 0.5f, true},
    };
    return all;
}

void QualitySettings::SetQualityLevel(int level) {
    const int last = int(levels().size()) - 1;
    if (level < 0 || level > last) {
        Debug::LogWarning("Quality level " + std::to_string(level) + " does not exist; using " +
                          std::to_string(level < 0 ? 0 : last));
        level = level < 0 ? 0 : last;
    }
    level_ = level;
}

}  // namespace engine
