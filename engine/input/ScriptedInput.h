#pragma once
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

// Input written by a test, the bot or a replay. Each call queues one happening; everything
// queued is applied, in order, at the beginning of the next frame.
class ScriptedInput {
public:
    ScriptedInput& Press(Vector2 position);
    ScriptedInput& MoveTo(Vector2 position);
    ScriptedInput& Release();                  // where the pointer is
    ScriptedInput& Release(Vector2 position);  // moves there first
    ScriptedInput& KeyDown(Key key);
    ScriptedInput& KeyUp(Key key);
    ScriptedInput& Type(std::string text);
    ScriptedInput& LoseFocus();
    ScriptedInput& RegainFocus();
    ScriptedInput& Quit();
    ScriptedInput& Wheel(float notches);
    // Queues a happening as it was recorded.
    ScriptedInput& Push(const InputEvent& event);

    bool empty() const { return queued_.empty(); }
    void Clear() { queued_.clear(); }
    // Hands the queued happenings over (the input service calls this once per frame).
    void Drain(std::vector<InputEvent>& out);

private:
    std::vector<InputEvent> queued_;
    Vector2 last_{0, 0};
};

}  // namespace engine
