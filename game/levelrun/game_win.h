#pragma once
// The finish-zone win sequence on the player's vehicle: entering a zone
// tagged "MissionCollider" hides the driving HUD, grants time, parks the
// vehicle and either shows the level-complete dialog after a delay or plays a
// fade-to-black cut-scene that ends the level or moves play to the next
// sub-stage (levels 7 and 8).
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class GameWin : public Behaviour {
public:
    ObjectRef fadeImg;               // full-screen image whose alpha the fades drive
    std::vector<ObjectRef> controls;  // the vehicle's on-screen ride controls
    ObjectRef map;
    ObjectRef man;                   // carries the finish line's camera configuration
    ObjectRef carcamer;              // the finish line's chase camera
    ObjectRef bar;
    std::vector<ObjectRef> stops;    // stage props; [0] is the finish-line effect
    std::vector<ObjectRef> anima;    // [0]: the cut-scene actor
    std::vector<ObjectRef> chart;    // cut-scene scenery
    // Each zone acts once per vehicle; zones sharing a flag exclude each other.
    bool check = false, check1 = false, check2 = false, check3 = false, check4 = false;
    float tranparancy = 0.0f;   // fade-out alpha
    float tranparancy1 = 1.0f;  // fade-in alpha
    // The win sequence has taken the run over (hide or wait has run): no
    // other goal may take the win back from here on.
    bool winClaimed = false;

    void Start() override;
    void OnTriggerEnter(const Contact& c) override;

    void hide();
    void wait();
    void wait2();
    void waiting();
    void per();
    Routine fadeOut();
    Routine fadeIn();
    Routine fadeOut1();
    Routine fadeIn1();

    static void Describe(TypeInfo<GameWin>& t);

private:
    void FinishLineStop();
    void TruckKinematic();
    // The alpha of the fade image, its colour kept.
    void SetFadeAlpha(float a);
    void StageCutScene();
    void StageChange();
    void FadeInDone(bool thenWaiting);
};

}  // namespace rm
