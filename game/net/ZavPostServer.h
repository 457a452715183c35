#pragma once
#include <string>

#include "game/net/ZavPostObject.h"
#include "game/net/ZavPostObjectNoChksum.h"

namespace game {

// Posts checksummed forms to the game server. Each request runs on its own short-lived scene
// object ("Post " and the URL's last part), so several can be in flight at once; the
// callbacks run on the main thread in a later frame.
class ZavPostServer {
public:
    // The checksum secret shared with the server is a deployment setting, read from this
    // environment variable at every post; while it is unset nothing is posted.
    static constexpr const char* kSecretVariable = "BALLFALL_POST_SECRET";
    static std::string Secret();
    // Trace lines, with the form's fields, only in development builds.
    static bool debug();
    // A request that has not finished after this long fails.
    static inline double timeoutSeconds = 10;

    static void Post(const std::string& url, WWWFormWithChecksum form);
    static void Post(const std::string& url, WWWFormWithChecksum form,
                     ZavPostObject::SuccessCallback SuccessAction,
                     ZavPostObject::FailCallback FailAction);
};

// Posts a plain form: no checksum header and no check of the reply's "error" member.
class ZavPostServerNoChksum {
public:
    static void Post(const std::string& url, engine::net::WWWForm form);
    static void Post(const std::string& url, engine::net::WWWForm form,
                     ZavPostObjectNoChksum::SuccessCallback SuccessAction,
                     ZavPostObjectNoChksum::FailCallback FailAction);
};

}  // namespace game
