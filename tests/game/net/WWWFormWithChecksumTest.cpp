/*
 * Checks the digest and the forms in which a set of fields is given out: raw parameters, JSON,
 * encoded body and headers. No server or engine is needed. The checksum header hashes the raw
 * parameters with the secret appended, while the body carries the encoded ones, so the order of
 * the AddField calls and repeated names affect both.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/net/MD5Tool.h"
#include "game/net/WWWFormWithChecksum.h"
#include "game/net/ZavPostServer.h"

using namespace game;

TEST(MD5ToolTest, GivesTheRfc1321TestVectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : vectors)
        EXPECT_EQ(MD5Tool::md5(text), digest) << '"' << text << '"';
}

TEST(WWWFormWithChecksumTest, KeepsTheFieldsAsUrlParametersInTheOrderAdded) {
    ::setenv(ZavPostServer::kSecretVariable, "0123456789abcdef0123456789abcdef", 1);
    WWWFormWithChecksum form;
    form.AddField("a", "1");
    form.AddField("b", 2);
    EXPECT_EQ(form.urlParams, "a=1&b=2");
    EXPECT_EQ(form.GetDebugURL(), "?a=1&b=2");
    // The type given to AddField survives here: "1" stays a string and 2 a number. The int getter
    // below still reads the string "1" as 1.
    EXPECT_EQ(form.GetFieldsAsParamString(), R"({"a":"1","b":2})");
    EXPECT_EQ(form.GetFieldStringValue("a"), "1");
    EXPECT_EQ(form.GetFieldIntValue("b"), 2);
    EXPECT_EQ(form.GetFieldIntValue("a"), 1);
    EXPECT_TRUE(form.GetFieldValue("missing").is_null());
    EXPECT_EQ(form.GetData(), "a=1&b=2");

    auto headers = form.GetHeaders();
    EXPECT_EQ(headers.size(), 2u);
    // The secret follows the last value with no separator, so its first digit comes right after
    // "b=2".
    EXPECT_EQ(headers["Zavchksum"], MD5Tool::md5("a=1&b=20123456789abcdef0123456789abcdef"));
    EXPECT_EQ(headers["Content-Type"], "application/x-www-form-urlencoded")
        << "the type names the body that is sent";
    ::unsetenv(ZavPostServer::kSecretVariable);
}

// The raw text cannot tell a separator from a value: "q=x&y=z" reads like two fields. The body
// can, as it writes "&" as %26 and "=" as %3D.
TEST(WWWFormWithChecksumTest, ValuesGoIntoTheParametersUnchangedAndRepeatsAreKept) {
    WWWFormWithChecksum form;
    form.AddField("q", "x&y=z");
    form.AddField("n", "first");
    form.AddField("n", "second");
    EXPECT_EQ(form.urlParams, "q=x&y=z&n=first&n=second");
    EXPECT_EQ(form.GetFieldStringValue("n"), "second") << "the field keeps the last value";
    EXPECT_EQ(form.GetData(), "q=x%26y%3Dz&n=first&n=second") << "the body carries both";
}

TEST(WWWFormWithChecksumTest, FilePartsAreSentButNotChecksummed) {
    WWWFormWithChecksum form;
    form.AddField("name", "ada");
    // An added file switches the body from URL-encoded to multipart, and its bytes stay out of the
    // parameters that are hashed.
    form.AddBindaryData("shot", std::string("\x01\x02", 2), "shot.bin", "");
    EXPECT_EQ(form.urlParams, "name=ada");
    EXPECT_EQ(form.GetFieldsAsParamString(), R"({"name":"ada"})");
    // Searching backwards from position 0 tests only how the text starts, which leaves the
    // boundary's own value open.
    EXPECT_EQ(form.GetHeaders()["Content-Type"].rfind("multipart/form-data; boundary=", 0), 0u);
    EXPECT_NE(form.GetData().find("filename=\"shot.bin\""), std::string::npos);
}
