/*
 * Edits a field's UTF-8 text in whole characters, using continuation bytes to find where each one
 * starts and ends. Typing and erasing check accepting() again on each call besides the focus flag,
 * so a field hidden after it was focused ignores input even though its flag is still set.
 */
#include "platform/hud/input_field.h"

#include "platform/hud/canvas.h"
#include "platform/scene/scene_object.h"

namespace rm {

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

int Utf8Length(std::string_view s) {
    int n = 0;
    for (unsigned char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

int InputField::characterCount() const { return Utf8Length(text); }

bool InputField::accepting() const {
    return enabled() && gameObject().activeInHierarchy() && CanvasesEnabled(gameObject());
}

bool InputField::Focus() {
    focused_ = accepting();
    return focused_;
}

void InputField::Type(std::string_view utf8) {
    if (!focused_ || !accepting()) return;
    // Text already over the limit makes this negative, and the loop then adds nothing.
    int room = characterLimit > 0 ? characterLimit - characterCount() : 1 << 30;
    std::size_t i = 0;
    while (i < utf8.size() && room > 0) {
        // For the bytes C3 A9 (one accented letter) end moves from 1 to 2, so both are added
        // together and use one place.
        std::size_t end = i + 1;
        while (end < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[end]))) ++end;
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // Control characters (new lines, tabs) are not part of a one-line field.
        if (lead >= 0x20 && lead != 0x7F) {
            text.append(utf8.substr(i, end - i));
            --room;
        }
        i = end;
    }
}

void InputField::Backspace() {
    if (!focused_ || !accepting() || text.empty()) return;
    std::size_t end = text.size() - 1;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end]))) --end;
    text.erase(end);
}

void InputField::Submit() {
    // Cleared first, so the receiver of the message finds the field unfocused, and focus goes even
    // when nothing is sent.
    focused_ = false;
    if (!enabled() || !gameObject().activeInHierarchy() || onSubmit.empty()) return;
    SceneObject* t = target ? target.get() : &gameObject();
    if (t) t->SendMessage(onSubmit);
}

}  // namespace rm
