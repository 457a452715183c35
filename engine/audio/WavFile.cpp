/*
 * Converts between WAV bytes and interleaved 16-bit samples. ParseWav checks the 12-byte header,
 * then walks the chunks, each a 4-byte tag, a 4-byte size and a body. The format chunk must
 * precede the data chunk, because it tells how many channels a frame has; the first data chunk
 * ends the walk, and other tags are skipped. EncodeWav writes one fixed layout with a 44-byte
 * header, and the byte helpers keep both directions little-endian on any host.
 */
#include "engine/audio/WavFile.h"

#include <cstring>

namespace engine {
namespace {

std::uint32_t Read32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}
std::uint16_t Read16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | (p[1] << 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

bool ParseWav(const std::vector<std::uint8_t>& bytes, WavData& out, std::string& error) {
    // Cleared first, so nothing of an earlier parse remains. After a failure it may still hold
    // format fields, so only the return value tells whether it is usable.
    out = {};
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    std::uint16_t bitsPerSample = 0;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        // Held in 64 bits so that body + size cannot wrap where size_t has 32, even for a size
        // near 4 GiB.
        std::uint64_t size = Read32(chunk + 4);
        std::size_t body = pos + 8;
        if (body + size > bytes.size()) {
            // A data chunk cut short: a truncated file.
            error = "chunk '" + std::string(reinterpret_cast<const char*>(chunk), 4) +
                    "' runs past the end of the file";
            return false;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) {
                error = "format chunk too short";
                return false;
            }
            const std::uint8_t* f = bytes.data() + body;
            std::uint16_t format = Read16(f);
            // The extensible format keeps the real format code in the first two bytes of its
            // sub-format id, at offset 24 of the 40-byte chunk.
            if (format == kFormatExtensible && size >= 40) format = Read16(f + 24);
            out.channels = Read16(f + 2);
            out.sampleRate = static_cast<int>(Read32(f + 4));
            bitsPerSample = Read16(f + 14);
            if (format != kFormatPcm) {
                error = "not PCM (format " + std::to_string(format) + ")";
                return false;
            }
            if (bitsPerSample != 16) {
                error = std::to_string(bitsPerSample) + "-bit samples (16-bit expected)";
                return false;
            }
            if (out.channels != 1 && out.channels != 2) {
                error = std::to_string(out.channels) + " channels (mono or stereo expected)";
                return false;
            }
            // A rate too large for int turned negative in the cast above and is caught here too.
            if (out.sampleRate < 1000 || out.sampleRate > 384000) {
                error = "sample rate " + std::to_string(out.sampleRate) + " out of range";
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "data chunk before the format chunk";
                return false;
            }
            std::size_t frameBytes = 2 * static_cast<std::size_t>(out.channels);
            // Rounds down to whole frames: 10 bytes of stereo make 10 / 4 = 2 frames, or 4
            // samples, and the last 2 bytes are dropped.
            std::size_t frames = size / frameBytes;
            out.samples.resize(frames * out.channels);
            const std::uint8_t* d = bytes.data() + body;
            for (std::size_t i = 0; i < out.samples.size(); ++i)
                out.samples[i] = static_cast<std::int16_t>(Read16(d + 2 * i));
            return true;
        }
        // A 5-byte body at offset 20 ends at 25, so the next chunk starts at 26.
        pos = body + size + (size & 1);  // chunks are padded to an even size
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return false;
}

std::vector<std::uint8_t> EncodeWav(const WavData& data) {
    std::vector<std::uint8_t> out;
    std::uint32_t dataBytes = static_cast<std::uint32_t>(data.samples.size() * 2);
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The size leaves out the RIFF tag and itself: 4 for WAVE, 24 for the format chunk and 8 for
    // the data chunk's header make 36.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, static_cast<std::uint16_t>(data.channels));
    Put32(out, static_cast<std::uint32_t>(data.sampleRate));
    // Bytes per second, followed by bytes per frame: 44100 Hz stereo gives 176400 and 4.
    Put32(out, static_cast<std::uint32_t>(data.sampleRate * data.channels * 2));
    Put16(out, static_cast<std::uint16_t>(data.channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    // Two bytes a sample keep the chunk size even, so no padding byte follows.
    for (std::int16_t s : data.samples)
        Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace engine
