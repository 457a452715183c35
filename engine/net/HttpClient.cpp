#include "engine/net/HttpClient.h"

#include "engine/core/Engine.h"

namespace engine::net {

HttpClient* HttpClient::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetService<HttpClient>() : nullptr;
}

}  // namespace engine::net
