#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

// A one-line text field. A tap starts editing (typed characters arrive through the platform's
// text input: SDL's on the desktop, a page input element in the browser, which opens the
// phone's keyboard and its input methods); Return, or a tap elsewhere, ends it and raises
// onEndEdit; Escape ends it with the text as it was. Shows `placeholder` while empty.
class InputField : public ComponentOf<InputField, Selectable>, public PointerClickHandler {
public:
    InputField() = default;

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // codepoints; 0 = no limit
    // A copy starts without listeners: they were bound to the original's owners.
    PerObject<Event<const std::string&>> onValueChanged;
    PerObject<Event<const std::string&>> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& event) override;
    void OnDeselect() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void EndEdit(bool keep);
    void Refresh();
    std::string text_;
    // Editing belongs to this field alone: a copy starts unfocused, with a caret of its own.
    PerObject<std::string> textBeforeEdit_;
    PerObject<bool> focused_;
    PerObject<Ref<Image>> caret_;
};

}  // namespace engine
