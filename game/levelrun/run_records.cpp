#include "game/levelrun/run_records.h"

#include <algorithm>

#include "game/levelrun/game_controller.h"
#include "game/levelrun/records.h"
#include "game/levelrun/scene_steps.h"
#include "game/state/app_constants.h"
#include "game/state/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/hud/hud_text.h"
#include "platform/scene/scene_object.h"

namespace rm {
namespace {

HudText* TextAt(SceneObject* dialog, const char* child) {
    if (!dialog) return nullptr;
    Transform* record = dialog->transform().Find("Record");
    Transform* item = record ? record->Find(child) : nullptr;
    return item ? item->gameObject().GetComponent<HudText>() : nullptr;
}

}  // namespace

void RunRecords::Update() {
    if (naming_) {
        SceneObject* form = nameForm.get();
        if (!form || !form->activeSelf()) {
            naming_ = false;
            for (const ObjectRef& r : coveredWhileNaming) steps::SetActive(r, true);
        }
    }
    if (won_) return;
    const GameManager& g = GameManager::Instance();
    // The brief holds the clock at its full length; GO! starts it afresh.
    if (const GameController* c = FindGamePlayController(gameObject().scene()); c && c->BriefUp()) {
        elapsed = 0;
        return;
    }
    // Counted exactly while the level clock counts down, so a cut-scene
    // that stands the clock costs the record nothing either; the finish
    // itself ends the run, whatever the closing shot does with the clock.
    if (g.b_IsTimeEnable && !g.b_IsGameOver && !g.gamewin) elapsed += deltaTime();
}

void RunRecords::LevelWon() {
    if (won_) return;
    won_ = true;
    const GameManager& g = GameManager::Instance();
    const float left = std::max(0.0f, g.f_Munites * 60 + g.f_Seconds + g.f_Miliseconds / 100);
    Settings& s = engine().settings();
    const records::WinResult w = records::RecordWin(s, g.i_CurrentLevel, elapsed, left);
    wonLevel = g.i_CurrentLevel;
    wonStars = w.stars;
    wonNewBest = w.newBest;
    ShowOnDialogs(elapsed, w.stars, w.newBest, w.best.time);
    if (w.newBest)
        for (const ObjectRef& r : tellOnNewBest)
            if (SceneObject* o = r.get()) o->SendMessage("NewBestRun", wonLevel);
    OfferName();
}

void RunRecords::ShowOnDialogs(float time, int stars, bool newBest, float best) {
    std::string line = "Time " + records::FormatTime(time);
    if (!newBest && best > 0) line += "   Best " + records::FormatTime(best);
    for (const ObjectRef& r : dialogs) {
        SceneObject* d = r.get();
        if (HudText* t = TextAt(d, "Time")) t->SetText(line);
        if (HudText* t = TextAt(d, "Stars")) t->SetText(records::StarText(stars));
        if (HudText* t = TextAt(d, "NewBest")) t->SetText(newBest ? "NEW BEST!" : "");
    }
}

void RunRecords::OfferName() {
    Settings& s = engine().settings();
    SceneObject* form = nameForm.get();
    if (!form || s.GetBool(records::NAME_ASKED, false) || !s.GetString(AppConstants::USER_NAME).empty()) return;
    // The last level ends on the game-complete dialog, which has no form:
    // the question waits for a win that shows it.
    if (GameManager::Instance().i_CurrentLevel == AppConstants::kLevelCount) return;
    s.SetBool(records::NAME_ASKED, true);
    form->SetActive(true);
    naming_ = true;
    for (const ObjectRef& r : coveredWhileNaming) steps::SetActive(r, false);
}

void RunRecords::Describe(TypeInfo<RunRecords>& t) {
    t.field("dialogs", &RunRecords::dialogs)
        .field("nameForm", &RunRecords::nameForm)
        .field("coveredWhileNaming", &RunRecords::coveredWhileNaming)
        .field("tellOnNewBest", &RunRecords::tellOnNewBest)
        .field("elapsed", &RunRecords::elapsed)
        .field("wonLevel", &RunRecords::wonLevel)
        .field("wonStars", &RunRecords::wonStars)
        .field("wonNewBest", &RunRecords::wonNewBest)
        .op("LevelWon", &RunRecords::LevelWon);
}

}  // namespace rm
