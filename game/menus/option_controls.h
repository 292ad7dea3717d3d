#pragma once
// The two kinds of row on the options panel, each on the object whose
// Button takes the touches and the keys. Both show the engine's options as
// they are now, whoever changed them, and change them through the engine,
// which applies them at once and stores them with the frame's commit.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

struct OptionRow;

// A track with a knob: a touch on it puts the knob under the finger and a
// drag moves it; Left and Right (while it has the focus) move it a step.
class OptionSlider : public Behaviour {
public:
    std::string option;   // a slider row's name (options_table.h)
    float width = 4.6f;   // the track's length in local units
    ObjectRef knob, fill, value;

    void Start() override;
    void Update() override;
    void Step(int direction);
    // Moves the knob to where the finger holding the button is.
    void Grab();

    static void Describe(TypeInfo<OptionSlider>& t);

private:
    void Set(float v);
    void Show(float v);
    const OptionRow* row_ = nullptr;
    float shown_ = -1.0f;
};

// A word among a few (LOW, HIGH, AUTO; LEFT, RIGHT): a tap takes the next,
// round again after the last; Left and Right step and stop at the ends.
class OptionChooser : public Behaviour {
public:
    std::string option;   // a chooser row's name
    ObjectRef label;

    void Start() override;
    void Update() override;
    void Step(int direction);
    void Next();

    static void Describe(TypeInfo<OptionChooser>& t);

private:
    void Choose(int index);
    const OptionRow* row_ = nullptr;
    int shown_ = -1;
};

}  // namespace rm
