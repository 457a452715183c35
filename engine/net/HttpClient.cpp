#include "engine/net/HttpClient.h"

#include "engine/core/Engine.h"

namespace engine::net {}  // namespace engine::net
