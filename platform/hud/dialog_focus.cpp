#include "platform/hud/dialog_focus.h"

#include <algorithm>

#include "platform/hud/button.h"
#include "platform/hud/hud_image.h"
#include "platform/hud/hud_space.h"
#include "platform/hud/reach.h"
#include "platform/scene/scene.h"

namespace rm {

namespace {

SceneObject* BlockingPanelAbove(SceneObject& o) {
    for (Transform* t = o.transform().parent(); t; t = t->parent()) {
        const Image* image = t->gameObject().GetComponent<Image>();
        if (image && image->enabled() && image->blocksTouches) return &t->gameObject();
    }
    return nullptr;
}

// The first dialog default in scene order: a "confirm" button beats a "back" one.
void FindDefault(SceneObject& o, const std::vector<Camera*>& cameras, DialogButtons& out, Button*& back) {
    if (!o.activeInHierarchy() || out.preferred) return;
    if (Button* b = o.GetComponent<Button>()) {
        const bool confirm = b->HasKey("confirm");
        // The panel first: it is a walk up a few parents, where the reach
        // test is a hit test of the whole HUD.
        SceneObject* panel = confirm || (!back && b->HasKey("back")) ? BlockingPanelAbove(o) : nullptr;
        if (panel && TouchPointOf(o.scene(), *b, cameras)) {
            if (confirm) {
                out.preferred = b;
                out.panel = panel;
                return;
            }
            back = b;
        }
    }
    for (Transform* ch : o.transform().children()) FindDefault(ch->gameObject(), cameras, out, back);
}

struct Placed {
    Button* button;
    float x, y;
};

void CollectRow(SceneObject& o, const std::vector<Camera*>& cameras, std::vector<Placed>& row) {
    if (!o.activeInHierarchy()) return;
    if (Button* b = o.GetComponent<Button>())
        if (const auto p = TouchPointOf(o.scene(), *b, cameras)) row.push_back({b, p->x, p->y});
    for (Transform* ch : o.transform().children()) CollectRow(ch->gameObject(), cameras, row);
}

}  // namespace

int DialogButtons::IndexOf(const Button* b) const {
    const auto it = std::find(buttons.begin(), buttons.end(), b);
    return it == buttons.end() ? -1 : static_cast<int>(it - buttons.begin());
}

void FindDialog(Scene& scene, DialogButtons& out) {
    out.panel = nullptr;
    out.preferred = nullptr;
    out.buttons.clear();
    Button* back = nullptr;
    // Once for every button tested below: looked up every drawn frame.
    thread_local std::vector<Camera*> cameras;
    CollectCameras(scene, cameras);
    for (SceneObject* root : scene.roots()) FindDefault(*root, cameras, out, back);
    if (!out.preferred && back) {
        out.preferred = back;
        out.panel = BlockingPanelAbove(back->gameObject());
    }
    if (!out.panel) return;
    thread_local std::vector<Placed> row;
    row.clear();
    CollectRow(*out.panel, cameras, row);
    // Left to right; of two in one column, the upper first.
    std::stable_sort(row.begin(), row.end(), [](const Placed& a, const Placed& b) {
        if (a.x != b.x) return a.x < b.x;
        return a.y > b.y;
    });
    for (const Placed& p : row) out.buttons.push_back(p.button);
}

}  // namespace rm
