#pragma once
// The dialog in front and the buttons the arrow keys step through. A dialog
// is a panel that blocks touches (hud_image.h) holding a button bound to
// "confirm" or "back" that a touch could reach (reach.h); its buttons are
// the reachable ones inside it, left to right, and its default is the one
// bound to "confirm" (else the "back" one). The quit panel, the pause and
// result dialogs and the privacy panel are dialogs; the level's brief and
// the menus are not, so there the arrow keys keep their own bindings.
#include <vector>

namespace rm {

class Button;
class Scene;
class SceneObject;

struct DialogButtons {
    SceneObject* panel = nullptr;   // null: no dialog is up
    std::vector<Button*> buttons;   // left to right; good until the scene changes
    Button* preferred = nullptr;

    // Where `b` stands in the row, or -1.
    int IndexOf(const Button* b) const;
};

// Fills `out` (its storage is kept between calls, so once a frame costs no
// allocation once it has grown).
void FindDialog(Scene& scene, DialogButtons& out);

}  // namespace rm
