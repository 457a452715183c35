/*
 * Hashes text by handing it straight to the engine's MD5 helper.
 */
#include "game/net/MD5Tool.h"

#include "engine/net/Md5.h"

namespace game {

std::string MD5Tool::md5(const std::string& strToEncrypt) {
    return engine::net::Md5Hex(strToEncrypt);
}

}  // namespace game
