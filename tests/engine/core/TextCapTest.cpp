/*
 * Checks two ways of shortening long text: CapTextLogged cuts a string in place without splitting
 * a UTF-8 character and logs the cut, while ShortForLog leaves its input alone and returns a
 * prefix that states the full length.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/TextCap.h"

using namespace engine;

TEST(TextCapTest, CutsAtACharacterBoundaryAndSaysSoOnce) {
    struct Case {
        std::string text;
        std::size_t max;
        std::string cut;
    } cases[] = {
        {"short", 16, "short"},
        {"exactly8", 8, "exactly8"},
        {"abcdefghij", 4, "abcd"},
        {"ab\xC3\xA9", 3, "ab"},                            // é would be split: it goes whole
        {"a\xE7\xBB\xA7\xE7\xBB\xAD", 5, "a\xE7\xBB\xA7"},  // 继续: the second character goes
        {"\xF0\x9F\x8E\xB1x", 3, ""},                       // a four-byte character never half kept
        {std::string(1 << 20, 'n'), 64, std::string(64, 'n')},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        // A new capture per case, so the count below covers this call alone.
        LogCapture log;
        const bool cut = CapTextLogged(text, c.max, "Test text");
        EXPECT_EQ(text, c.cut) << c.text.substr(0, 20);
        EXPECT_EQ(cut, c.text != c.cut);
        EXPECT_EQ(log.Count("Test text: a text of " + std::to_string(c.text.size()) + " bytes"),
                  cut ? 1 : 0);
    }
}

TEST(TextCapTest, LogLinesOfOutsideDataKeepAPrefixAndTheFullLength) {
    EXPECT_EQ(ShortForLog("{\"ok\":1}"), "{\"ok\":1}");
    const std::string reply = "{\"error\":" + std::string(8000000, '9') + "}";
    const std::string shown = ShortForLog(reply, 20);
    // 9 bytes of opening, 8000000 digits and the closing brace make 8000010.
    EXPECT_EQ(shown, reply.substr(0, 20) + "... (8000010 bytes in all)");
}
