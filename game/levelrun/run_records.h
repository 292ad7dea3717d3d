#pragma once
// Times the run on the level clock and, when the level is won, weighs the
// run against the level's record, fills the result dialogs' time, stars and
// NEW BEST, and offers the name form after the first win of all.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class RunRecords : public Behaviour {
public:
    // Result dialogs; each may hold "Record/Time", "Record/Stars" and
    // "Record/NewBest", each with a text mesh.
    std::vector<ObjectRef> dialogs;
    // The name form, shown over the level-complete dialog once, after the
    // first win, while the player has no name.
    ObjectRef nameForm;
    // Off while the name form is up (the dialog's own buttons, under it),
    // back on once it closes.
    std::vector<ObjectRef> coveredWhileNaming;
    // Told "NewBestRun" with the level number whenever a run becomes the
    // level's best (the ghost keeps that run's recording).
    std::vector<ObjectRef> tellOnNewBest;

    // Seconds the level clock has run this run, from GO!.
    float elapsed = 0;
    // What the last win did, for anyone reading after it.
    int wonLevel = 0;
    int wonStars = 0;
    bool wonNewBest = false;

    void Update() override;
    // The level-complete step: once a run.
    void LevelWon();

    static void Describe(TypeInfo<RunRecords>& t);

private:
    void ShowOnDialogs(float time, int stars, bool newBest, float best);
    void OfferName();
    bool won_ = false;
    bool naming_ = false;
};

}  // namespace rm
