#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/input/InputBackend.h"
#include "engine/input/ScriptedInput.h"

namespace engine {

// The primary pointer (mouse button 0 or the first finger) and a few keys, once per frame.
//
// Each frame's BeginFrame takes what the window reported (when there is one) and what the
// script queued, in that order. Losing focus pauses the game (time scale 0, OnApplicationPause)
// and ends a press without a release; the press that brings the game back is swallowed, so it
// never reaches the game or the UI. Positions are screen pixels, origin at the bottom left.
class Input : public EngineService {
public:
    explicit Input(std::unique_ptr<InputBackend> backend = nullptr);
    ~Input() override;

    // The script of the running engine's input (a detached one, with a warning, when none).
    static ScriptedInput& Script();

    // Game-facing reads of the primary pointer.
    static bool GetPointerDown();  // went down this frame
    static bool GetPointerUp();    // went up this frame (a cancelled press reports no release)
    static bool GetPointer();      // is down now
    static Vector2 pointerPosition();
    // Mouse-style names for the same pointer; only button 0 exists.
    static bool GetMouseButtonDown(int button) { return button == 0 && GetPointerDown(); }
    static bool GetMouseButtonUp(int button) { return button == 0 && GetPointerUp(); }
    static bool GetMouseButton(int button) { return button == 0 && GetPointer(); }
    static Vector2 mousePosition() { return pointerPosition(); }

    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool GetKey(Key key);
    // Wheel notches turned this frame, positive away from the player (scroll up).
    static float wheelDelta();
    // Characters typed this frame (UTF-8).
    static std::string inputString();
    // The whole text of the platform's own text field when it changed this frame (the
    // browser's page input), else nothing: a field being edited takes it as its text.
    static std::optional<std::string> textFieldValue();
    // Whether that platform field does the editing, so the game leaves the editing keys alone.
    static bool platformEditsText();

    // The pointer is over a UI element that catches rays (asked of the UI when first wanted in a
    // frame, then kept for the frame).
    static bool IsPointerOverUI();
    // The current press started on an interactable UI element: the game must ignore it.
    // True from the frame of the press to the frame of its release.
    static bool pressTakenByUI();
    static bool paused();

    // For the UI: this frame's pointer happenings in order (swallowed ones removed).
    const std::vector<InputEvent>& pointerEvents() const { return pointerEvents_; }
    Vector2 position() const { return position_; }
    void MarkPressTakenByUI() { pressTakenByUI_ = true; }
    // How the UI answers IsPointerOverUI for a screen point.
    void SetPointerOverUIQuery(std::function<bool(Vector2)> query) {
        pointerOverUIQuery_ = std::move(query);
    }
    void SetTextInputActive(bool active, const std::string& text = {});
    bool textInputActive() const { return textInputActive_; }
    ScriptedInput& script() { return script_; }
    // Every happening this frame applied, from the window and the script, in order (a replay
    // records these).
    const std::vector<InputEvent>& frameInput() const { return raw_; }

    void BeginFrame() override;

private:
    void Apply(const InputEvent& event);
    void Pause();
    void Resume();
    void SetKey(Key key, bool down);

    std::unique_ptr<InputBackend> backend_;
    ScriptedInput script_;
    std::vector<InputEvent> raw_;
    std::vector<InputEvent> pointerEvents_;
    std::string text_;
    float wheel_ = 0;
    std::optional<std::string> textValue_;
    Vector2 position_{0, 0};
    bool held_ = false;
    bool downThisFrame_ = false;
    bool upThisFrame_ = false;
    bool swallowNextPress_ = false;
    bool swallowing_ = false;
    bool pressTakenByUI_ = false;
    std::optional<bool> pointerOverUI_;  // none: not asked yet this frame
    std::function<bool(Vector2)> pointerOverUIQuery_;
    bool textInputActive_ = false;
    bool paused_ = false;
    float timeScaleBeforePause_ = 1;
    float resumedAt_ = 0;
    // Only a press this soon after coming back counts as the one that brought the game back.
    static constexpr float kSwallowWindowSeconds = 0.5f;
    std::array<bool, std::size_t(Key::Count)> keys_{};
    std::array<bool, std::size_t(Key::Count)> keysDown_{};
    std::array<bool, std::size_t(Key::Count)> keysUp_{};
};

}  // namespace engine
