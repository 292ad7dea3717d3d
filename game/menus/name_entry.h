#pragma once
// The player-name form: confirm takes a typed name and starts play, or turns
// the prompt red for a while to ask for one.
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

    static constexpr float kPromptShown = 5.0f;  // seconds the prompt stays red

    static void Describe(TypeInfo<textfield>& t);

private:
    void ColourPrompt(bool red);
};

}  // namespace rm
