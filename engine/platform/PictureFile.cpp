/*
 * Vets a picture file before it is decoded in full. CheckPictureFile goes from cheap to costly:
 * file type, size on disk, PNG chunk lengths in the loaded bytes, then the dimensions that
 * stb_image reads from the header. The first failed step sets the error and ends the check, so
 * later steps can rely on the earlier ones.
 */
#include "engine/platform/PictureFile.h"

#include <stb_image.h>

#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/platform/AtomicFile.h"

namespace engine {

namespace {

// PNG stores lengths with the most significant byte first. The casts come before the shifts
// because a byte of 0x80 or more shifted by 24 would not fit a signed int.
std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

// A PNG whose chunks claim more bytes than the file holds makes the decoder reserve what they
// claim (gigabytes from a few bytes): every chunk must end inside the file.
bool PngChunksFit(const std::string& bytes, std::string& error) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || bytes.compare(0, 8, reinterpret_cast<const char*>(kSignature), 8) != 0)
        return true;  // not a PNG: the other formats carry no such lengths
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // Chunks start right after the 8 signature bytes.
    std::size_t at = 8;
    while (at + 8 <= bytes.size()) {
        // Held in 64 bits so that adding the largest 32-bit length to the position cannot wrap
        // round.
        std::uint64_t length = BigEndian32(data + at);
        std::string type(bytes, at + 4, 4);
        // The 12 covers the length, type and checksum fields of 4 bytes each. A first chunk of
        // length 13 at offset 8 ends at 33, where the next one starts.
        if (at + 12 + length > bytes.size()) {
            error = "damaged PNG: chunk " + type + " runs past the end of the file";
            return false;
        }
        // IEND closes the picture, so bytes after it are not examined.
        if (type == "IEND") return true;
        at += 12 + length;
    }
    return true;  // cut short: the decoder says so
}

}  // namespace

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
    // A size that cannot be read is refused too, with the same message.
    if (ec || size > limits.maxBytes) {
        error = "larger than " + std::to_string(limits.maxBytes) + " bytes";
        return false;
    }
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) {
        error = "cannot be opened";
        return false;
    }
    // Has to come before stb_image gets the bytes, since it guards against the lengths they claim.
    if (!PngChunksFit(*bytes, error)) return false;
    int width = 0, height = 0, channels = 0;
    // Reads the dimensions without decoding the pixels, so an oversized picture is refused before
    // memory for it is needed.
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                               static_cast<int>(bytes->size()), &width, &height, &channels)) {
        const char* reason = stbi_failure_reason();
        error =
            std::string("not a readable picture (") + (reason ? reason : "unknown format") + ")";
        return false;
    }
    // The limits are inclusive: a picture exactly maxWidth wide passes. Dimensions below 1 are
    // refused with the same message.
    if (width < 1 || height < 1 || width > limits.maxWidth || height > limits.maxHeight) {
        error = std::to_string(width) + " x " + std::to_string(height) +
                " pixels, more than the limit of " + std::to_string(limits.maxWidth) + " x " +
                std::to_string(limits.maxHeight);
        return false;
    }
    return true;
}

}  // namespace engine
