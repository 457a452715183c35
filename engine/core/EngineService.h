#pragma once

namespace engine {

// A server behind the scene code (physics, input, render, audio, prefs...). The engine calls
// these hooks at fixed points of the frame, in the order the services were added.
class EngineService {
public:
    virtual ~EngineService() = default;
    virtual void BeginFrame() {}             // before Start and the fixed steps (input)
    virtual void FixedStep(float /*dt*/) {}  // after the components' FixedUpdate (physics)
    virtual void Update() {}                 // after the components' Update (tweens)
    virtual void LateUpdate() {}             // after the components' LateUpdate (audio)
    virtual void Render() {}                 // draw the frame
    virtual void EndFrame() {}               // after destruction (flush the preference file)
    virtual void OnQuit() {}
};

}  // namespace engine
