#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/tween/Tween.h"

namespace engine {

class Engine;

// The one tween layer: owns every tween and advances them after the components' Update.
class TweenService : public EngineService {
public:
    TweenService();
    ~TweenService() override;

    // The engine's tween service, added when missing (call it while setting up, not mid-frame).
    static TweenService& Install(Engine& engine);

    void Update() override;
    // Tweens not yet finished or killed (sequences count once).
    std::size_t activeCount() const;

private:
    static bool HasLostTarget(const detail::TweenNode& node);
    friend class Tween;
    friend class TweenSequence;
    detail::TweenNode* Lookup(std::uint64_t id) const;
    std::uint64_t Add(std::unique_ptr<detail::TweenNode> node);
    bool Adopt(std::uint64_t sequence, std::uint64_t child, float at);
    void Kill(detail::TweenNode* root, bool complete);
    void Finish(detail::TweenNode* root);
    void Advance(detail::TweenNode* root, float scaledDt, float unscaledDt);
    void Forget(detail::TweenNode* node);
    int KillTarget(const Object* target, bool complete);

    std::vector<std::unique_ptr<detail::TweenNode>> roots_;
    std::unordered_map<std::uint64_t, detail::TweenNode*> byId_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
