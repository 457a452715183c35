/*
 * Turns the two save records into JSON text and back. Writing uses an ordered JSON type, so
 * members come out in the order they are assigned. Reading parses the text, checks each member
 * into a local record, and moves that record to the caller only when everything has passed, so a
 * failed read leaves the caller's record as it was.
 */
#include "game/core/SaveData.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/TextCap.h"
#include "engine/platform/JsonFile.h"

namespace game::SaveData {
namespace {

using Json = nlohmann::ordered_json;

std::string Dump(const Json& json) {
    // A name may hold bytes that are not UTF-8; they are replaced rather than thrown on.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool ParseObject(std::string_view text, nlohmann::json& json, std::string& error) {
    std::optional<nlohmann::json> parsed = engine::ParseJsonObject(text, error);
    if (!parsed) return false;
    json = std::move(*parsed);
    return true;
}

// A missing member counts as success and leaves `out` alone, which is how a fresh record's default
// survives; false always comes with a reason in `error`.
bool ReadInt(const nlohmann::json& json, const char* member, int& out, std::string& error) {
    auto it = json.find(member);
    if (it == json.end()) return true;
    std::optional<std::int32_t> value = engine::JsonInt32(*it);
    if (!value) {
        error = std::string("\"") + member + "\" is not a 32-bit whole number";
        return false;
    }
    out = *value;
    return true;
}

bool ReadString(const nlohmann::json& json, const char* member, std::string& out,
                std::string& error) {
    auto it = json.find(member);
    if (it == json.end()) return true;
    if (!it->is_string()) {
        error = std::string("\"") + member + "\" is not a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Whole numbers of 0 to 3 each; one out of range (a hand edit) is held to that range.
bool ReadStars(const nlohmann::json& json, std::vector<int>& out, std::string& error) {
    auto it = json.find("stars");
    if (it == json.end()) return true;
    if (!it->is_array()) {
        error = "\"stars\" is not a list";
        return false;
    }
    std::vector<int> stars;
    stars.reserve(it->size());
    for (const auto& entry : *it) {
        std::optional<std::int32_t> value = engine::JsonInt32(entry);
        // One bad entry rejects the whole list, and with it the record, because skipping it would
        // shift later stars onto the wrong levels.
        if (!value) {
            error = "\"stars\" holds something other than a whole number";
            return false;
        }
        // A stored 7 becomes 3 and a -2 becomes 0.
        stars.push_back(std::clamp<int>(*value, 0, kMaxStars));
    }
    out = std::move(stars);
    return true;
}

}  // namespace

std::string ToJsonText(const PlayerProgress& record) {
    Json json;
    json["level"] = record.level;
    json["lives"] = record.lives;
    json["coins"] = record.coins;
    // An empty list is left out, and reading gives an empty list back when the member is absent,
    // so the record survives a round trip.
    if (!record.stars.empty()) json["stars"] = record.stars;
    return Dump(json);
}

std::string ToJsonText(const PlayerInfo& record) {
    Json json;
    json["userName"] = record.userName;
    return Dump(json);
}

bool FromJsonText(std::string_view text, PlayerProgress& record, std::string& error) {
    nlohmann::json json;
    PlayerProgress read;
    // The chain stops at the first failure, so `error` describes the earliest problem.
    if (!ParseObject(text, json, error) || !ReadInt(json, "level", read.level, error) ||
        !ReadInt(json, "lives", read.lives, error) || !ReadInt(json, "coins", read.coins, error) ||
        !ReadStars(json, read.stars, error))
        return false;
    record = std::move(read);
    return true;
}

bool FromJsonText(std::string_view text, PlayerInfo& record, std::string& error) {
    nlohmann::json json;
    PlayerInfo read;
    if (!ParseObject(text, json, error) || !ReadString(json, "userName", read.userName, error))
        return false;
    // An overlong name is shortened rather than refused, so it does not make the read fail.
    engine::CapTextLogged(read.userName, PlayerInfo::kMaxNameBytes, "Save file \"userName\"");
    record = std::move(read);
    return true;
}

}  // namespace game::SaveData
