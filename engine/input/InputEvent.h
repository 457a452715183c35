#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace engine {

// One raw happening from the window (or the script), in the order it happened. Pointer
// positions are screen pixels with the origin at the bottom left.
struct InputEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        KeyDown,
        KeyUp,
        Text,
        FocusLost,
        FocusGained,
        Quit,
        Wheel,  // position.y: notches turned, positive away from the player (scroll up)
        // The whole text of the platform's own text field (the page's input element), after an
        // edit there: typing, deleting, a finished input-method composition.
        TextValue
    };
    Type type = Type::PointerMove;
    Vector2 position{0, 0};
    Key key = Key::None;
    std::string text;
    bool cancelled = false;  // a press ended by losing focus, not by a release

    static InputEvent Pointer(Type type, Vector2 position) {
        return {type, position, Key::None, {}};
    }
    static InputEvent KeyEvent(Type type, Key key) { return {type, {0, 0}, key, {}}; }
    static InputEvent TextEvent(std::string text) {
        return {Type::Text, {0, 0}, Key::None, std::move(text)};
    }
    static InputEvent TextValueEvent(std::string text) {
        return {Type::TextValue, {0, 0}, Key::None, std::move(text)};
    }
    static InputEvent Plain(Type type) { return {type, {0, 0}, Key::None, {}}; }
    static InputEvent WheelEvent(float notches) {
        return {Type::Wheel, {0, notches}, Key::None, {}};
    }
};

}  // namespace engine
