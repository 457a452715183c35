/*
 * Reads JSON from disk or memory under limits, and turns single values into range-checked numbers
 * or short text. A file passes type and size checks, then a bracket count over the raw text, and
 * only then reaches the parser. The reading and parsing functions put a short reason in `error`,
 * without the file's path, so the caller has to name the file. The number converters signal
 * failure by the empty result alone.
 */
#include "engine/platform/JsonFile.h"

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/platform/AtomicFile.h"

namespace engine {

namespace {

// Deepest nesting of arrays and objects, counted without parsing (the parser's own error
// messages dump values recursively, so a deep file must be refused before it is parsed).
int NestingDepth(std::string_view text, int stopAt) {
    // Brackets inside strings do not count, which is why quotes and backslash escapes are
    // followed. The text [{"a":"]\""}] gives 2: the bracket in the string is skipped and the
    // escaped quote does not end it.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // One level past the limit settles the caller's comparison, so the rest is not
            // scanned: with a limit of 64 this returns 65.
            if (deepest > stopAt) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::string WithoutTag(const std::string& what) {
    // "[json.exception.parse_error.101] parse error at line 1, ..." -> "parse error at line 1, ..."
    std::size_t tagEnd = what.find("] ");
    // Skips the bracket and the space; text without a tag comes back unchanged.
    return tagEnd == std::string::npos ? what : what.substr(tagEnd + 2);
}

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error,
                                        const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) {
        error = "larger than " + std::to_string(limits.maxBytes) + " bytes";
        return std::nullopt;
    }
    if (NestingDepth(text, limits.maxDepth) > limits.maxDepth) {
        error = "nested deeper than " + std::to_string(limits.maxDepth) + " levels";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        error = WithoutTag(e.what());
        return std::nullopt;
    }
}

std::optional<nlohmann::json> ParseJsonObject(std::string_view text, std::string& error,
                                              const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) {
        error = "larger than " + std::to_string(limits.maxBytes) + " bytes";
        return std::nullopt;
    }
    if (NestingDepth(text, limits.maxDepth) > limits.maxDepth) {
        error = "nested deeper than " + std::to_string(limits.maxDepth) + " levels";
        return std::nullopt;
    }
    nlohmann::json value;
    try {
        value = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // Only parser errors get this prefix; the limit messages read the same as in ParseJson.
        error = "malformed JSON: " + WithoutTag(e.what());
        return std::nullopt;
    }
    if (!value.is_object()) {
        error = "must hold one JSON object";
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::string& error,
                                           std::size_t maxBytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The status follows symlinks, so a link to a regular file is accepted.
    fs::file_status status = fs::status(path, ec);
    if (ec && ec.value() == ELOOP) {
        error = "is a symlink loop";
        return std::nullopt;
    }
    if (fs::is_directory(status)) {
        error = "is a folder, not a file";
        return std::nullopt;
    }
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        error = "is a device, FIFO or socket, not a file";
        return std::nullopt;
    }
    if (!fs::is_regular_file(status)) {
        error = "no such file";
        return std::nullopt;
    }
    std::uintmax_t size = fs::file_size(path, ec);
    // A failed size query does not refuse the file; the check after reading still applies the
    // limit.
    if (!ec && size > maxBytes) {
        error = "larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    std::optional<std::string> text = ReadWholeFile(path);
    if (!text) {
        error = "cannot be opened";
        return std::nullopt;
    }
    if (text->size() > maxBytes) {  // grew while being read
        error = "larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    return text;
}

std::optional<nlohmann::json> ReadJsonObjectFile(const std::string& path, std::string& error,
                                                 const JsonLimits& limits) {
    std::optional<std::string> text = ReadRegularFile(path, error, limits.maxBytes);
    if (!text) return std::nullopt;
    return ParseJsonObject(*text, error, limits);
}

std::optional<std::int32_t> JsonInt32(const nlohmann::json& value) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    // Must come before the signed case, because is_number_integer is true for unsigned values as
    // well. Read as signed, 18446744073709551615 would typically turn into -1 and pass the range
    // check.
    if (value.is_number_unsigned()) {
        auto n = value.get<std::uint64_t>();
        if (n > std::uint64_t(kMax)) return std::nullopt;
        return static_cast<std::int32_t>(n);
    }
    if (value.is_number_integer()) {
        auto n = value.get<std::int64_t>();
        if (n < kMin || n > kMax) return std::nullopt;
        return static_cast<std::int32_t>(n);
    }
    if (value.is_number_float()) {
        double n = value.get<double>();
        // Converting a double outside the integer's range is undefined, so the range is checked
        // before the cast. 3.0 passes as 3, 3.7 differs from its floor, and 1e10 exceeds
        // 2147483647.
        if (!std::isfinite(n) || std::floor(n) != n || n < double(kMin) || n > double(kMax))
            return std::nullopt;
        return static_cast<std::int32_t>(n);
    }
    return std::nullopt;
}

std::optional<float> JsonFloat(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    // Integers are accepted too and may lose precision: 16777217 becomes 16777216. The range is
    // tested as a double, before narrowing could overflow.
    double n = value.get<double>();
    if (!std::isfinite(n) || std::fabs(n) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(n);
}

std::string JsonShown(const nlohmann::json& value, std::size_t maxChars) {
    // Invalid UTF-8 is replaced where the default handler would throw. Since non-ASCII characters
    // are escaped, the cut below cannot split a multi-byte character.
    std::string text = value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    // The dots count towards the limit: at 40, a longer text keeps 37 characters. The subtraction
    // is unsigned, so maxChars must be at least 3.
    return text.size() > maxChars ? text.substr(0, maxChars - 3) + "..." : text;
}

}  // namespace engine
