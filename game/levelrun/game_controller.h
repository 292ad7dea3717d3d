#pragma once
// The gameplay scene's controller on "GamePlay": sets a level run up, watches
// its clock, pauses and resumes, shows the outcome dialogs, unlocks the next
// level, runs the closing cut-scenes and leaves the scene. Other behaviours
// reach it through FindGamePlayController.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class Scene;

class GameController : public Behaviour {
public:
    // Authored on "GamePlay".
    ObjectRef position;                 // the player's vehicle root, with a rigid body
    std::vector<ObjectRef> Playerz;     // vehicle bodies: [0] vehicles 1 and 2, [1] vehicles 3 and 4
    ObjectRef uiCamera;
    std::vector<ObjectRef> controls;    // ride controls of control sets 1 to 3
    std::vector<ObjectRef> planecontrol;  // [3]..[6]: ride controls of any other set
    std::vector<ObjectRef> cars;
    std::vector<ObjectRef> arrow;       // guidance arrows
    ObjectRef storybg, helpimage, ta, bar, loading;
    ObjectRef control, camer1, camer2, camer3, car11, car22;
    ObjectRef prisoner, policeAnimation;

    bool start = false;     // the clock of this run has been set
    bool win = false;       // the level-complete step has run
    bool adscheck = false;  // the freeze after a result dialog is done
    bool andHandBrake = false;

    // Authored in the scenes but used by no step of the run.
    ObjectRef warning, warning1, meter;
    float guiWidth = 0;
    bool isChecked = true, ontime = true;
    ObjectRef levelCars, ani, bus, van, car, humer, bus1, van1, car1, humer1, bus2, van2, car2, cambtn,
        circusobject, over, gameoverdialog, levelcomplete, carbody, carbody1, sportcar, sportcar1, map;
    ObjectRef arrow1, arrow2, arrow3, arrow4, arrow5, arrow6, arrow7, arrow8;
    ObjectRef playcars, carss, boxs, bikecycle, person, person1, tag, carcamer, load, wall, loaded, plan, animat,
        tropy, carstree, shipstree, mapicon, carselect, checkpoints;
    ObjectRef levels1, levels2, levels3, levels4, levels5, levels6, levels7, levels8;
    ObjectRef story, rocklevel, briges, tex, tex1, bar1;
    // Cleared by replay, next and menu; shared by every controller.
    static inline bool gameover = false;
    static inline bool levelcomplet = false;

    // Level set-up and the per-frame watch of the clock.
    void Start() override;
    void Update() override;
    void GetLevels();
    void SetLevels();
    void OnStartLevel();

    // Buttons, animation events and delayed calls of the level.
    void okbtn();
    void checking();
    void carControl();
    void false1();
    void timer();
    void camer();
    void camer11();
    void waitg();
    void camercc();
    void FreeLevelUp();
    void EnableTimeScale();
    void times1() { EnableTimeScale(); }
    void DisableTimeScale();
    void times11() { DisableTimeScale(); }
    void hideControls();
    Routine hideWheel();
    Routine tweenDelay();
    void camController() {}
    void controlSetting() {}
    void wait() {}

    // Outcomes. Each tolerates being called on many frames in a row.
    void ShowLevelCompleteDialog();
    void ShowTimeOver();
    void ShowGameOverDialog();
    void ShowLevelOverDialog();
    // A rival of the race reached the finish first.
    void ShowBeatenDialog();
    void ads();
    void ads1();
    Routine waiting();

    // Pause and the result buttons.
    void PauseBtnUp();
    // The window lost the player's attention: a run being played pauses
    // just as the pause button would, and waits for the player to resume.
    void OnFocusLost() override;
    void ResumeBtnUp();
    void NextLevelBtnUp();
    void NextBtnActive();
    void ReplayBtnUp();
    void MenuBtnUp();
    Routine waitforload();
    void rateus();

    // Closing cut-scenes and the stage hand-overs they lead to.
    void ShowAnimation();
    Routine DialogTimer();
    Routine Second_Animation();
    void ShowNewLevelInstructions();

    static void Describe(TypeInfo<GameController>& t);

    // The ride controls of the current control set, back at their riding size.
    void RestoreRideControls();

    // The level's instructions panel is up: the run waits for GO!, with the
    // clock and the player's vehicle held and no pause to take.
    bool BriefUp() const { return briefUp_; }
    // The run can still be lost and the player could look at it: the pause
    // button, Esc and a lost focus may pause it now.
    bool PauseAllowed() const;
    // The opening shot of the level (the win point rising under its camera).
    // The world runs under the brief only while it plays, so that it has been
    // seen when GO! comes; once it is over the brief holds the world still.
    void OpeningShotBegins();
    void OpeningShotOver();
    // MENU was pressed: the loading overlay is up until the menu loads.
    bool Leaving() const { return leaving_; }

private:
    enum class Dialog { None, TimeOver, GameOver, LevelOver, Beaten };
    void ShowResult(Dialog which);
    // Hides the on-screen ride controls of the current control set.
    void HideRideControls();
    // Clock text, its background and the pause button; with the button's
    // component too when the run is over.
    void HideHud(bool alsoButton);
    void SlideIn(const char* dialog, const char* onComplete);
    void Freeze();
    void HandOverToNextVehicle();
    // The player leaves the vehicle they ride parked and rides `next`.
    void TakeTheWheel(SceneObject& next);
    // The run flags every way out of the level clears.
    void ClearRunFlags();

    // The world stands still under the brief once nothing of the opening plays.
    void HoldWorldUnderBrief();
    // The pause button answers exactly while the run may be paused.
    void KeepPauseButton();

    // Game time the last interstitial request began its wait.
    double lastWaitingStart_ = -1e9;
    bool briefUp_ = false;
    bool openingShot_ = false;
    bool leaving_ = false;
    // A result dialog was asked for: the run is over whatever the flags say.
    bool resultUp_ = false;
    // The loss on screen: the run has one outcome, so another loss asked
    // for later (the clock running out behind it) slides nothing in.
    Dialog lossShown_ = Dialog::None;
};

// The controller on the scene's "GamePlay" object, or null.
GameController* FindGamePlayController(const Scene& scene);

}  // namespace rm
