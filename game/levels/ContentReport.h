#pragma once
#include <string>
#include <vector>

namespace game {

// What loading content found wrong: one line per problem, "<file>: <field>: <what>".
// Errors make the thing unusable (a level is skipped); warnings are worth a look only.
struct ContentReport {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;

    void Error(const std::string& file, const std::string& field, const std::string& what);
    void Warning(const std::string& file, const std::string& field, const std::string& what);
    // Writes every line to the engine's debug log (errors as errors, warnings as warnings).
    void Log() const;
    void Append(const ContentReport& other);
};

}  // namespace game
