#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/platform/JsonFile.h"
#include "engine/platform/PictureFile.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct JsonFileTest : ::testing::Test {
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files. The
        // folder is emptied first because an earlier process with the same id may have left one
        // behind.
        dir = fs::temp_directory_path() / ("ballfall-json-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path is handed to a reader. Binary mode keeps the bytes exactly as given.
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    fs::path dir;
};

// A PNG that is nothing but its signature and a header chunk: enough for the header check.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    // PNG stores its integers with the highest byte first: 23000 is written as 00 00 59 D8.
    auto put32 = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            png.push_back(static_cast<char>((v >> shift) & 0xFF));
    };
    // The chunk length counts the data alone: 4 bytes of width, 4 of height and the 5 below,
    // without the type and the CRC.
    put32(13);
    png += "IHDR";
    put32(width);
    put32(height);
    // The length is passed because the text holds zero bytes; without it the string would end
    // after the first byte.
    png += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey: small enough for the decoder
    put32(0);                                       // CRC, unchecked by the header read
    return png;
}

// A real width x height PNG: pixel (x, y) from the top is red x * 100, green y * 80, opaque.
std::string Png(int width, int height) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rgba.insert(rgba.end(), {std::uint8_t(x * 100), std::uint8_t(y * 80), 0, 255});
    std::string png;
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data), size_t(size));
        },
        &png, width, height, 4, rgba.data(), width * 4);
    return png;
}

}  // namespace

// Each way a file can hold something other than one readable object is refused with a reason
// and never throws: the old readers crashed on several of these.
TEST_F(JsonFileTest, EveryBadFileIsRefusedWithItsReason) {
    fs::create_directories(dir / "folder.json");
    struct Case {
        std::string path;
        const char* reason;
    };
    // The Write calls run while this table is built, so the files are on disk before the loop
    // starts.
    const Case cases[] = {
        {(dir / "missing.json").string(), "no such file"},
        {(dir / "folder.json").string(), "is a folder, not a file"},
        {Write("big.json", "{\"a\": \"" + std::string(5u << 20, 'x') + "\"}"), "larger than"},
        {Write("deep.json", "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}"),
         "nested deeper than 64 levels"},
        {Write("huge_number.json", R"({"moves": 1e999})"), "malformed JSON: number overflow"},
        {Write("list.json", "[1, 2]"), "must hold one JSON object"},
        {Write("broken.json", "{\"a\": "), "malformed JSON: parse error at line 1"},
        {Write("bad_utf8.json", "{\"a\": \"\xff\"}"), "malformed JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_FALSE(ReadJsonObjectFile(c.path, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    // Brackets inside a string are text and not nesting, so a thousand of them must pass the limit
    // of 64 levels.
    std::string deepInString = "{\"a\": \"" + std::string(1000, '[') + "\"}";
    EXPECT_TRUE(ReadJsonObjectFile(Write("brackets_in_text.json", deepInString), error)) << error;
    auto good = ReadJsonObjectFile(Write("good.json", R"({"a": [1, {"b": 2}]})"), error);
    ASSERT_TRUE(good);
    EXPECT_EQ((*good)["a"][1]["b"], 2);
}

TEST(JsonNumbersTest, OnlyNumbersThatFitTheirTypeComeBack) {
    using nlohmann::json;
    struct Case {
        json value;
        std::optional<std::int32_t> asInt;
        std::optional<float> asFloat;
    };
    // The integer reader takes whole values within 32 bits, so 3.0 passes while 3.7 and 2147483648
    // do not. The float reader accepts lost precision, as when 2147483647 becomes 2147483648, but
    // not lost range: a float ends near 3.4e38, so 1e39 is refused. Text, booleans and null are
    // never converted.
    const Case cases[] = {
        {json(3), 3, 3.0f},
        {json(-2147483648LL), std::numeric_limits<std::int32_t>::min(), -2147483648.0f},
        {json(2147483647), 2147483647, 2147483648.0f},
        {json(2147483648LL), std::nullopt, 2147483648.0f},
        {json(99999999999LL), std::nullopt, 99999999999.0f},
        {json(18446744073709551615ULL), std::nullopt, 18446744073709551615.0f},
        {json(3.7), std::nullopt, 3.7f},
        {json(3.0), 3, 3.0f},
        {json(1e39), std::nullopt, std::nullopt},
        {json(1e300), std::nullopt, std::nullopt},
        {json("3"), std::nullopt, std::nullopt},
        {json(true), std::nullopt, std::nullopt},
        {json(nullptr), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(JsonInt32(c.value), c.asInt);
        EXPECT_EQ(JsonFloat(c.value), c.asFloat);
    }
    // Long values are cut to 40 characters.
    EXPECT_EQ(JsonShown(json(std::string(100, 'x'))).size(), 40u);
}

// A small file claiming to be 23000 x 23000 is refused from its header, without the gigabytes
// a decode would take; a good one is decoded from the very bytes that were checked.
TEST_F(JsonFileTest, PicturesAreCheckedFromTheirHeaderBeforeDecoding) {
    fs::create_directories(dir / "folder.png");
    const std::string twoByThree = Png(2, 3);
    struct Case {
        std::string path;
        const char* reason;  // empty: accepted
    };
    const Case cases[] = {
        {Write("huge.png", PngHeader(23000, 23000)), "23000 x 23000 pixels, more than the limit"},
        {Write("wide.png", PngHeader(5000, 1)), "more than the limit"},
        {Write("fine.png", twoByThree), ""},
        // A header alone passes the size check but has no pixels to decode.
        {Write("header_only.png", PngHeader(64, 64)), "not a readable picture"},
        // Found by the fuzzer: an 8 x 8 picture whose data chunk claims 2 GB.
        {Write("long_chunk.png", PngHeader(8, 8) + std::string("\x7f\xff\xff\xf0IDATxx", 10)),
         "damaged PNG: chunk IDAT runs past the end of the file"},
        {Write("text.png", "not a picture"), "not a readable picture"},
        {(dir / "folder.png").string(), "is a folder, not a file"},
        {(dir / "missing.png").string(), "no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        std::optional<Picture> picture = ReadPictureFile(c.path, PictureLimits{}, error);
        EXPECT_EQ(picture.has_value(), *c.reason == '\0') << error;
        if (!picture) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
    std::string error;
    std::optional<Picture> fine = DecodePicture(twoByThree, PictureLimits{}, error);
    ASSERT_TRUE(fine) << error;
    EXPECT_EQ(fine->width, 2);
    EXPECT_EQ(fine->height, 3);
    // Top row first, as in the file: pixel (x, y) is red x * 100, green y * 80.
    ASSERT_EQ(fine->rgba.size(), 2u * 3u * 4u);
    EXPECT_EQ(fine->rgba[4 * (2 * 2 + 1) + 0], 100);
    EXPECT_EQ(fine->rgba[4 * (2 * 2 + 1) + 1], 160);
    EXPECT_FALSE(ReadPictureFile(Write("over_bytes.png", twoByThree + std::string(2000, 0)),
                                 PictureLimits{4096, 4096, 1000}, error));
    EXPECT_NE(error.find("larger than 1000 bytes"), std::string::npos) << error;
    EXPECT_FALSE(DecodePicture(twoByThree, PictureLimits{1, 3, 1000}, error));
    EXPECT_NE(error.find("2 x 3 pixels, more than the limit of 1 x 3"), std::string::npos) << error;
}
