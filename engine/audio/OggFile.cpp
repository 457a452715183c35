#include "engine/audio/OggFile.h"

#include <climits>
#include <memory>

// The implementation comes from Debian's libstb (desktop) or cmake/web/StbImplementations.c.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {

bool DecodeOgg(const std::vector<std::uint8_t>& bytes, WavData& out, std::string& error,
               std::size_t maxFrames) {
    out = {};
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = bytes.empty() ? "empty file" : "file too large";
        return false;
    }
    int code = 0;
    std::unique_ptr<stb_vorbis, decltype(&stb_vorbis_close)> stream(
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, nullptr),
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
