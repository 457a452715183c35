/*
 * Checks the Ogg Vorbis decoder against the game's own clips and against damaged input. Good clips
 * are decoded beside the WAV of the same name and compared in format, length and loudness over
 * time. Bad input is derived in memory from a real clip, so each case differs from a valid stream
 * in one known way, and must give a fitting reason. The last test goes through AudioClip::Load,
 * where a failure shows as an empty clip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>

#include "engine/audio/AudioClip.h"
#include "engine/audio/OggFile.h"
#include "engine/audio/WavFile.h"

using namespace engine;

namespace {

const std::filesystem::path kClips =
    std::filesystem::path(BALLFALL_SOURCE_DIR) / "content/sounds/clips";

// A file that can't be opened gives an empty vector, not an exception; the parser then reports the
// failure.
std::vector<std::uint8_t> Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// The build encodes each synthesised clip; what the game plays back is the same sound, frame for
// frame as long, and close to it sample by sample.
TEST(OggFile, BuiltClipsDecodeToTheirSynthesisedSound) {
    for (const char* name : {"shot", "music_loop"}) {
        SCOPED_TRACE(name);
        WavData wav, ogg;
        std::string error;
        ASSERT_TRUE(ParseWav(Read(kClips / (std::string(name) + ".wav")), wav, error)) << error;
        ASSERT_TRUE(DecodeOgg(Read(kClips / (std::string(name) + ".ogg")), ogg, error)) << error;
        EXPECT_EQ(ogg.channels, wav.channels);
        EXPECT_EQ(ogg.sampleRate, wav.sampleRate);
        // Must stop the test on a mismatch, since the loops below index both sample vectors with
        // positions taken from the WAV.
        ASSERT_EQ(ogg.samples.size(), wav.samples.size());
        // A lossy code keeps the loudness over time, not every sample: compare the envelopes.
        constexpr std::size_t kWindow = 1024;
        std::vector<double> a, b;
        // A last stretch shorter than a window is left out: 5000 samples give 4 windows and 904
        // unused samples. In stereo a window spans both channels, 512 frames.
        for (std::size_t at = 0; at + kWindow <= wav.samples.size(); at += kWindow) {
            double x = 0, y = 0;
            for (std::size_t i = at; i < at + kWindow; ++i) {
                x += double(wav.samples[i]) * wav.samples[i];
                y += double(ogg.samples[i]) * ogg.samples[i];
            }
            a.push_back(std::sqrt(x / kWindow));
            b.push_back(std::sqrt(y / kWindow));
        }
        ASSERT_GT(a.size(), 3u);
        double ab = 0, aa = 0, bb = 0, sa = 0, sb = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            ab += a[i] * b[i];
            aa += a[i] * a[i];
            bb += b[i] * b[i];
            sa += a[i];
            sb += b[i];
        }
        // This ratio is 1 when the envelopes have the same shape, whatever their gain: {3, 4}
        // against {1.5, 2} gives 12.5 / sqrt(25 * 6.25) = 1. The ratio of sums below catches that
        // case, as 3.5 / 7 = 0.5.
        EXPECT_GT(ab / std::sqrt(aa * bb), 0.98) << "envelopes alike";
        EXPECT_NEAR(sb / sa, 1.0, 0.1) << "as loud";
        auto clip = AudioClip::Load((kClips / (std::string(name) + ".ogg")).string());
        EXPECT_EQ(clip->frameCount(), wav.samples.size() / wav.channels);
    }
}

TEST(OggFile, BadStreamsAreRefusedWithAReason) {
    std::vector<std::uint8_t> ogg = Read(kClips / "shot.ogg");
    // Also keeps the 60-byte slice below within the file.
    ASSERT_GT(ogg.size(), 400u);
    WavData d;
    d.channels = 1;
    d.sampleRate = 22050;
    d.samples = {1, 2, 3};
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::size_t maxFrames;
        const char* error;
    };
    const Case cases[] = {
        {"empty", {}, kMaxOggFrames, "empty file"},
        {"a WAV image", EncodeWav(d), kMaxOggFrames, "not an Ogg Vorbis stream"},
        {"only the first page",
         {ogg.begin(), ogg.begin() + 60},
         kMaxOggFrames,
         "not an Ogg Vorbis stream"},
        {"longer than allowed", ogg, 100, "longer than 100 sample frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WavData out;
        std::string error;
        // `maxFrames` is what refuses the last case: its bytes are the undamaged clip.
        EXPECT_FALSE(DecodeOgg(c.bytes, out, error, c.maxFrames));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_TRUE(out.samples.empty());
    }
    // Damage anywhere, or a file cut short, is caught by the pages' checksums and lengths.
    std::vector<std::uint8_t> flipped = ogg, cut(ogg.begin(), ogg.begin() + ogg.size() * 3 / 4);
    // Flips one bit in the middle byte and leaves the length unchanged, so the size can't give the
    // damage away.
    flipped[flipped.size() / 2] ^= 0x10;
    for (const auto& [what, bytes, says] :
         {std::tuple{"a flipped bit", flipped, "damaged Ogg page"},
          std::tuple{"cut short", cut, "cut off at byte"}}) {
        SCOPED_TRACE(what);
        WavData out;
        std::string error;
        EXPECT_FALSE(DecodeOgg(bytes, out, error));
        EXPECT_NE(error.find(says), std::string::npos) << error;
    }
}

// A broken .ogg in the game's folder gives one log line and a silent clip.
TEST(OggFile, ABrokenFileLoadsAsASilentClip) {
    auto path = std::filesystem::temp_directory_path() / "ballfall_broken.ogg";
    // Starts with the "OggS" mark of a real page, so a look at the first four bytes is not enough
    // to refuse it. The temporary stream closes at the end of the statement, before Load opens the
    // file.
    std::ofstream(path, std::ios::binary) << "OggS but not really";
    auto clip = AudioClip::Load(path.string());
    EXPECT_TRUE(clip->empty());
    EXPECT_EQ(clip->name(), "ballfall_broken");
}
