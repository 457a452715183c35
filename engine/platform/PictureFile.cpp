#include "engine/platform/PictureFile.h"

#include <stb_image.h>

#include <filesystem>

namespace engine {

bool CheckPictureFile(const std::string& path, const PictureLimits& limits, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (fs::is_directory(status)) {
        error = "is a folder, not a file";
        return false;
    }
    if (!fs::is_regular_file(status)) {
        error = "no such file";
        return false;
    }
    std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > limits.maxBytes) {
        error = "larger than " + std::to_string(limits.maxBytes) + " bytes";
        return false;
    }
    int width = 0, height = 0, channels = 0;
    if (!stbi_info(path.c_str(), &width, &height, &channels)) {
        const char* reason = stbi_failure_reason();
        error =
            std::string("not a readable picture (") + (reason ? reason : "unknown format") + ")";
        return false;
    }
    if (width < 1 || height < 1 || width > limits.maxWidth || height > limits.maxHeight) {
        error = std::to_string(width) + " x " + std::to_string(height) +
                " pixels, more than the limit of " + std::to_string(limits.maxWidth) + " x " +
                std::to_string(limits.maxHeight);
        return false;
    }
    return true;
}

}  // namespace engine
