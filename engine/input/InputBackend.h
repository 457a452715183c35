#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

struct SDL_Window;

namespace engine {

// Where real input comes from (the SDL window). Headless runs have none: only the script.
class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Appends everything that happened since the last call.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
    // An edited text field wants typed characters (shows the on-screen keyboard on phones);
    // `text` is what the field holds as editing starts.
    virtual void SetTextInputActive(bool /*active*/, const std::string& /*text*/) {}
    // Whether the platform's own text field does the editing (deleting included) and reports
    // its whole text (InputEvent::TextValue).
    virtual bool editsText() const { return false; }
};

// The input of the window the renderer opened: SDL's events on the desktop, the page's events in
// the browser (where `window` is null). The build links exactly one of them.
std::unique_ptr<InputBackend> CreateWindowInputBackend(SDL_Window* window);

}  // namespace engine
