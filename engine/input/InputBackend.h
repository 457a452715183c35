#pragma once
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

// Where real input comes from (the SDL window). Headless runs have none: only the script.
class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Appends everything that happened since the last call.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
    // An edited text field wants typed characters (shows the on-screen keyboard on phones).
    virtual void SetTextInputActive(bool /*active*/) {}
};

}  // namespace engine
