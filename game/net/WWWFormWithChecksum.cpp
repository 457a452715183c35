/*
 * Keeps form fields in three parallel stores: the body to send, a JSON object for lookups by name,
 * and the parameter text that feeds the checksum. Both AddField overloads write all three.
 * GetHeaders hashes the text as it stands, so a field added between GetHeaders and GetData would
 * leave the header out of step with the body.
 */
#include "game/net/WWWFormWithChecksum.h"

#include "game/net/MD5Tool.h"
#include "game/net/ZavPostServer.h"

namespace game {

void WWWFormWithChecksum::AppendParam(const std::string& fieldName, const std::string& value) {
    // Adding a=x and then b=2 gives "a=x&b=2"; the order of the calls matters because this text is
    // hashed.
    if (!urlParams.empty()) urlParams += "&";
    urlParams += fieldName + "=" + value;
}

void WWWFormWithChecksum::AddField(const std::string& fieldName, const std::string& value) {
    wwwForm.AddField(fieldName, value);
    // A repeated name replaces the value here but is appended again to the parameter text.
    fields[fieldName] = value;
    AppendParam(fieldName, value);
}

void WWWFormWithChecksum::AddField(const std::string& fieldName, int value) {
    const std::string text = std::to_string(value);
    wwwForm.AddField(fieldName, text);
    fields[fieldName] = value;
    AppendParam(fieldName, text);
}

void WWWFormWithChecksum::AddBindaryData(const std::string& fieldName, const std::string& bytes,
                                         const std::string& fileName, const std::string& mimeType) {
    wwwForm.AddBinaryData(fieldName, bytes, fileName, mimeType);
}

std::map<std::string, std::string> WWWFormWithChecksum::GetHeaders() const {
    return {{"Content-Type", wwwForm.contentType()},
            {"Zavchksum", MD5Tool::md5(urlParams + ZavPostServer::Secret())}};
}

std::string WWWFormWithChecksum::GetFieldsAsParamString() const {
    return fields.dump();
}

std::string WWWFormWithChecksum::GetData() const {
    return wwwForm.data();
}

nlohmann::json WWWFormWithChecksum::GetFieldValue(const std::string& name) const {
    auto it = fields.find(name);
    return it != fields.end() ? *it : nlohmann::json();
}

std::string WWWFormWithChecksum::GetFieldStringValue(const std::string& name) const {
    nlohmann::json value = GetFieldValue(name);
    // dump() would put quotes round a string, so strings are returned as they are and other types
    // are dumped.
    if (value.is_string()) return value.get<std::string>();
    return value.is_null() ? std::string() : value.dump();
}

int WWWFormWithChecksum::GetFieldIntValue(const std::string& name) const {
    nlohmann::json value = GetFieldValue(name);
    if (value.is_number_integer()) return value.get<int>();
    if (value.is_string()) {
        try {
            // stoi accepts a numeric prefix, so "12ab" gives 12; text without a number, or with
            // one beyond int, throws and ends at the 0 below.
            return std::stoi(value.get<std::string>());
        } catch (const std::exception&) {
        }
    }
    return 0;
}

std::string WWWFormWithChecksum::GetDebugURL() const {
    return "?" + urlParams;
}

}  // namespace game
