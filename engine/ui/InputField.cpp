/*
 * Keeps one line of edited text and pushes it into a label, a placeholder and a blinking caret. A
 * click gives the field focus and remembers the text; while focused, Update collects the frame's
 * typing and passes it through SetText, which cleans it and raises onValueChanged. The ways out of
 * editing meet in EndEdit, which keeps or restores the text and raises onEndEdit. LateUpdate then
 * places the caret from the label's finished layout.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// One line of printable text: newlines and control characters go.
std::string Clean(const std::string& text, int limit) {
    // Control characters are skipped before the limit is tested, so they use up none of it. With a
    // limit of 3, "a", newline, "bcd" becomes "abc".
    std::u32string out;
    for (char32_t c : utf8::Decode(text)) {
        if (c < 0x20 || c == 0x7F) continue;
        if (limit > 0 && int(out.size()) >= limit) break;
        out.push_back(c);
    }
    return utf8::Encode(out);
}

}  // namespace

void InputField::SetText(std::string text) {
    std::string cleaned = Clean(text, characterLimit);
    // Compared after cleaning, so input that changes nothing raises no event: at a limit of 5,
    // "hello" plus "x" is cut back to "hello" and stops here.
    if (cleaned == text_) return;
    text_ = std::move(cleaned);
    Refresh();
    onValueChanged.Raise(text_);
}

void InputField::Refresh() {
    if (Text* label = textComponent.Get()) {
        label->richText = false;  // typed text is shown as typed, tags and all
        label->SetText(text_);
    }
    if (Graphic* hint = placeholder.Get())
        hint->gameObject()->SetActive(text_.empty() && !focused_);
}

void InputField::ActivateInputField() {
    // A second click while editing must not pass, or textBeforeEdit_ would be overwritten with
    // half-edited text and Escape would restore that.
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    textBeforeEdit_ = text_;
    if (Input* input = Engine::Find<Input>()) input->SetTextInputActive(true, text_);
    Refresh();
}

void InputField::DeactivateInputField() {
    EndEdit(true);
}

void InputField::EndEdit(bool keep) {
    if (!focused_) return;
    // Cleared before anything else, so a nested call, for instance from a listener that disables
    // the field, returns at the check above and onEndEdit is raised once per edit.
    focused_ = false;
    if (Input* input = Engine::Find<Input>()) input->SetTextInputActive(false);
    if (!keep) text_ = textBeforeEdit_;
    Refresh();
    if (Image* caret = caret_.Get()) caret->gameObject()->SetActive(false);
    onEndEdit.Raise(text_);
}

void InputField::OnPointerClick(PointerEventData& /*event*/) {
    ActivateInputField();
}

void InputField::OnDeselect() {
    EndEdit(true);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    EndEdit(true);
}

void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) {
        EndEdit(true);
        return;
    }
    // Every character of the frame's text-input events is kept, however fast they came; a
    // platform field (the page's input) reports its whole text instead.
    std::string next = text_;
    if (std::optional<std::string> whole = Input::textFieldValue())
        next = *whole;
    else
        next += Input::inputString();
    // Where the platform edits the text itself, its whole text already reflects the deletion;
    // dropping a character here too would delete twice.
    if (Input::GetKeyDown(Key::Backspace) && !Input::platformEditsText())
        next = utf8::DropLast(next);
    if (next != text_) SetText(next);
    if (Input::GetKeyDown(Key::Return))
        EndEdit(true);
    else if (Input::GetKeyDown(Key::Escape))
        EndEdit(false);
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    Text* label = textComponent.Get();
    if (!label) return;
    // The caret: a thin bar after the last character, blinking twice a second in real time.
    if (!caret_ && focused_) {
        GameObject* go = label->gameObject()->CreateChild("Caret");
        auto* rt = go->AddComponent<RectTransform>();
        // Anchors and pivot at the lower-left corner make the caret's anchored position an offset
        // from the label's lower-left corner.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        Image* image = go->AddComponent<Image>();
        image->raycastTarget = false;
        caret_ = image;
    }
    Image* caret = caret_.Get();
    if (!caret) return;
    bool visible = focused_ && std::fmod(Time::unscaledTime(), 1.0f) < 0.5f;
    if (caret->gameObject()->activeSelf() != visible) caret->gameObject()->SetActive(visible);
    if (!visible) return;
    caret->color = label->color;
    Canvas* canvas = label->gameObject()->GetComponentInParent<Canvas>();
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const TextLayoutResult& laid = label->layout(scale);
    RectTransform* rt = caret->rectTransform();
    // The layout is in scaled pixels, while sizes here are in canvas units, hence the divisions by
    // scale.
    float lineHeight = laid.lineHeight / scale;
    rt->SetSizeDelta({std::max(2.0f, label->fontSize / 12.0f), lineHeight * 0.9f});
    float descent = (laid.lineHeight - laid.ascent) / scale;
    rt->SetAnchoredPosition({laid.endPen.x / scale + 1, laid.endPen.y / scale - descent * 0.8f});
}

}  // namespace engine
