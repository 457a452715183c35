#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a picture file may be before it is decoded.
struct PictureLimits {
    int maxWidth = 4096;
    int maxHeight = 4096;
    std::size_t maxBytes = 16u << 20;
};

// A decoded picture: RGBA8, the top row first, as the file holds it.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Decodes picture bytes held in memory. Their size and, from the header alone, the width and
// height are checked against `limits` first, so a small file that would decode to gigabytes
// is refused at once. Nothing, with `error`, when refused or unreadable.
std::optional<Picture> DecodePicture(std::string_view bytes, const PictureLimits& limits,
                                     std::string& error);

// Reads a picture file once (a regular file of at most `limits.maxBytes`) and decodes those
// same bytes: what was checked is what is shown.
std::optional<Picture> ReadPictureFile(const std::string& path, const PictureLimits& limits,
                                       std::string& error);

}  // namespace engine
