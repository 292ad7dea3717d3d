#pragma once
// The one process-wide record of game state: the chosen level, mode and
// vehicle, the control set and stage, the level clock, the run flags and the
// level groups of the gameplay scene. It lives in memory only and outlives
// every scene change.
#include <string>

#include "platform/scene/handle.h"
#include "platform/scene/registry.h"

namespace rm {

class GameManager {
public:
    // The record, created with its first-use values when none exists yet.
    static GameManager& Instance();
    // Puts the record back to its first-use values, as a fresh process has it.
    // The game never calls this; each test world starts from it.
    static void ResetToFirstUse();

    // Level run.
    int i_CurrentLevel = 1;
    int i_GameMode = 1;
    int i = 1;
    int a = 1;
    int count = 0;
    int check1 = 0;
    bool gamewin = false;
    bool gameover = false;
    bool time = false;
    bool pause = false;
    bool b_IsTimeEnable = false;
    bool b_IsGameOver = false;
    float f_Munites = 0;
    float f_Seconds = 0;
    float f_Miliseconds = 0;
    int popcheck = 0;
    float barfilling = 1.0f;
    int enemy = 0;
    int rings_collected = 0;
    int bus_Number = 0;
    bool firsttimetag = true;
    bool showtag = true;
    bool FadeProcess = false;
    bool ARROW = false;
    bool falling = false;
    bool playername = false;
    int current_Color = 1;
    bool up = false;
    bool b_HeadLightStatus = false;
    bool b_GearBoxFlag1 = false;
    bool b_GearBoxFlag2 = false;
    int i_AcceleratorValue = 0;
    bool b_IsDialogOpened = false;
    bool timeover = false;
    bool check = false;

    // Scene objects of the gameplay scene, filled at every level set-up.
    ObjectRef go_Level1, go_Level2, go_Level3, go_Level4, go_Level5, go_Level6, go_Level7, go_Level8, go_Level9,
        go_Level10, go_Level11, go_Level12;
    ObjectRef go_Level51, go_Level71, go_Level72, go_Level81, go_Level82;
    ObjectRef go_Level1Camera, go_Level2Camera, go_Level3Camera, go_Level4Camera, go_Level5Camera, go_Level6Camera,
        go_Level7Camera;
    ObjectRef go_MainCamera, go_HudCamera, go_Timer;
    ObjectRef go_SpeedText, go_Mission, go_MissionImage, charCamera;

    // Declared by the game and kept, though nothing uses them.
    bool startinggame = false;
    float distance = 0;
    bool down = false;
    int selection = 0;
    bool b_ExitDialogEnable = false;
    bool b_IsFirstTime = false;
    bool b_IsMenuDialogOpened = false;
    bool b_IsDialogEnabled = false;
    ObjectRef gamemanger;
    float f_Timer = 0;
    ObjectRef level1, level2;
    ObjectRef go_Level8Camera, go_Level9Camera, go_Level10Camera;

    // The level group of level n (1 to 12), or an empty handle.
    ObjectRef& LevelGroup(int n);
    ObjectRef* LevelGroupOrNull(int n);
    // The cut-scene camera of level n (1 to 7), or null.
    ObjectRef* LevelCamera(int n);

    static void Describe(TypeInfo<GameManager>& t);
};

}  // namespace rm
