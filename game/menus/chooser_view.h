#pragma once
// Level selection offers two ways to choose a level: the page of twelve cards
// and the carousel of levels 1 to 8, with a button on each that switches to
// the other. A view is hidden by its canvas rather than switched off, so the
// chooser behind it keeps its place, its buttons and any slide under way, and
// the one shown again is just as it was left.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class ChooserView : public Behaviour {
public:
    std::vector<ObjectRef> cards;   // the card page's groups, each with a canvas
    ObjectRef carousel;             // the carousel, with a canvas
    // The carousel's chooser, switched on the first time the carousel shows,
    // so that its strip slides in before the player's eyes.
    ObjectRef chooser;
    // Loading overlays: once either is up a level is on its way, and the
    // views stay as they are.
    std::vector<ObjectRef> busy;
    bool showingCarousel = false;

    void Start() override;
    void ShowCarousel();
    void ShowCards();

    static void Describe(TypeInfo<ChooserView>& t);

private:
    void Apply();
    bool Busy() const;
};

}  // namespace rm
