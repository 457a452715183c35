#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace game {

// A level-scoped widget configured by one parameter record through Setup.
template <typename TParameters>
class ControllerBase : public engine::Component {
public:
    // Re-applies the stored parameters when designers validate values in an authoring tool;
    // there is no authoring tool in the shipped game, so it is kept only as data.
    bool updateInEditor = false;
    TParameters parameters{};

    virtual void Setup(TParameters p) { parameters = std::move(p); }
};

// A controller with a set-up callback only; no class derives from it yet.
template <typename T>
class Controller : public engine::Component {
public:
    virtual void Setup(std::function<void()> onSetup) {
        if (onSetup) onSetup();
    }
};

}  // namespace game
