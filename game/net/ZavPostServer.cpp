/*
 * Turns each post call into a component on a new object in the active scene. Post only creates the
 * object and fills in its URL, form and callbacks; the component's Start sequence reads them
 * later, so they must be in place before it runs. With no active scene the request is dropped
 * after a log line.
 */
#include "game/net/ZavPostServer.h"

#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppInfo.h"

namespace game {
namespace {

// The object a request runs on, in the active scene (null, with a log line, when none).
template <typename PostObject>
PostObject* CreatePostObject(const std::string& objectName, const std::string& url) {
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    engine::Scene* scene = engine ? engine->scenes().activeScene() : nullptr;
    if (!scene) {
        engine::Debug::LogError("<color=#DD0000>ZavPOSTServer->Post: " + url +
                                "</color>\nFailed with error:there is no scene to run it in");
        return nullptr;
    }
    return scene->CreateGameObject(objectName)->AddComponent<PostObject>();
}

}  // namespace

std::string ZavPostServer::Secret() {
    const char* value = std::getenv(kSecretVariable);
    // getenv returns null for an unset variable, and a std::string must not be built from null;
    // unset and empty both come out as empty text.
    return value ? std::string(value) : std::string();
}

bool ZavPostServer::debug() {
    return engine::AppInfo::isDevelopmentBuild();
}

void ZavPostServer::Post(const std::string& url, WWWFormWithChecksum form) {
    // Empty callbacks are allowed: the post object tests each one before calling it.
    Post(url, std::move(form), {}, {});
}

void ZavPostServer::Post(const std::string& url, WWWFormWithChecksum form,
                         ZavPostObject::SuccessCallback SuccessAction,
                         ZavPostObject::FailCallback FailAction) {
    // For "api/score/save" this is "save". Without a slash find_last_of returns npos, which wraps
    // to 0 after the +1, so the whole URL is kept.
    const std::string lastPart = url.substr(url.find_last_of('/') + 1);
    auto* post = CreatePostObject<ZavPostObject>("Post " + lastPart, url);
    // No object means no sequence, so neither callback is called.
    if (!post) return;
    post->url = url;
    post->form = std::move(form);
    post->SuccessAction = std::move(SuccessAction);
    post->FailAction = std::move(FailAction);
}

void ZavPostServerNoChksum::Post(const std::string& url, engine::net::WWWForm form) {
    Post(url, std::move(form), {}, {});
}

void ZavPostServerNoChksum::Post(const std::string& url, engine::net::WWWForm form,
                                 ZavPostObjectNoChksum::SuccessCallback SuccessAction,
                                 ZavPostObjectNoChksum::FailCallback FailAction) {
    auto* post = CreatePostObject<ZavPostObjectNoChksum>("Post", url);
    if (!post) return;
    post->url = url;
    post->form = std::move(form);
    post->SuccessAction = std::move(SuccessAction);
    post->FailAction = std::move(FailAction);
}

}  // namespace game
