/*
 * Translates SDL's event queue into the engine's input events. Poll refreshes the window size and
 * then passes each waiting event to Translate, which appends at most one input event or drops it.
 * Mouse positions arrive in window points and touches as fractions of the window, so each has its
 * own conversion to bottom-left pixels, and both rely on the sizes RefreshSize keeps. One finger
 * at a time is followed, from its touch to its lift.
 */
#include "engine/input/SdlInputBackend.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

using Kind = InputEvent::Type;

namespace {

// Letters, digits and function keys are mapped by offset: SDLK_c is 2 past SDLK_a and becomes
// Key::A plus 2. This needs Key to list A to Z, Num0 to Num9 and F1 to F12 without gaps and in
// SDL's order. Keys with no match give Key::None, which Translate drops.
Key KeyFromSdl(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return Key(int(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return Key(int(Key::Num0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return Key(int(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_ESCAPE:
        // The back button on Android acts as Escape.
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        default:
            return Key::None;
    }
}

}  // namespace

SdlInputBackend::SdlInputBackend(SDL_Window* window) : window_(window) {
    RefreshSize();
}

// Points and pixels differ on high-density displays, so both sizes are kept. Each is held to at
// least 1 so that a window reporting zero size cannot cause a division by zero. Without a window
// the sizes stay as they were.
void SdlInputBackend::RefreshSize() {
    if (!window_) return;
    SDL_GetWindowSize(window_, &pointWidth_, &pointHeight_);
    SDL_GetWindowSizeInPixels(window_, &pixelWidth_, &pixelHeight_);
    pointWidth_ = std::max(pointWidth_, 1);
    pointHeight_ = std::max(pointHeight_, 1);
    pixelWidth_ = std::max(pixelWidth_, 1);
    pixelHeight_ = std::max(pixelHeight_, 1);
}

// In a window of 800x600 points and 1600x1200 pixels both scales are 2, so point (100, 50) becomes
// pixel (200, 1199 - 100) = (200, 1099).
Vector2 SdlInputBackend::FromWindowPoint(int x, int y) const {
    // SDL counts window points from the top left; the game counts pixels from the bottom left.
    float sx = float(pixelWidth_) / float(std::max(pointWidth_, 1));
    float sy = float(pixelHeight_) / float(std::max(pointHeight_, 1));
    return {float(x) * sx, float(pixelHeight_ - 1) - float(y) * sy};
}

// SDL gives touch positions as fractions from 0 to 1 measured from the top left, so no point size
// is involved: y = 0.25 in a window 1200 pixels high becomes 900.
Vector2 SdlInputBackend::FromTouch(float x, float y) const {
    return {x * float(pixelWidth_), (1.0f - y) * float(pixelHeight_)};
}

void SdlInputBackend::Poll(std::vector<InputEvent>& out) {
    // Done before the events are read, so their positions are scaled by the current size.
    RefreshSize();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Translate(event, out);
}

void SdlInputBackend::Translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_QUIT:
            out.push_back(InputEvent::Plain(Kind::Quit));
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            out.push_back(InputEvent::Plain(Kind::FocusLost));
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            out.push_back(InputEvent::Plain(Kind::FocusGained));
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                // Minimizing can send both this and a focus loss; the repeat does no harm because
                // Input ignores a pause while already paused.
                case SDL_WINDOWEVENT_MINIMIZED:
                    out.push_back(InputEvent::Plain(Kind::FocusLost));
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    out.push_back(InputEvent::Plain(Kind::FocusGained));
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // Events later in the same queue must be converted with the new size.
                    RefreshSize();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as synthesised mouse events: the finger events count instead.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            out.push_back(InputEvent::Pointer(
                event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp,
                FromWindowPoint(event.button.x, event.button.y)));
            break;
        case SDL_MOUSEWHEEL: {
            float notches = float(event.wheel.y);
            // With flipped (natural) scrolling SDL reports the opposite sign; negating it keeps
            // positive meaning away from the player.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            // A purely sideways turn has y = 0 and is not reported.
            if (notches != 0) out.push_back(InputEvent::WheelEvent(notches));
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            out.push_back(InputEvent::Pointer(Kind::PointerMove,
                                              FromWindowPoint(event.motion.x, event.motion.y)));
            break;
        case SDL_FINGERDOWN:
            // Mouse clicks may also arrive as synthesised touches: the mouse events count instead.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || fingerDown_) break;
            fingerDown_ = true;
            finger_ = event.tfinger.fingerId;
            out.push_back(InputEvent::Pointer(Kind::PointerDown,
                                              FromTouch(event.tfinger.x, event.tfinger.y)));
            break;
        case SDL_FINGERMOTION:
            if (!fingerDown_ || event.tfinger.fingerId != finger_) break;
            out.push_back(InputEvent::Pointer(Kind::PointerMove,
                                              FromTouch(event.tfinger.x, event.tfinger.y)));
            break;
        case SDL_FINGERUP:
            if (!fingerDown_ || event.tfinger.fingerId != finger_) break;
            // Frees the slot, so the next finger to touch becomes the pointer, whatever its id.
            fingerDown_ = false;
            out.push_back(
                InputEvent::Pointer(Kind::PointerUp, FromTouch(event.tfinger.x, event.tfinger.y)));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key key = KeyFromSdl(event.key.keysym.sym);
            if (key == Key::None) break;
            // Held keys repeat only for editing keys; debug keys fire once per press.
            if (event.type == SDL_KEYDOWN && event.key.repeat && key != Key::Backspace &&
                key != Key::Delete && key != Key::Left && key != Key::Right)
                break;
            // Key releases always get here, since the repeat test above applies only to presses.
            out.push_back(
                InputEvent::KeyEvent(event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, key));
            break;
        }
        case SDL_TEXTINPUT:
            // Copies the text out, as the SDL event is overwritten by the next poll.
            out.push_back(InputEvent::TextEvent(event.text.text));
            break;
        default:
            break;
    }
}

// SDL sends SDL_TEXTINPUT only while text input is started, so typed characters depend on this
// call. Key presses arrive either way.
void SdlInputBackend::SetTextInputActive(bool active, const std::string& /*text*/) {
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// The backend keeps the pointer and asks for the window's size on every Poll, so the window must
// outlive it.
std::unique_ptr<InputBackend> CreateWindowInputBackend(SDL_Window* window) {
    return std::make_unique<SdlInputBackend>(window);
}

}  // namespace engine
