#pragma once
#include <string>
#include <string_view>

namespace engine::net {

// The MD5 digest of `bytes` as 32 lowercase hexadecimal digits (empty if OpenSSL fails).
std::string Md5Hex(std::string_view bytes);

}  // namespace engine::net
