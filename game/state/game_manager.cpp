/*
 * Keeps one shared state record and gives access to its separately named level fields by number.
 * Instance creates the record on first use, and ResetToFirstUse overwrites it in place. The
 * numbered lookups return pointers or references into the record itself, so writing through them
 * changes the named field. Describe lists the fields under their own names for the type registry.
 */
#include "game/state/game_manager.h"

namespace rm {

// The static pointer is set once, on the first call, and later calls return the same object. As
// the record is never deleted, its destructor does not run at exit either.
GameManager& GameManager::Instance() {
    static GameManager* record = new GameManager();  // never destroyed: it outlives every scene
    return *record;
}

// Assigns a fresh record over the old one instead of replacing the object. References from
// Instance and pointers from the lookups stay valid, but what they show goes back to the initial
// values, with the scene handles empty.
void GameManager::ResetToFirstUse() { Instance() = GameManager(); }

// The groups are separate members, so a table of their addresses is built on each call to reach
// them by number. Levels count from 1: 1 gives go_Level1, 12 gives go_Level12, and 0 or 13 gives
// null. The extra groups such as go_Level51 are not in the table and must be used by name.
ObjectRef* GameManager::LevelGroupOrNull(int n) {
    ObjectRef* groups[] = {&go_Level1, &go_Level2, &go_Level3, &go_Level4,  &go_Level5,  &go_Level6,
                           &go_Level7, &go_Level8, &go_Level9, &go_Level10, &go_Level11, &go_Level12};
    // The range test comes before the indexing, so an outside number never reads past the table.
    return n >= 1 && n <= 12 ? groups[n - 1] : nullptr;
}

// For callers that want a reference without a null check. A valid number gives the real field; any
// other gives a stand-by handle shared by all such calls.
ObjectRef& GameManager::LevelGroup(int n) {
    static ObjectRef none;
    ObjectRef* g = LevelGroupOrNull(n);
    if (g) return *g;
    // Emptied on every out-of-range call, because an earlier caller may have assigned to the
    // shared handle. This also empties it for anyone still holding that reference.
    none.reset();
    return none;
}

// Works like LevelGroupOrNull but covers seven levels, so the result needs a null check: 7 gives
// go_Level7Camera and 8 gives null, even though a go_Level8Camera field exists.
ObjectRef* GameManager::LevelCamera(int n) {
    ObjectRef* cams[] = {&go_Level1Camera, &go_Level2Camera, &go_Level3Camera, &go_Level4Camera,
                         &go_Level5Camera, &go_Level6Camera, &go_Level7Camera};
    return n >= 1 && n <= 7 ? cams[n - 1] : nullptr;
}

// A field is listed here by hand, so a new member stays out of the type description until it gets
// its own line. The text is the name it is known by and does not follow a rename of the member.
void GameManager::Describe(TypeInfo<GameManager>& t) {
    using G = GameManager;
    t.field("i_CurrentLevel", &G::i_CurrentLevel)
        .field("i_GameMode", &G::i_GameMode)
        .field("i", &G::i)
        .field("a", &G::a)
        .field("count", &G::count)
        .field("check1", &G::check1)
        .field("gamewin", &G::gamewin)
        .field("gameover", &G::gameover)
        .field("time", &G::time)
        .field("pause", &G::pause)
        .field("b_IsTimeEnable", &G::b_IsTimeEnable)
        .field("b_IsGameOver", &G::b_IsGameOver)
        .field("f_Munites", &G::f_Munites)
        .field("f_Seconds", &G::f_Seconds)
        .field("f_Miliseconds", &G::f_Miliseconds)
        .field("popcheck", &G::popcheck)
        .field("barfilling", &G::barfilling)
        .field("enemy", &G::enemy)
        .field("rings_collected", &G::rings_collected)
        .field("bus_Number", &G::bus_Number)
        .field("firsttimetag", &G::firsttimetag)
        .field("showtag", &G::showtag)
        .field("FadeProcess", &G::FadeProcess)
        .field("ARROW", &G::ARROW)
        .field("falling", &G::falling)
        .field("playername", &G::playername)
        .field("current_Color", &G::current_Color)
        .field("up", &G::up)
        .field("b_HeadLightStatus", &G::b_HeadLightStatus)
        .field("b_GearBoxFlag1", &G::b_GearBoxFlag1)
        .field("b_GearBoxFlag2", &G::b_GearBoxFlag2)
        .field("i_AcceleratorValue", &G::i_AcceleratorValue)
        .field("b_IsDialogOpened", &G::b_IsDialogOpened)
        .field("timeover", &G::timeover)
        .field("check", &G::check)
        .field("go_Level1", &G::go_Level1)
        .field("go_Level2", &G::go_Level2)
        .field("go_Level3", &G::go_Level3)
        .field("go_Level4", &G::go_Level4)
        .field("go_Level5", &G::go_Level5)
        .field("go_Level6", &G::go_Level6)
        .field("go_Level7", &G::go_Level7)
        .field("go_Level8", &G::go_Level8)
        .field("go_Level9", &G::go_Level9)
        .field("go_Level10", &G::go_Level10)
        .field("go_Level11", &G::go_Level11)
        .field("go_Level12", &G::go_Level12)
        .field("go_Level51", &G::go_Level51)
        .field("go_Level71", &G::go_Level71)
        .field("go_Level72", &G::go_Level72)
        .field("go_Level81", &G::go_Level81)
        .field("go_Level82", &G::go_Level82)
        .field("go_Level1Camera", &G::go_Level1Camera)
        .field("go_Level2Camera", &G::go_Level2Camera)
        .field("go_Level3Camera", &G::go_Level3Camera)
        .field("go_Level4Camera", &G::go_Level4Camera)
        .field("go_Level5Camera", &G::go_Level5Camera)
        .field("go_Level6Camera", &G::go_Level6Camera)
        .field("go_Level7Camera", &G::go_Level7Camera)
        .field("go_MainCamera", &G::go_MainCamera)
        .field("go_HudCamera", &G::go_HudCamera)
        .field("go_Timer", &G::go_Timer)
        .field("go_SpeedText", &G::go_SpeedText)
        .field("go_Mission", &G::go_Mission)
        .field("go_MissionImage", &G::go_MissionImage)
        .field("charCamera", &G::charCamera)
        .field("startinggame", &G::startinggame)
        .field("distance", &G::distance)
        .field("down", &G::down)
        .field("selection", &G::selection)
        .field("b_ExitDialogEnable", &G::b_ExitDialogEnable)
        .field("b_IsFirstTime", &G::b_IsFirstTime)
        .field("b_IsMenuDialogOpened", &G::b_IsMenuDialogOpened)
        .field("b_IsDialogEnabled", &G::b_IsDialogEnabled)
        .field("gamemanger", &G::gamemanger)
        .field("f_Timer", &G::f_Timer)
        .field("level1", &G::level1)
        .field("level2", &G::level2)
        .field("go_Level8Camera", &G::go_Level8Camera)
        .field("go_Level9Camera", &G::go_Level9Camera)
        .field("go_Level10Camera", &G::go_Level10Camera);
}

}  // namespace rm
