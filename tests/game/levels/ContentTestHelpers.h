#pragma once
#include <string>
#include <vector>

namespace game::testing {

// Every line, one per row, for a failure message.
inline std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
}

}  // namespace game::testing
