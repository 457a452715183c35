#include "engine/audio/OggFile.h"

#include <array>
#include <climits>
#include <cstring>
#include <memory>

// The implementation comes from Debian's libstb (desktop) or cmake/web/StbImplementations.c.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {

namespace {
// What the decoder needs for the game's clips is about a tenth of this.
constexpr std::size_t kDecoderMemory = 2u << 20;

std::uint32_t OggCrc(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    for (std::size_t i = 0; i < size; ++i)
        crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFF];
    return crc;
}

// The file must be whole Ogg pages end to end, each with its checksum right: the decoder only
// ever sees intact streams (it is not made to survive damaged ones).
bool CheckPages(const std::vector<std::uint8_t>& bytes, std::string& error) {
    std::size_t pos = 0, pages = 0;
    while (pos < bytes.size()) {
        const std::uint8_t* page = bytes.data() + pos;
        std::size_t left = bytes.size() - pos;
        if (left < 27 || std::memcmp(page, "OggS", 4) != 0 || page[4] != 0) {
            error = "not an Ogg Vorbis stream (no Ogg page at byte " + std::to_string(pos) + ")";
            return false;
        }
        std::size_t size = 27 + page[26];
        if (left < size) break;
        for (int i = 0; i < page[26]; ++i)
            size += page[27 + i];
        if (left < size) break;
        // The checksum covers the page with its own four bytes read as zero.
        const std::uint8_t zeros[4] = {};
        std::uint32_t crc = OggCrc(OggCrc(OggCrc(0, page, 22), zeros, 4), page + 26, size - 26);
        std::uint32_t stored = std::uint32_t(page[22]) | (std::uint32_t(page[23]) << 8) |
                               (std::uint32_t(page[24]) << 16) | (std::uint32_t(page[25]) << 24);
        if (crc != stored) {
            error = "damaged Ogg page at byte " + std::to_string(pos) + " (checksum)";
            return false;
        }
        pos += size;
        ++pages;
    }
    if (pos < bytes.size() || pages == 0) {
        error = "not an Ogg Vorbis stream (cut off at byte " + std::to_string(pos) + ")";
        return false;
    }
    return true;
}

}  // namespace

bool DecodeOgg(const std::vector<std::uint8_t>& bytes, WavData& out, std::string& error,
               std::size_t maxFrames) {
    out = {};
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = bytes.empty() ? "empty file" : "file too large";
        return false;
    }
    if (!CheckPages(bytes, error)) return false;
    // Every allocation of the decoder comes from this block: header fields that ask for more
    // (a damaged or hostile file) make it fail cleanly instead of taking the memory.
    std::vector<char> arena(kDecoderMemory);
    stb_vorbis_alloc memory{arena.data(), static_cast<int>(arena.size())};
    int code = 0;
    std::unique_ptr<stb_vorbis, decltype(&stb_vorbis_close)> stream(
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, &memory),
        &stb_vorbis_close);
    if (!stream) {
        error = "not an Ogg Vorbis stream (decoder error " + std::to_string(code) + ")";
        return false;
    }
    stb_vorbis_info info = stb_vorbis_get_info(stream.get());
    if (info.channels != 1 && info.channels != 2) {
        error = std::to_string(info.channels) + " channels (mono or stereo expected)";
        return false;
    }
    if (info.sample_rate < 1000 || info.sample_rate > 384000) {
        error = "sample rate " + std::to_string(info.sample_rate) + " out of range";
        return false;
    }
    out.channels = info.channels;
    out.sampleRate = static_cast<int>(info.sample_rate);
    // Decoded frame by frame, so a length field that lies never sizes a buffer.
    short block[4096];
    for (;;) {
        int frames = stb_vorbis_get_frame_short_interleaved(stream.get(), out.channels, block,
                                                            static_cast<int>(std::size(block)));
        if (frames <= 0) break;
        if (out.samples.size() / out.channels + static_cast<std::size_t>(frames) > maxFrames) {
            error = "longer than " + std::to_string(maxFrames) + " sample frames";
            out = {};
            return false;
        }
        out.samples.insert(out.samples.end(), block, block + frames * out.channels);
    }
    int last = stb_vorbis_get_error(stream.get());
    if (out.samples.empty()) {
        error = "no sound in the stream (decoder error " + std::to_string(last) + ")";
        out = {};
        return false;
    }
    return true;
}

}  // namespace engine
