#pragma once
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine::services::testing {

// A fresh folder per test, removed afterwards.
struct TempFolder {
    TempFolder() {
        path = std::filesystem::temp_directory_path() /
               ("ballfall-services-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string File(const std::string& name) const { return (path / name).string(); }
    std::filesystem::path path;
    static inline int next = 0;
};

// Every line of a call record, parsed; a line that is not JSON fails the test.
inline std::vector<nlohmann::ordered_json> ReadRecord(const std::string& path) {
    std::vector<nlohmann::ordered_json> entries;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line))
        entries.push_back(nlohmann::ordered_json::parse(line));
    return entries;
}

}  // namespace engine::services::testing
