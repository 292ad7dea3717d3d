#pragma once
// The player-name form: confirm takes a typed name and starts play, or turns
// the prompt red for a while to ask for one. Over a result dialog the form
// keeps a typed name and closes instead, or closes untouched when skipped.
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class textfield : public Behaviour {
public:
    ObjectRef name;      // carries the text-input field
    ObjectRef okbutton;
    ObjectRef text1;     // the prompt, with a text label

    void Play();
    void wait();
    void menu();
    // Keeps a typed name and closes the form; asks for one like Play when empty.
    void Keep();
    // Closes the form and keeps nothing.
    void Skip();

    static constexpr float kPromptShown = 5.0f;  // seconds the prompt stays red

    static void Describe(TypeInfo<textfield>& t);

private:
    // Stores a typed name; false (with the prompt red) when there is none.
    bool TakeName();
    void ColourPrompt(bool red);
};

}  // namespace rm
