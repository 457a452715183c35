/*
 * Collects form parts in order and encodes them on demand. One binary part switches the whole form
 * from URL-encoded pairs to multipart, text fields included. The type and the body are computed by
 * separate calls that derive the same boundary from the same parts, so add no part between
 * contentType() and data().
 */
#include "engine/net/WWWForm.h"

#include <algorithm>
#include <cstdint>

namespace engine::net {
namespace {

// Quotes and line breaks in a part's name or file name would end its header early.
std::string HeaderSafe(const std::string& text) {
    // For example, a"b becomes a%22b.
    std::string out;
    for (char c : text) {
        if (c == '"')
            out += "%22";
        else if (c == '\r')
            out += "%0D";
        else if (c == '\n')
            out += "%0A";
        else
            out += c;
    }
    return out;
}

}  // namespace

std::string FormUrlEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that bytes above 127 give valid table indexes: the UTF-8 bytes C3 A9 become
    // %C3%A9.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || c == '.' || c == '*') {
            out += char(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

void WWWForm::AddField(const std::string& name, const std::string& value) {
    // The MIME type is written out only if the form turns multipart.
    parts_.push_back({name, value, {}, "text/plain; charset=utf-8", false});
}

void WWWForm::AddBinaryData(const std::string& name, std::string bytes, const std::string& fileName,
                            const std::string& mimeType) {
    // An empty file name or MIME type gets a default, so the part's headers are complete.
    parts_.push_back({name, std::move(bytes), fileName.empty() ? "file.dat" : fileName,
                      mimeType.empty() ? "application/octet-stream" : mimeType, true});
}

bool WWWForm::hasBinaryData() const {
    return std::any_of(parts_.begin(), parts_.end(), [](const Part& p) { return p.binary; });
}

// A boundary that occurs in none of the parts (the first candidate nearly always does).
std::string WWWForm::Boundary() const {
    for (std::uint32_t attempt = 0;; ++attempt) {
        // Hashes the part values, with `attempt` changing the seed so that a clash leads to a
        // different candidate. Nothing random enters, which is why repeated calls on unchanged
        // parts agree.
        std::uint64_t h = 1469598103934665603ull ^ attempt;
        for (const Part& p : parts_)
            for (unsigned char c : p.value)
                h = (h ^ c) * 1099511628211ull;
        std::string boundary = "----BallfallFormBoundary" + std::to_string(h);
        bool clash = std::any_of(parts_.begin(), parts_.end(), [&](const Part& p) {
            return p.value.find(boundary) != std::string::npos;
        });
        if (!clash) return boundary;
    }
}

std::string WWWForm::contentType() const {
    if (hasBinaryData()) return "multipart/form-data; boundary=" + Boundary();
    return "application/x-www-form-urlencoded";
}

std::string WWWForm::data() const {
    std::string out;
    if (!hasBinaryData()) {
        for (const Part& p : parts_) {
            // Even a part with empty name and value writes "=", so `out` is empty just before the
            // first part. Fields a=1 and b=x y give a=1&b=x+y.
            if (!out.empty()) out += '&';
            out += FormUrlEncode(p.name) + "=" + FormUrlEncode(p.value);
        }
        return out;
    }
    const std::string boundary = Boundary();
    for (const Part& p : parts_) {
        out += "--" + boundary + "\r\n";
        out += "Content-Disposition: form-data; name=\"" + HeaderSafe(p.name) + "\"";
        if (p.binary) out += "; filename=\"" + HeaderSafe(p.fileName) + "\"";
        // The empty line ends the part's headers; the value starts right after it.
        out += "\r\nContent-Type: " + HeaderSafe(p.mimeType) + "\r\n\r\n";
        // This line break belongs to the next boundary line, not to the value.
        out += p.value + "\r\n";
    }
    // The two trailing dashes mark the end of the body.
    out += "--" + boundary + "--\r\n";
    return out;
}

}  // namespace engine::net
