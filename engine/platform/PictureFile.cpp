/*
 * Turns the bytes of an image file into RGBA pixels within given limits. Checks run from cheap to
 * costly: byte size, PNG chunk lengths, the dimensions in the header, and only then the full
 * decode. Reading from a path adds the regular-file checks in front and follows the same route. A
 * refusal at any stage returns nothing and leaves its reason in `error`.
 */
#include "engine/platform/PictureFile.h"

#include <stb_image.h>

#include <climits>
#include <memory>

#include "engine/platform/JsonFile.h"

namespace engine {

namespace {

// PNG stores lengths with the highest byte first: 00 00 01 02 gives 258. Needs four readable bytes
// at p.
std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

// A PNG whose chunks claim more bytes than the file holds makes the decoder reserve what they
// claim (gigabytes from a few bytes): every chunk must end inside the file.
bool PngChunksFit(std::string_view bytes, std::string& error) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || bytes.compare(0, 8, reinterpret_cast<const char*>(kSignature), 8) != 0)
        return true;  // not a PNG: the other formats carry no such lengths
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t at = 8;
    while (at + 8 <= bytes.size()) {
        std::uint64_t length = BigEndian32(data + at);
        std::string type(bytes.substr(at + 4, 4));
        // The 12 covers the length, type and checksum fields, four bytes each. An IHDR chunk of 13
        // data bytes at offset 8 ends at 33. The 64-bit length keeps the sum from wrapping.
        if (at + 12 + length > bytes.size()) {
            error = "damaged PNG: chunk " + type + " runs past the end of the file";
            return false;
        }
        if (type == "IEND") return true;
        at += 12 + length;
    }
    return true;  // cut short: the decoder says so
}

std::string DecoderReason() {
    const char* reason = stbi_failure_reason();
    return std::string("not a readable picture (") + (reason ? reason : "unknown format") + ")";
}

}  // namespace

std::optional<Picture> DecodePicture(std::string_view bytes, const PictureLimits& limits,
                                     std::string& error) {
    // The decoder takes its length as an int, so INT_MAX applies however high maxBytes is set.
    if (bytes.size() > limits.maxBytes || bytes.size() > std::size_t(INT_MAX)) {
        error = "larger than " + std::to_string(limits.maxBytes) + " bytes";
        return std::nullopt;
    }
    if (!PngChunksFit(bytes, error)) return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // Reads the dimensions without decoding the pixels, so an oversized picture is refused before
    // its pixel memory is reserved.
    if (!stbi_info_from_memory(data, size, &width, &height, &channels)) {
        error = DecoderReason();
        return std::nullopt;
    }
    if (width < 1 || height < 1 || width > limits.maxWidth || height > limits.maxHeight) {
        error = std::to_string(width) + " x " + std::to_string(height) +
                " pixels, more than the limit of " + std::to_string(limits.maxWidth) + " x " +
                std::to_string(limits.maxHeight);
        return std::nullopt;
    }
    // The final 4 asks for RGBA whatever the file holds; `channels` still receives the file's own
    // count. The pointer frees the decoder's buffer on each way out.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(data, size, &width, &height, &channels, 4), &stbi_image_free);
    if (!pixels) {
        error = DecoderReason();
        return std::nullopt;
    }
    Picture picture;
    picture.width = width;
    picture.height = height;
    // Four bytes per pixel, so 2 x 3 pixels copy 24 bytes. Widening before the multiplication
    // avoids int overflow.
    picture.rgba.assign(pixels.get(), pixels.get() + std::size_t(width) * std::size_t(height) * 4);
    return picture;
}

std::optional<Picture> ReadPictureFile(const std::string& path, const PictureLimits& limits,
                                       std::string& error) {
    std::optional<std::string> bytes = ReadRegularFile(path, error, limits.maxBytes);
    if (!bytes) return std::nullopt;
    return DecodePicture(*bytes, limits, error);
}

}  // namespace engine
