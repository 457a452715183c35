/*
 * Turns the happenings of one frame into state the game can poll. BeginFrame clears the per-frame
 * results, gathers the backend's events and then the script's into raw_, and runs them through
 * Apply one by one, so later reads in the frame see a settled picture. The static reads look up
 * the running service and answer false, zero or empty when there is none. Losing and regaining
 * focus runs Pause and Resume, which freeze time and decide through swallowing_ and
 * swallowNextPress_ which presses are kept from the game.
 */
#include "engine/input/Input.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

using Kind = InputEvent::Type;

Input::Input(std::unique_ptr<InputBackend> backend) : backend_(std::move(backend)) {}

Input::~Input() {
    // Leaving a paused game must not leave time frozen for whatever runs next.
    if (paused_) Time::SetTimeScale(timeScaleBeforePause_);
}

// Callers can chain on the result without a null check. The detached script is shared between
// calls, so it is emptied each time to keep abandoned events from piling up.
ScriptedInput& Input::Script() {
    if (Input* input = Engine::Find<Input>()) return input->script_;
    static ScriptedInput detached;
    Debug::LogWarning("Input: no input service in the engine; scripted input goes nowhere");
    detached.Clear();
    return detached;
}

bool Input::GetPointerDown() {
    Input* input = Engine::Find<Input>();
    return input && input->downThisFrame_;
}

bool Input::GetPointerUp() {
    Input* input = Engine::Find<Input>();
    return input && input->upThisFrame_;
}

bool Input::GetPointer() {
    Input* input = Engine::Find<Input>();
    return input && input->held_;
}

Vector2 Input::pointerPosition() {
    Input* input = Engine::Find<Input>();
    return input ? input->position_ : Vector2(0, 0);
}

// The Count check keeps an out-of-range key from indexing past the array. Key::None reads as up
// because SetKey never stores it.
bool Input::GetKeyDown(Key key) {
    Input* input = Engine::Find<Input>();
    return input && key < Key::Count && input->keysDown_[std::size_t(key)];
}

bool Input::GetKeyUp(Key key) {
    Input* input = Engine::Find<Input>();
    return input && key < Key::Count && input->keysUp_[std::size_t(key)];
}

bool Input::GetKey(Key key) {
    Input* input = Engine::Find<Input>();
    return input && key < Key::Count && input->keys_[std::size_t(key)];
}

float Input::wheelDelta() {
    Input* input = Engine::Find<Input>();
    return input ? input->wheel_ : 0.0f;
}

std::string Input::inputString() {
    Input* input = Engine::Find<Input>();
    return input ? input->text_ : std::string();
}

std::optional<std::string> Input::textFieldValue() {
    Input* input = Engine::Find<Input>();
    return input ? input->textValue_ : std::nullopt;
}

bool Input::platformEditsText() {
    Input* input = Engine::Find<Input>();
    return input && input->backend_ && input->backend_->editsText();
}

bool Input::IsPointerOverUI() {
    Input* input = Engine::Find<Input>();
    if (!input) return false;
    // The answer is worked out once from position_ and kept until BeginFrame resets it; with no
    // query installed it is false.
    if (!input->pointerOverUI_)
        input->pointerOverUI_ =
            input->pointerOverUIQuery_ && input->pointerOverUIQuery_(input->position_);
    return *input->pointerOverUI_;
}

bool Input::pressTakenByUI() {
    Input* input = Engine::Find<Input>();
    return input && input->pressTakenByUI_;
}

bool Input::paused() {
    Input* input = Engine::Find<Input>();
    return input && input->paused_;
}

// Only a change of state reaches the backend, so calling this again while already active does not
// pass on a new text.
void Input::SetTextInputActive(bool active, const std::string& text) {
    if (active == textInputActive_) return;
    textInputActive_ = active;
    if (backend_) backend_->SetTextInputActive(active, text);
}

void Input::BeginFrame() {
    downThisFrame_ = upThisFrame_ = false;
    keysDown_.fill(false);
    keysUp_.fill(false);
    text_.clear();
    wheel_ = 0;
    textValue_.reset();
    pointerEvents_.clear();
    pointerOverUI_.reset();
    // Cleared a frame late on purpose: a press released in frame 12 still reads as taken during
    // frame 12, and the flag drops as frame 13 begins.
    if (!held_) pressTakenByUI_ = false;

    raw_.clear();
    if (backend_) backend_->Poll(raw_);
    script_.Drain(raw_);
    for (const InputEvent& event : raw_)
        Apply(event);
}

void Input::Apply(const InputEvent& event) {
    switch (event.type) {
        case Kind::PointerDown:
            position_ = event.position;
            if (held_) return;  // a second button or finger while the first is down
            // Presses while paused are dropped, and so is the first one within the window after
            // resuming. With focus back at 10.0 s, a press at 10.2 is swallowed but one at 10.6
            // goes through.
            if (paused_ || (swallowNextPress_ &&
                            Time::realtimeSinceStartup() - resumedAt_ <= kSwallowWindowSeconds)) {
                swallowNextPress_ = false;
                swallowing_ = true;
                return;
            }
            held_ = true;
            downThisFrame_ = true;
            pressTakenByUI_ = false;
            pointerEvents_.push_back(event);
            return;
        case Kind::PointerMove:
            position_ = event.position;
            if (!swallowing_) pointerEvents_.push_back(event);
            return;
        case Kind::PointerUp:
            position_ = event.position;
            if (swallowing_) {
                swallowing_ = false;
                return;
            }
            // Pause may already have ended this press, so its real release must not be reported as
            // a second one.
            if (!held_) return;
            held_ = false;
            upThisFrame_ = true;
            pointerEvents_.push_back(event);
            return;
        case Kind::KeyDown:
            SetKey(event.key, true);
            return;
        case Kind::KeyUp:
            SetKey(event.key, false);
            return;
        case Kind::Text:
            text_ += event.text;
            return;
        case Kind::TextValue:
            // Each report holds the whole field, so the last one in a frame replaces the earlier
            // ones, while typed text is appended.
            textValue_ = event.text;
            return;
        case Kind::FocusLost:
            Pause();
            return;
        case Kind::FocusGained:
            Resume();
            return;
        case Kind::Wheel:
            if (!paused_) wheel_ += event.position.y;
            return;
        case Kind::Quit:
            if (Engine* engine = Engine::CurrentOrNull()) engine->RequestQuit();
            return;
    }
}

void Input::SetKey(Key key, bool down) {
    if (key == Key::None || key >= Key::Count) return;
    auto i = std::size_t(key);
    // Key repeat arrives as further presses: each counts, so holding backspace keeps deleting.
    if (down) keysDown_[i] = true;
    // A release counts only for a key known to be held; keys cleared by Pause therefore report no
    // release later.
    if (!down && keys_[i]) keysUp_[i] = true;
    keys_[i] = down;
}

void Input::Pause() {
    // Focus loss can be reported twice in a row. A second pass would save the frozen scale 0 as
    // the one to restore, and Resume would leave time stopped.
    if (paused_) return;
    paused_ = true;
    // A press in progress ends without a release: the game must not act on half a gesture.
    if (held_) {
        held_ = false;
        pointerEvents_.push_back(InputEvent::Pointer(Kind::PointerUp, position_));
        pointerEvents_.back().cancelled = true;
    }
    keys_.fill(false);
    timeScaleBeforePause_ = Time::timeScale();
    Time::SetTimeScale(0);
    if (Engine* engine = Engine::CurrentOrNull()) engine->SetPaused(true);
}

void Input::Resume() {
    if (!paused_) return;
    paused_ = false;
    // If a press made while paused is still being swallowed, it is the one that brought the game
    // back, so the next press must count.
    swallowNextPress_ = !swallowing_;
    resumedAt_ = Time::realtimeSinceStartup();
    Time::SetTimeScale(timeScaleBeforePause_);
    if (Engine* engine = Engine::CurrentOrNull()) engine->SetPaused(false);
}

}  // namespace engine
