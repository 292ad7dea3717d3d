#pragma once
// A text-input field: the player taps it, types, and Enter submits. The text
// is plain UTF-8; the character limit counts characters, not bytes.
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class InputField : public Component {
public:
    std::string text;
    std::string placeholder;         // shown greyed while the text is empty
    int characterLimit = 0;          // 0: no limit
    ObjectRef target;                // where the submit operation goes; defaults to this object
    std::string onSubmit;
    Vec2 size{4, 0.8f};
    Color color{1, 1, 1, 0.9f};      // the box
    Color textColor = Color::Black();
    float textSize = 0.5f;

    bool focused() const { return focused_; }
    // A disabled field, one on a switched-off object or under a disabled
    // canvas, takes no focus and no typing.
    bool Focus();
    void Blur() { focused_ = false; }
    // Adds typed text at the end, up to the limit.
    void Type(std::string_view utf8);
    // Removes the last character.
    void Backspace();
    // Sends the submit operation and gives up the focus.
    void Submit();
    int characterCount() const;

    static void Describe(TypeInfo<InputField>& t) {
        t.field("text", &InputField::text)
            .field("placeholder", &InputField::placeholder)
            .field("characterLimit", &InputField::characterLimit)
            .field("target", &InputField::target)
            .field("onSubmit", &InputField::onSubmit)
            .field("size", &InputField::size)
            .field("color", &InputField::color)
            .field("textColor", &InputField::textColor)
            .field("textSize", &InputField::textSize)
            .op("Submit", &InputField::Submit);
    }

private:
    bool accepting() const;
    bool focused_ = false;
};

// Characters in a UTF-8 string (continuation bytes are not counted).
int Utf8Length(std::string_view s);

}  // namespace rm
