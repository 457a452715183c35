/*
 * Checks WAV reading from raw bytes up to a loaded AudioClip. The tests start from one small
 * encoded stereo image, patch or cut its bytes, and either parse it directly or write it to the
 * temp folder and load it. Broken files must still give a clip object, with no samples and a
 * single logged error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Debug.h"

using namespace engine;

namespace {

// The temporary stream closes at the end of its statement, so the file is complete when the path
// is returned. A file of the same name is overwritten.
std::string WriteTemp(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    auto path = std::filesystem::temp_directory_path() / ("ballfall_wav_" + name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path.string();
}

// Three frames whose left and right values differ, so swapped channels would show; the last holds
// both 16-bit extremes. Encoded, it is a 44-byte header and 12 bytes of samples.
std::vector<std::uint8_t> Stereo() {
    WavData d;
    d.channels = 2;
    d.sampleRate = 22050;
    d.samples = {1, -1, 1000, -1000, 32767, -32768};
    return EncodeWav(d);
}

}  // namespace

TEST(WavFile, StereoClipRoundTripsThroughAFile) {
    auto clip = AudioClip::Load(WriteTemp("stereo.wav", Stereo()));
    EXPECT_EQ(clip->name(), "ballfall_wav_stereo");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->frameCount(), 3u);
    EXPECT_EQ(clip->samples(), (std::vector<std::int16_t>{1, -1, 1000, -1000, 32767, -32768}));
    EXPECT_DOUBLE_EQ(clip->length(), 3.0 / 22050);
}

TEST(WavFile, ExtraChunksAndOddPaddingAreSkipped) {
    std::vector<std::uint8_t> bytes = Stereo();
    // Put a 3-byte "LIST" chunk (padded to 4) before "fmt ".
    std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 12 is just past "RIFF", the size and "WAVE". The chunk's size field says 3 and leaves
    // out the pad byte, so a reader that skipped 3 bytes would look for "fmt " one byte early.
    bytes.insert(bytes.begin() + 12, list.begin(), list.end());
    WavData out;
    std::string error;
    ASSERT_TRUE(ParseWav(bytes, out, error)) << error;
    EXPECT_EQ(out.samples.size(), 6u);
}

TEST(WavFile, BrokenFilesGiveAnEmptyClipAndAnErrorNamingThem) {
    // Applies one change to a fresh image, so the cases don't affect each other.
    auto with = [](auto change) {
        std::vector<std::uint8_t> b = Stereo();
        change(b);
        return b;
    };
    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
        std::string reason;
    };
    // The patched bytes are header fields: 20 is the format code, where 3 means float, 22 the
    // channel count and 34 the bits per sample. Cutting 4 bytes leaves 8 of the 12 the data chunk
    // declares; cutting to 36 removes that chunk with its header.
    const std::vector<Case> cases = {
        {"notriff.wav", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}, "not a RIFF/WAVE file"},
        {"short.wav", {'R', 'I'}, "not a RIFF/WAVE file"},
        {"truncated.wav", with([](auto& b) { b.resize(b.size() - 4); }), "runs past the end"},
        {"8bit.wav", with([](auto& b) { b[34] = 8; }), "8-bit samples"},
        {"float.wav", with([](auto& b) { b[20] = 3; }), "not PCM"},
        {"surround.wav", with([](auto& b) { b[22] = 6; }), "6 channels"},
        {"nodata.wav", with([](auto& b) { b.resize(44 - 8); }), "no data chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, before the load, so the count of one line below covers this
        // file alone.
        LogCapture log;
        std::string path = WriteTemp(c.name, c.bytes);
        auto clip = AudioClip::Load(path);
        ASSERT_TRUE(clip);
        EXPECT_TRUE(clip->empty());
        EXPECT_EQ(clip->length(), 0);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Error);
        EXPECT_NE(log.lines[0].text.find(path), std::string::npos);
        EXPECT_NE(log.lines[0].text.find(c.reason), std::string::npos) << log.lines[0].text;
    }
    LogCapture log;
    auto missing = AudioClip::Load("/nonexistent/shot.wav");
    EXPECT_TRUE(missing->empty());
    EXPECT_TRUE(log.Contains("/nonexistent/shot.wav: file not found"));
}
