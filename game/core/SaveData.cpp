#include "game/core/SaveData.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace game::SaveData {
namespace {

using Json = nlohmann::ordered_json;

std::string Dump(const Json& json) {
    // A name may hold bytes that are not UTF-8; they are replaced rather than thrown on.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool ParseObject(std::string_view text, Json& json, std::string& error) {
    json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!json.is_object()) {
        error = "not a JSON object";
        return false;
    }
    return true;
}

bool ReadInt(const Json& json, const char* member, int& out, std::string& error) {
    auto it = json.find(member);
    if (it == json.end()) return true;
    constexpr std::int64_t kMin = std::numeric_limits<int>::min();
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    bool fits = false;
    if (it->is_number_unsigned())
        fits = it->get<std::uint64_t>() <= std::uint64_t(kMax);
    else if (it->is_number_integer())
        fits = it->get<std::int64_t>() >= kMin && it->get<std::int64_t>() <= kMax;
    if (!fits) {
        error = std::string("\"") + member + "\" is not a 32-bit whole number";
        return false;
    }
    out = static_cast<int>(it->get<std::int64_t>());
    return true;
}

bool ReadString(const Json& json, const char* member, std::string& out, std::string& error) {
    auto it = json.find(member);
    if (it == json.end()) return true;
    if (!it->is_string()) {
        error = std::string("\"") + member + "\" is not a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace

std::string ToJsonText(const PlayerProgress& record) {
    Json json;
    json["level"] = record.level;
    json["lives"] = record.lives;
    json["coins"] = record.coins;
    return Dump(json);
}

std::string ToJsonText(const PlayerInfo& record) {
    Json json;
    json["userName"] = record.userName;
    return Dump(json);
}

bool FromJsonText(std::string_view text, PlayerProgress& record, std::string& error) {
    Json json;
    PlayerProgress read;
    if (!ParseObject(text, json, error) || !ReadInt(json, "level", read.level, error) ||
        !ReadInt(json, "lives", read.lives, error) || !ReadInt(json, "coins", read.coins, error))
        return false;
    record = read;
    return true;
}

bool FromJsonText(std::string_view text, PlayerInfo& record, std::string& error) {
    Json json;
    PlayerInfo read;
    if (!ParseObject(text, json, error) || !ReadString(json, "userName", read.userName, error))
        return false;
    record = std::move(read);
    return true;
}

}  // namespace game::SaveData
