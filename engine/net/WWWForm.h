#pragma once
#include <string>
#include <vector>

namespace engine::net {

// An HTML form body: text fields URL-encoded, or a multipart body once a file part is added.
// `contentType()` always names the encoding `data()` produces.
class WWWForm {
public:
    void AddField(const std::string& name, const std::string& value);
    void AddBinaryData(const std::string& name, std::string bytes, const std::string& fileName,
                       const std::string& mimeType);

    std::string data() const;
    std::string contentType() const;
    bool hasBinaryData() const;

private:
    struct Part {
        std::string name;
        std::string value;
        std::string fileName;  // empty for a text field
        std::string mimeType;
        bool binary = false;
    };
    std::string Boundary() const;
    std::vector<Part> parts_;
};

// Percent-encodes `text` for an application/x-www-form-urlencoded body (space as "+").
std::string FormUrlEncode(const std::string& text);

}  // namespace engine::net
