/*
 * Builds a queue of input events through chainable calls and hands it over in one go when drained.
 * The pointer's last queued position is remembered, so a release can be written without repeating
 * where it happens. Nothing is checked here: a press without a release or a second press is queued
 * as written, and the consumer decides what it means.
 */
#include "engine/input/ScriptedInput.h"

namespace engine {

using Kind = InputEvent::Type;

ScriptedInput& ScriptedInput::Press(Vector2 position) {
    last_ = position;
    queued_.push_back(InputEvent::Pointer(Kind::PointerDown, position));
    return *this;
}

ScriptedInput& ScriptedInput::MoveTo(Vector2 position) {
    last_ = position;
    queued_.push_back(InputEvent::Pointer(Kind::PointerMove, position));
    return *this;
}

ScriptedInput& ScriptedInput::Release() {
    queued_.push_back(InputEvent::Pointer(Kind::PointerUp, last_));
    return *this;
}

// Queues two events, a move and then the release, so a drag's end point is seen as movement before
// the pointer goes up.
ScriptedInput& ScriptedInput::Release(Vector2 position) {
    MoveTo(position);
    return Release();
}

ScriptedInput& ScriptedInput::KeyDown(Key key) {
    queued_.push_back(InputEvent::KeyEvent(Kind::KeyDown, key));
    return *this;
}

ScriptedInput& ScriptedInput::KeyUp(Key key) {
    queued_.push_back(InputEvent::KeyEvent(Kind::KeyUp, key));
    return *this;
}

ScriptedInput& ScriptedInput::Type(std::string text) {
    queued_.push_back(InputEvent::TextEvent(std::move(text)));
    return *this;
}

ScriptedInput& ScriptedInput::LoseFocus() {
    queued_.push_back(InputEvent::Plain(Kind::FocusLost));
    return *this;
}

ScriptedInput& ScriptedInput::RegainFocus() {
    queued_.push_back(InputEvent::Plain(Kind::FocusGained));
    return *this;
}

ScriptedInput& ScriptedInput::Quit() {
    queued_.push_back(InputEvent::Plain(Kind::Quit));
    return *this;
}

ScriptedInput& ScriptedInput::Wheel(float notches) {
    queued_.push_back(InputEvent::WheelEvent(notches));
    return *this;
}

ScriptedInput& ScriptedInput::Push(const InputEvent& event) {
    queued_.push_back(event);
    // Only pointer events may update last_: a wheel event keeps its notches in position, so a turn
    // of 3 would otherwise put the next Release() at (0, 3).
    if (event.type == Kind::PointerDown || event.type == Kind::PointerMove ||
        event.type == Kind::PointerUp)
        last_ = event.position;
    return *this;
}

// Appends after whatever out already holds. last_ survives the hand-over, so a press in one frame
// can be released in a later one at the same place.
void ScriptedInput::Drain(std::vector<InputEvent>& out) {
    out.insert(out.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

}  // namespace engine
