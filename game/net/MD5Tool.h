#pragma once
#include <string>

namespace game {

class MD5Tool {
public:
    // The MD5 digest of the text's UTF-8 bytes as 32 lowercase hexadecimal digits.
    static std::string md5(const std::string& strToEncrypt);
};

}  // namespace game
