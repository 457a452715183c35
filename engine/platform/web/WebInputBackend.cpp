#include "engine/platform/web/WebInputBackend.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/platform/web/WebPage.h"

namespace engine {

using Kind = InputEvent::Type;

namespace {

// clang-format off
// The page's own text field: a real input element takes the focus while a game field is edited,
// so the phone's keyboard opens and its input methods (CJK composition included) work. It is
// out of sight; the game's field shows the text. Its whole value comes back after each edit.
EM_JS(void, ballfall_text_entry_open, (const char* text), {
    var entry = document.getElementById('text-entry');
    if (!entry) {
        entry = document.createElement('input');
        entry.id = 'text-entry';
        entry.type = 'text';
        entry.setAttribute('autocomplete', 'off');
        entry.setAttribute('autocorrect', 'off');
        entry.setAttribute('autocapitalize', 'words');
        entry.setAttribute('enterkeyhint', 'done');
        entry.spellcheck = false;
        // 16px keeps phones from zooming the page in on focus.
        entry.style.cssText = 'position:fixed;left:10%;top:30%;width:80%;height:40px;' +
                              'font-size:16px;opacity:0;border:0;padding:0;margin:0;' +
                              'background:transparent;color:transparent;caret-color:transparent;';
        document.body.appendChild(entry);
        Module.textEntry = {value : null, done : false, open : false};
        entry.addEventListener(
            'input', function(event) {
                if (!event.isComposing) Module.textEntry.value = entry.value;
            });
        entry.addEventListener(
            'compositionend', function() { Module.textEntry.value = entry.value; });
        entry.addEventListener(
            'blur', function() {
                if (Module.textEntry.open) Module.textEntry.done = true;
            });
    }
    entry.value = UTF8ToString(text);
    Module.textEntry.value = null;
    Module.textEntry.done = false;
    Module.textEntry.open = true;
    entry.focus();
    try {
        entry.setSelectionRange(entry.value.length, entry.value.length);
    } catch (e) {
    }
});

EM_JS(void, ballfall_text_entry_close, (), {
    var entry = document.getElementById('text-entry');
    if (!entry || !Module.textEntry) return;
    Module.textEntry.open = false;
    Module.textEntry.value = null;
    entry.blur();
});

// Copies the field's text into `out` when it changed since the last call: 1, else 0.
EM_JS(int, ballfall_text_entry_take, (char* out, int size), {
    if (!Module.textEntry || Module.textEntry.value == null) return 0;
    stringToUTF8(Module.textEntry.value, out, size);
    Module.textEntry.value = null;
    return 1;
});

// Whether the field lost the focus (the phone's keyboard closed) since the last call.
EM_JS(int, ballfall_text_entry_done, (), {
    if (!Module.textEntry || !Module.textEntry.done) return 0;
    Module.textEntry.done = false;
    return 1;
});
// clang-format on

Key KeyFromWeb(const char* key) {
    const std::size_t length = std::strlen(key);
    if (length == 1) {
        const char c = key[0];
        if (c >= 'a' && c <= 'z') return Key(int(Key::A) + (c - 'a'));
        if (c >= 'A' && c <= 'Z') return Key(int(Key::A) + (c - 'A'));
        if (c >= '0' && c <= '9') return Key(int(Key::Num0) + (c - '0'));
        if (c == ' ') return Key::Space;
        return Key::None;
    }
    // A lone "F" was already handled as a letter. "F10" parses to 10 and gives Key::F1 + 9; a name
    // with no number parses to 0 and goes on to the table.
    if (key[0] == 'F' && length <= 3) {
        const int n = std::atoi(key + 1);
        if (n >= 1 && n <= 12) return Key(int(Key::F1) + n - 1);
    }
    static const struct {
        const char* name;
        Key key;
    } named[] = {
        {"Backspace", Key::Backspace}, {"Delete", Key::Delete}, {"Enter", Key::Return},
        {"Escape", Key::Escape},       {"Tab", Key::Tab},       {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},    {"ArrowUp", Key::Up},    {"ArrowDown", Key::Down},
        {"Home", Key::Home},           {"End", Key::End},
    };
    for (const auto& entry : named)
        if (std::strcmp(key, entry.name) == 0) return entry.key;
    return Key::None;
}

}  // namespace

WebInputBackend::WebInputBackend() {
    Listen(true);
}

WebInputBackend::~WebInputBackend() {
    Listen(false);
}

void WebInputBackend::Listen(bool on) {
    const char* canvas = WebPage::kCanvas;
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    void* self = on ? this : nullptr;
    auto touch = on ? OnTouch : nullptr;
    auto mouse = on ? OnMouse : nullptr;
    auto key = on ? OnKey : nullptr;
    emscripten_set_touchstart_callback(canvas, self, EM_TRUE, touch);
    emscripten_set_touchmove_callback(canvas, self, EM_TRUE, touch);
    emscripten_set_touchend_callback(canvas, self, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(canvas, self, EM_TRUE, touch);
    emscripten_set_mousedown_callback(canvas, self, EM_TRUE, mouse);
    emscripten_set_mousemove_callback(canvas, self, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(canvas, self, EM_TRUE, mouse);
    emscripten_set_wheel_callback(canvas, self, EM_TRUE, on ? OnWheel : nullptr);
    emscripten_set_keydown_callback(window, self, EM_TRUE, key);
    emscripten_set_keyup_callback(window, self, EM_TRUE, key);
    emscripten_set_visibilitychange_callback(self, EM_TRUE, on ? OnVisibility : nullptr);
}

void WebInputBackend::Poll(std::vector<InputEvent>& out) {
    if (pageField_) {
        // Four bytes a codepoint: the game cuts names far shorter than this.
        char text[1024];
        if (ballfall_text_entry_take(text, int(sizeof text)))
            out.push_back(InputEvent::TextValueEvent(text));
    }
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
    // The keyboard was closed (or the page looked elsewhere): the edit ends as Return ends it.
    if (pageField_ && ballfall_text_entry_done()) {
        out.push_back(InputEvent::KeyEvent(Kind::KeyDown, Key::Return));
        out.push_back(InputEvent::KeyEvent(Kind::KeyUp, Key::Return));
    }
}

void WebInputBackend::SetTextInputActive(bool active, const std::string& text) {
    textInput_ = active;
    // Under Node (headless runs) there is no page: typed keys come as characters instead.
    if (WebPage::InNode()) return;
    if (active)
        ballfall_text_entry_open(text.c_str());
    else if (pageField_)
        ballfall_text_entry_close();
    pageField_ = active;
}

Vector2 WebInputBackend::FromCanvas(double cssX, double cssY) const {
    // The page counts CSS pixels from the top left; the game counts drawing pixels from the
    // bottom left.
    double cssWidth = 1, cssHeight = 1;
    emscripten_get_element_css_size(WebPage::kCanvas, &cssWidth, &cssHeight);
    int width = 1, height = 1;
    emscripten_get_canvas_element_size(WebPage::kCanvas, &width, &height);
    // A canvas laid out at zero size would divide by zero without the lower bound of 1.
    const double sx = width / std::max(cssWidth, 1.0), sy = height / std::max(cssHeight, 1.0);
    // With a 400 x 800 CSS canvas and an 800 x 1600 buffer both scales are 2, so CSS (100, 200)
    // becomes (200, 1599 - 400 = 1199). CSS y 0 is the top row, 1599.
    return {float(cssX * sx), float(height - 1 - cssY * sy)};
}

EM_BOOL WebInputBackend::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto* input = static_cast<WebInputBackend*>(self);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The event also lists fingers that did not change; they must not produce moves or
        // releases.
        if (!touch.isChanged) continue;
        const Vector2 at = input->FromCanvas(touch.targetX, touch.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            // A finger already resting when the first one lifts does not take over: only a new
            // touch start claims the pointer.
            if (input->fingerDown_) continue;  // the first finger is the pointer
            input->fingerDown_ = true;
            input->finger_ = touch.identifier;
            input->queue_.push_back(InputEvent::Pointer(Kind::PointerDown, at));
        } else if (input->fingerDown_ && touch.identifier == input->finger_) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                input->queue_.push_back(InputEvent::Pointer(Kind::PointerMove, at));
            } else {
                // Only end and cancel get here. Both release the pointer, and the flag lets the
                // receiver tell a tap from a touch the system took away.
                input->fingerDown_ = false;
                InputEvent up = InputEvent::Pointer(Kind::PointerUp, at);
                up.cancelled = type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
                input->queue_.push_back(up);
            }
        }
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL WebInputBackend::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto* input = static_cast<WebInputBackend*>(self);
    if (input->fingerDown_) return EM_TRUE;
    const Vector2 at = input->FromCanvas(event->targetX, event->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        if (event->button != 0) return EM_FALSE;
        input->mouseDown_ = true;
        input->queue_.push_back(InputEvent::Pointer(Kind::PointerDown, at));
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        // A release counts only after a left press seen on the canvas, so a button pressed
        // elsewhere and released here sends nothing.
        if (event->button != 0 || !input->mouseDown_) return EM_FALSE;
        input->mouseDown_ = false;
        input->queue_.push_back(InputEvent::Pointer(Kind::PointerUp, at));
    } else {
        input->queue_.push_back(InputEvent::Pointer(Kind::PointerMove, at));
    }
    return EM_TRUE;
}

EM_BOOL WebInputBackend::OnWheel(int /*type*/, const EmscriptenWheelEvent* event, void* self) {
    auto* input = static_cast<WebInputBackend*>(self);
    // The page counts pixels (or lines) down; the game counts notches up, about 100 px each.
    double notches = -event->deltaY;
    if (event->deltaMode == DOM_DELTA_PIXEL)
        notches /= 100.0;
    else if (event->deltaMode == DOM_DELTA_PAGE)
        notches *= 10.0;
    else
        notches /= 3.0;
    if (notches != 0) input->queue_.push_back(InputEvent::WheelEvent(float(notches)));
    return EM_TRUE;  // the page itself does not scroll
}

EM_BOOL WebInputBackend::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    auto* input = static_cast<WebInputBackend*>(self);
    const Key key = KeyFromWeb(event->key);
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    // Typed characters (one character, UTF-8), only while a text field is edited.
    const unsigned char first = static_cast<unsigned char>(event->key[0]);
    const std::size_t length = std::strlen(event->key);
    const bool printable = (length == 1 && first >= 0x20 && first != 0x7F) ||
                           (length > 1 && length <= 4 && first >= 0x80);
    if (down && input->textInput_ && !input->pageField_ && printable && !event->ctrlKey &&
        !event->metaKey)
        input->queue_.push_back(InputEvent::TextEvent(event->key));
    if (key == Key::None) return EM_FALSE;
    // Held keys repeat only for editing keys; debug keys fire once per press.
    if (down && event->repeat && key != Key::Backspace && key != Key::Delete && key != Key::Left &&
        key != Key::Right)
        return input->pageField_ ? EM_FALSE : EM_TRUE;
    input->queue_.push_back(InputEvent::KeyEvent(down ? Kind::KeyDown : Kind::KeyUp, key));
    // The page's field does its own typing: its keys must reach it.
    return input->textInput_ && !input->pageField_ ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebInputBackend::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event,
                                      void* self) {
    auto* input = static_cast<WebInputBackend*>(self);
    input->queue_.push_back(InputEvent::Plain(event->hidden ? Kind::FocusLost : Kind::FocusGained));
    return EM_FALSE;
}

std::unique_ptr<InputBackend> CreateWindowInputBackend(SDL_Window*) {
    return std::make_unique<WebInputBackend>();
}

}  // namespace engine
