/*
 * Both views are set from the single flag showingCarousel: the two Show operations change it and
 * call Apply, unless a loading overlay is up, and Start applies whatever value the scene stored.
 */
#include "game/menus/chooser_view.h"

#include "game/levelrun/scene_steps.h"
#include "platform/hud/canvas.h"

namespace rm {

void ChooserView::Start() { Apply(); }

// An overlay counts only while it and its parents are active; empty references are skipped, and an
// empty list never blocks.
bool ChooserView::Busy() const {
    for (const ObjectRef& o : busy)
        if (const SceneObject* s = o.get(); s && s->activeInHierarchy()) return true;
    return false;
}

void ChooserView::Apply() {
    for (const ObjectRef& o : cards) steps::Enable<Canvas>(o.get(), !showingCarousel);
    steps::Enable<Canvas>(carousel.get(), showingCarousel);
    // Nothing here switches the chooser off again when the cards return.
    if (showingCarousel) steps::SetActive(chooser, true);
}

void ChooserView::ShowCarousel() {
    if (Busy()) return;
    showingCarousel = true;
    Apply();
}

void ChooserView::ShowCards() {
    if (Busy()) return;
    showingCarousel = false;
    Apply();
}

void ChooserView::Describe(TypeInfo<ChooserView>& t) {
    using V = ChooserView;
    t.field("cards", &V::cards)
        .field("carousel", &V::carousel)
        .field("chooser", &V::chooser)
        .field("busy", &V::busy)
        .field("showingCarousel", &V::showingCarousel)
        .op("ShowCarousel", &V::ShowCarousel)
        .op("ShowCards", &V::ShowCards);
}

}  // namespace rm
