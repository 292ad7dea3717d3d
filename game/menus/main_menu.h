#pragma once
// The main menu (scene 0): the first-launch privacy panel, the intro of the
// title and buttons, the Play gate, the quit panel, the vehicle carousel and
// the vehicle buttons, the store, developer and privacy pages, the banner.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class MainMenu : public Behaviour {
public:
    std::vector<ObjectRef> menuPanel;  // button groups 0 to 3 hide under the policy panel
    ObjectRef PolicyPanel;
    int truck_num = 1;                 // carousel vehicle in view, 1 to 4
    bool check = false;                // Play is taken only while true

    void Start() override;
    void Update() override;

    void CustumDisplayBanner();
    void wait();
    void PlayBtnUp();
    void RateBtnUp();
    void FunBtnUp();
    void backBUtton();
    void car1() { ChooseVehicle(1); }
    void car2() { ChooseVehicle(2); }
    void car3() { ChooseVehicle(3); }
    void car4() { ChooseVehicle(4); }
    void Exit();
    void rightArrow();
    void leftArrow();
    void quit_Yes();
    void quit_No();
    void policy();
    void accept();
    void visitweb();

    static constexpr int kVehicles = 4;
    static constexpr float kVehicleSpacing = 14.0f;  // along x on the "Experiment" strip
    static constexpr float kPlayGate = 3.5f;         // seconds of game time until Play is taken

    static void Describe(TypeInfo<MainMenu>& t);

private:
    void ChooseVehicle(int bus);
    void PlayIntro(bool fromQuitPanel);
    void ShowMenuGroups(bool on);
    void ClosePolicyPanel();
    // Slides the strip so that vehicle truck_num is in view; `from` was in view before.
    void MoveStrip(int from);
    // Schedules `wait`; only the latest arming counts.
    void ArmPlayLater();

    double armAt_ = 0;  // game time of the latest arming
    bool quitPanelOpen_ = false;
    bool haveStripStart_ = false;
    float stripStartX_ = 0;
};

}  // namespace rm
