#pragma once
#include <cstdint>

#include "engine/input/InputBackend.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// Reads SDL's event queue: quit, focus and background changes, the mouse (button 0), the first
// touch finger, keys and typed text. Positions are window pixels (high-DPI aware), bottom-left
// origin, the same pixels the renderer draws.
class SdlInputBackend : public InputBackend {
public:
    explicit SdlInputBackend(SDL_Window* window);
    void Poll(std::vector<InputEvent>& out) override;
    void SetTextInputActive(bool active, const std::string& text) override;

private:
    void Translate(const SDL_Event& event, std::vector<InputEvent>& out);
    Vector2 FromWindowPoint(int x, int y) const;
    Vector2 FromTouch(float x, float y) const;
    void RefreshSize();

    SDL_Window* window_;
    int pixelWidth_ = 1, pixelHeight_ = 1;
    int pointWidth_ = 1, pointHeight_ = 1;
    bool fingerDown_ = false;
    std::int64_t finger_ = 0;
};

}  // namespace engine
