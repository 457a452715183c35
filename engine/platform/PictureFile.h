#pragma once
#include <cstddef>
#include <string>

namespace engine {

// What a picture file may be before it is decoded.
struct PictureLimits {
    int maxWidth = 4096;
    int maxHeight = 4096;
    std::size_t maxBytes = 16u << 20;
};

// Checks a picture file's size on disk and, from its header alone, its width and height, so a
// small file that would decode to gigabytes is refused at once. False with `error` when not.
bool CheckPictureFile(const std::string& path, const PictureLimits& limits, std::string& error);

}  // namespace engine
