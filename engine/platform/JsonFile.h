#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// What a JSON file may hold before any of it is read: bigger or deeper files are refused.
struct JsonLimits {
    std::size_t maxBytes = 4u << 20;
    int maxDepth = 64;
};

// The bytes of a regular file of at most `maxBytes`. Nothing for a missing file, a folder, a
// device, FIFO or socket (never opened: a FIFO would block), a symlink loop or a bigger file;
// `error` then says which.
std::optional<std::string> ReadRegularFile(const std::string& path, std::string& error,
                                           std::size_t maxBytes);
// Reads a file that must hold one JSON object. Nothing comes back for a missing file, a folder,
// a file over the size limit, nesting past the depth limit, malformed JSON, a number no double
// holds, or a top level that is not an object; `error` then says which, in a few words.
std::optional<nlohmann::json> ReadJsonObjectFile(const std::string& path, std::string& error,
                                                 const JsonLimits& limits = {});
// Any JSON value in memory, within the limits; `error` says why not.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error,
                                        const JsonLimits& limits = {});
// The same for text already in memory.
std::optional<nlohmann::json> ParseJsonObject(std::string_view text, std::string& error,
                                              const JsonLimits& limits = {});

// A number that is whole and fits 32 bits; nothing for any other value (3.7, 1e10, "3").
std::optional<std::int32_t> JsonInt32(const nlohmann::json& value);
// A number that is finite as a 32-bit float; nothing for any other value (1e39, true).
std::optional<float> JsonFloat(const nlohmann::json& value);
// The value as it reads in the file, cut to about `maxChars` characters, ASCII only.
std::string JsonShown(const nlohmann::json& value, std::size_t maxChars = 40);

}  // namespace engine
