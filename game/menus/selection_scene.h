#pragma once
// The carousel level chooser for levels 1 to 8: the items sit on one strip,
// "Item", 8 units apart; the strip slides one item per press while the
// "animation1" to "animation8" flip-books play; the play button starts the
// item in view when its level is open.
#include <vector>

#include "game/menus/locked_look.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class SpriteAnimation;

class SelectionScene : public Behaviour {
public:
    int pNum = 1;                   // level of the item in view, 1 to 8
    std::vector<ObjectRef> locked;  // [k] marks level k + 2
    ObjectRef loading, back, next, play, backlev;
    bool check1 = false;            // forward paging is ignored while set
    bool check2 = false;            // backward paging is ignored while set

    void Start() override;
    void nextB();
    void finalss();
    void finalsss();
    void finals();
    void backb();
    void final();
    void LoadNextlevel();
    void backlevel();
    void arrowmethod() {}

    static constexpr int kItems = 8;
    static constexpr float kItemSpacing = 8.0f;
    static constexpr float kSlide = 2.0f;

    static void Describe(TypeInfo<SelectionScene>& t);

private:
    void Slide(const char* onComplete);
    // The flip-book on "animation" + n, or null.
    SpriteAnimation* Animation(int n) const;
    void PlayAnimations();
    void StopAnimations(int first, int last);
    void ShowButtons(bool on);
    // Play reads as locked while the item in view is.
    void LookOfPlay();

    RideLook playLook_;
};

}  // namespace rm
