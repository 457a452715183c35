#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/net/WWWForm.h"

namespace game {

// A form whose text fields are also kept as URL parameters, the text the server checks the
// "Zavchksum" header against. File parts are sent but not covered by the checksum.
class WWWFormWithChecksum {
public:
    nlohmann::json fields = nlohmann::json::object();
    std::string urlParams;  // name=value pairs joined by "&", exactly as added (not encoded)
    engine::net::WWWForm wwwForm;

    void AddField(const std::string& fieldName, const std::string& value);
    void AddField(const std::string& fieldName, int value);
    void AddBindaryData(const std::string& fieldName, const std::string& bytes,
                        const std::string& fileName, const std::string& mimeType);

    // "Content-Type" (the body's own encoding) and "Zavchksum" (MD5 of the URL parameters
    // followed by the posting secret).
    std::map<std::string, std::string> GetHeaders() const;
    std::string GetFieldsAsParamString() const;
    std::string GetData() const;
    std::string GetFieldStringValue(const std::string& name) const;  // "" when missing
    int GetFieldIntValue(const std::string& name) const;             // 0 when missing
    nlohmann::json GetFieldValue(const std::string& name) const;     // null when missing
    std::string GetDebugURL() const;

private:
    void AppendParam(const std::string& fieldName, const std::string& value);
};

}  // namespace game
