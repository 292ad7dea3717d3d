#pragma once
// The level-selection screen (scene 1): twelve panels that slide sideways, the
// one in the middle on offer; lock markers on the levels still locked; Play
// and per-panel select buttons that start the centred level behind a loading
// bar while the gameplay scene loads in the background.
#include <memory>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class SceneLoadOperation;

class levelselection : public Behaviour {
public:
    ObjectRef leve1, level2, level3, level4, level5, level6, level7, level8, level9, level10, level11, level12;
    ObjectRef next, back, play1;
    int i = 0;       // centred panel, counted from 0
    int a = 0;       // forward slides since the screen opened, the opening one included
    int level = 1;   // level of the centred panel
    std::vector<ObjectRef> locked;   // [k] marks level k + 2
    ObjectRef loading, bg, filling;
    std::shared_ptr<SceneLoadOperation> bar;
    bool isok = false;

    void Start() override;
    void Update() override;

    void backlevl();
    void Play();
    void select(int pNum);
    void wait();
    void next1();
    void stop();
    void stop1();
    void stop2();
    void back1();

    // The panel of level k (1 to 12), or null.
    SceneObject* Panel(int k) const;

    static constexpr float kParkedLeft = -16.0f;
    static constexpr float kParkedRight = 16.0f;
    static constexpr float kChooseDelay = 0.25f;

    static void Describe(TypeInfo<levelselection>& t);

    // The level a press chose, kept from the press to the load; 0 while none is.
    int chosen() const { return chosen_; }

private:
    void SlidePanel(int k, float x, float time, const char* onComplete = nullptr);
    bool Locked(int k) const;
    // The loading screen goes up over the level chosen; the load follows.
    void Choose(int k);
    // A choice refused at its load: the screen comes back as it was.
    void Unchoose();

    int chosen_ = 0;
    // Scales of Play, Next, Back and the backdrop before a choice took them away.
    float shownScales_[4] = {1, 1, 1, 1};
};

}  // namespace rm
