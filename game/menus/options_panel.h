#pragma once
// The options panel, opened from the main menu and from the pause dialog:
// a row for each name in `rows` (options_table.h), DONE, and, where `reset`
// is on, RESET PROGRESS behind a YES / NO question. It builds its objects
// under itself when it starts, so both scenes show one panel, and stays
// hidden until Open. It is a dialog like the others: it takes every touch
// while up, the arrow keys step through it (Up and Down the rows, Left and
// Right the value in the row), Enter presses, Esc (back) closes it or the
// question. Over the pause dialog the run stays paused; closing shows the
// pause dialog again as it was.
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

// Where the panel's parts stand (options_panel.cpp).
struct OptionsLayout;

class OptionsPanel : public Behaviour {
public:
    // The plate holds one row more than these at its usual spacing, both
    // wide and upright; past that the rows close up to fit.
    std::vector<std::string> rows{"master", "music", "effects", "quality", "steering", "controls", "camera", "ghost"};
    bool reset = true;

    void Start() override;
    // Lays the panel out again when the screen turns upright or wide.
    void Update() override;
    void Open();
    void Close();
    void AskReset();
    void ResetYes();
    void ResetNo();
    bool isOpen() const;

    static void Describe(TypeInfo<OptionsPanel>& t);

private:
    void Build();
    void Place(const OptionsLayout& layout);
    ObjectRef panel_, confirm_;
    bool placed_ = false;
    bool upright_ = false;
};

}  // namespace rm
