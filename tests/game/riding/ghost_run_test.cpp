/*
 * Rides a scripted vehicle through a small level and checks that a won run is recorded, stored in
 * the settings and replayed by the ghost on a later load. GhostWorld carries the usual path: Load
 * starts the level, RideTo runs frames until the ghost has counted enough fixed steps, and Win
 * raises the win flag and passes on a new best time. The settings belong to the world and outlive
 * a reload, so a second Load in the same world meets what the first ride stored. GameManager is a
 * single shared instance, so its flags have to be put back between rides.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <typeinfo>

#include "game/levelrun/records.h"
#include "game/riding/ghost_run.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/engine/engine.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/test_world.h"

namespace rm::test {
namespace {

// Moves the vehicle along a bend, one place per fixed step, as a physics
// step would: the pose after k steps is a function of k alone.
struct Mover : Behaviour {
    int k = 0;
    // Static, so a test can ask where the vehicle was at a step even when no Mover is in the
    // scene. After(300), for example, is x 60, z 150 and a yaw of 600 degrees.
    static GhostPose After(int k) {
        const float f = static_cast<float>(k);
        return {Vec3(0.2f * f, 0.7f + 0.3f * std::sin(0.05f * f), 0.5f * f), QuatFromEulerDegrees(Vec3(0, 2.0f * f, 0))};
    }
    void FixedUpdate() override {
        // Counts before it places, so the first fixed step gives After(1) and k agrees with the
        // ghost's own step count.
        const GhostPose p = After(++k);
        transform().SetPosition(p.position);
        transform().SetRotation(p.rotation);
    }
};

// The player's choice to ride with the ghost, as the options panel and the brief make it.
PlayerOptions GhostOn(const Engine& e) {
    // Starts from the options in force, so that nothing but the ghost choice changes.
    PlayerOptions o = e.options();
    o.ghost = true;
    return o;
}

class GhostWorld {
public:
    TestWorld w;

    // Loads the scene as level 1 of a mission run; the level's group is the
    // scene's "Level1".
    void Load(bool withMover) {
        // An earlier Win leaves this flag up; it has to be down before the scene loads, or the new
        // run would begin as one already won.
        GameManager::Instance().gamewin = false;
        GameManager::Instance().i_CurrentLevel = 1;
        GameManager::Instance().i_GameMode = 1;
        w.engine().SetFixedStep(0.03f);
        ASSERT_TRUE(w.load("tests/riding/scenes/Ghost.json"));
        // The group can be looked up only once the scene is loaded, and it is set before the first
        // frame runs.
        GameManager::Instance().go_Level1 = ObjectRef(w.find("Level1"));
        // Without the mover the player is not carried along the bend, so a ghost that follows the
        // bend must be following its recording.
        if (withMover) w.find("Player")->AddComponent<Mover>();
    }
    GhostRun& ghost() { return *w.find("Ghost")->GetComponent<GhostRun>(); }
    // Rides until `steps` fixed steps have passed since GO!, keeping each pose seen after a frame.
    void RideTo(int steps, std::map<int, GhostPose>* seen = nullptr) {
        // A frame need not contain a fixed step; one without simply writes the same entry again.
        // The ghost must be counting steps, or this loop does not end.
        while (ghost().steps < steps) {
            w.frame();
            const Transform& t = w.find("Player")->transform();
            if (seen) (*seen)[ghost().steps] = {t.position(), t.rotation()};
        }
    }
    // Wins the run; the level's records then judge its time, as the
    // level-complete dialog has them do, and tell the ghost of a new best.
    void Win() {
        GameManager::Instance().gamewin = true;
        // Taken before the winning frame runs, so a step in that frame adds nothing to the time:
        // 300 steps give 9 s.
        const float seconds = static_cast<float>(ghost().steps) * 0.03f;
        // The ghost needs a frame to notice the win before it can be told that the run was a new
        // best.
        w.frame();
        if (records::RecordWin(w.settings(), 1, seconds, 60 - seconds).newBest) w.find("Ghost")->SendMessage("NewBestRun", 1);
    }
};

TEST(GhostRun, ReplaysTheWonRunFrameExactlyOnItsSamplesAndSmoothlyBetween) {
    GhostWorld g;
    g.Load(true);
    std::map<int, GhostPose> ridden;
    g.RideTo(300, &ridden);
    g.Win();
    EXPECT_TRUE(g.ghost().kept);
    ASSERT_TRUE(g.w.settings().HasKey("GHOST_LEVEL_1"));
    const std::string stored = g.w.settings().GetString("GHOST_LEVEL_1");
    EXPECT_LT(stored.size(), 16000u) << "a few kilobytes for nine seconds";

    g.w.engine().SetOptions(GhostOn(g.w.engine()));
    g.Load(false);
    g.w.frame();
    ASSERT_TRUE(g.ghost().best());
    EXPECT_EQ(g.ghost().best()->stepsPerSample, 3u) << "0.09 s between samples at 0.03 s a step";
    EXPECT_FLOAT_EQ(g.ghost().bestSeconds, 9.0f);
    EXPECT_TRUE(g.ghost().playing);
    int onSamples = 0, between = 0;
    while (g.ghost().steps < 300) {
        g.w.frame();
        const int s = g.ghost().steps;
        const Transform& t = g.w.find("Ghost")->transform();
        // With three steps to a sample, steps 3, 6, 9 and so on fall on recorded poses and must
        // match the ridden position exactly. Steps such as 4 and 5 are interpolated and may stray
        // slightly from the true bend.
        if (s % 3 == 0) {
            ++onSamples;
            ASSERT_TRUE(ridden.count(s)) << s;
            EXPECT_EQ(t.position(), ridden[s].position) << "step " << s;
            EXPECT_NEAR(glm::angle(t.rotation() * glm::inverse(ridden[s].rotation)), 0.0f, 1e-3f) << "step " << s;
        } else {
            ++between;
            const GhostPose want = Mover::After(s);
            EXPECT_LT(glm::distance(t.position(), want.position), 0.01f) << "step " << s;
            EXPECT_NEAR(glm::angle(t.rotation() * glm::inverse(want.rotation)), 0.0f, 0.01f) << "step " << s;
        }
    }
    EXPECT_GT(onSamples, 50);
    EXPECT_GT(between, 50);
    // A hundred steps past the end of the recording, the ghost must still stand at the pose of
    // step 300.
    g.RideTo(400);
    EXPECT_EQ(g.w.find("Ghost")->transform().position(), Mover::After(300).position) << "waits where it won";
}

TEST(GhostRun, RidesAsASeeThroughCopyOfTheVehicleWithNothingToCollideWith) {
    GhostWorld g;
    g.Load(true);
    g.RideTo(30);
    g.Win();
    g.w.engine().SetOptions(GhostOn(g.w.engine()));
    g.Load(false);
    g.w.frame();
    ASSERT_TRUE(g.ghost().playing);
    SceneObject* tank = g.w.find("Ghost/GhostBike/GhostTank");
    ASSERT_NE(tank, nullptr);
    EXPECT_NE(g.w.find("Ghost/GhostBike/GhostWheel"), nullptr);
    EXPECT_EQ(g.w.find("Ghost/GhostBike/GhostSpare"), nullptr) << "a part switched off is not copied";
    const auto* paint = tank->GetComponent<MeshRenderer>();
    ASSERT_EQ(paint->materials.size(), 1u) << "the empty layer is left out";
    EXPECT_EQ(paint->materials[0].color, Color(0.85f, 0.12f, 0.1f, 0.4f));
    EXPECT_FALSE(paint->castShadows);
    // Walks the whole tree under the ghost with a list of objects still to visit, so a collider or
    // script on a nested part is found as well as one at the top.
    std::vector<const SceneObject*> open{g.w.find("Ghost")};
    int parts = 0;
    while (!open.empty()) {
        const SceneObject* o = open.back();
        open.pop_back();
        ++parts;
        for (const auto& c : o->components())
            EXPECT_TRUE(dynamic_cast<MeshRenderer*>(c.get()) || dynamic_cast<GhostRun*>(c.get()))
                << o->path() << " carries a " << typeid(*c).name();
        for (const Transform* ch : o->transform().children()) open.push_back(&ch->gameObject());
    }
    EXPECT_EQ(parts, 4) << "the ghost, the body, the tank and the wheel";
}

TEST(GhostRun, OffStaysOutOfSightAndStillRecords) {
    GhostWorld g;
    g.Load(true);
    g.RideTo(60);
    g.Win();
    g.Load(true);  // "OPTION_GHOST" never set: off
    g.RideTo(30);
    EXPECT_FALSE(g.ghost().playing);
    EXPECT_TRUE(g.w.find("Ghost")->transform().children().empty());
    g.Win();
    EXPECT_TRUE(g.ghost().kept) << "30 steps beat 60";
}

TEST(GhostRun, KeepsARunOnlyWhenItBeatsTheStoredOne) {
    struct Case {
        int first, second;
        bool keptSecond;
    };
    // Sixty after ninety replaces the record, ninety after sixty does not, and an equal time is no
    // new best, so the first run stays.
    const Case cases[] = {{90, 60, true}, {60, 90, false}, {60, 60, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
        GhostWorld g;
        g.Load(true);
        g.RideTo(c.first);
        g.Win();
        g.Load(true);
        g.RideTo(c.second);
        g.Win();
        EXPECT_EQ(g.ghost().kept, c.keptSecond);
        g.Load(false);
        g.w.frame();
        ASSERT_TRUE(g.ghost().best());
        EXPECT_EQ(g.ghost().best()->runSteps, static_cast<std::uint32_t>(std::min(c.first, c.second)));
    }
}

TEST(GhostRun, ALostRunIsNotKept) {
    GhostWorld g;
    g.Load(true);
    g.RideTo(30);
    GameManager::Instance().gameover = true;
    g.w.frame();
    // The flag is lowered again before the win, so the run can be refused only if the ghost
    // remembers the loss from that single frame.
    GameManager::Instance().gameover = false;
    g.Win();
    EXPECT_FALSE(g.ghost().kept);
    EXPECT_FALSE(g.w.settings().HasKey("GHOST_LEVEL_1"));
}

// A damaged record, or one from another layout of the level, is named and
// set aside; the rest of the store stays, and the next win takes its place.
TEST(GhostRun, RefusesABadRecordByItsKeyKeepsTheStoreAndRecordsAnew) {
    GhostWorld g;
    g.Load(true);
    g.RideTo(30);
    g.Win();
    const std::string good = g.w.settings().GetString("GHOST_LEVEL_1");
    struct Case {
        const char* what;
        std::function<void(GhostWorld&)> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"cut short", [&](GhostWorld& w) { w.w.settings().SetString("GHOST_LEVEL_1", good.substr(0, 30)); },
         "cut short"},
        {"the level moved", [&](GhostWorld& w) { w.w.find("Level1/Ramp")->transform().SetLocalPosition({5, 0, 30}); },
         "another version"},
        {"a number, not a recording", [&](GhostWorld& w) { w.w.settings().SetInt("GHOST_LEVEL_1", 7); },
         "not a recording"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GhostWorld w;
        w.w.settings().SetString("GHOST_LEVEL_1", good);
        w.w.settings().SetInt("LEVEL_2_LOCKED", 0);
        w.w.engine().SetOptions(GhostOn(w.w.engine()));
        w.Load(true);
        // Spoiled after loading but before the first frame, which is when the ghost reads its
        // record and compares it with the level's layout.
        c.spoil(w);
        const int before = w.w.trace().count("ghost");
        w.w.frame();
        // Exactly one more trace entry: a refusal is reported once, with the key and the reason.
        EXPECT_EQ(w.w.trace().count("ghost"), before + 1);
        const auto* e = w.w.trace().last("ghost");
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->value("key", ""), "GHOST_LEVEL_1");
        EXPECT_NE(e->value("refused", "").find(c.reason), std::string::npos) << e->value("refused", "");
        EXPECT_FALSE(w.ghost().best());
        EXPECT_FALSE(w.ghost().playing);
        EXPECT_EQ(w.w.settings().GetInt("LEVEL_2_LOCKED", 1), 0);
        EXPECT_EQ(w.w.settings().GetString("OPTION_GHOST"), "on");
        // At 600 steps this ride is far slower than the 30 of the refused record, so it would lose
        // if that record still counted.
        w.RideTo(600);
        w.Win();
        EXPECT_TRUE(w.ghost().kept) << "any won run beats a refused one";
    }
}

TEST(GhostRun, PlaybackAllocatesNothingFrameAfterFrame) {
    GhostWorld g;
    g.Load(true);
    // Long enough that the ghost is still on its way at step 600, where the counting stops.
    g.RideTo(900);
    g.Win();
    g.w.engine().SetOptions(GhostOn(g.w.engine()));
    g.Load(true);
    // The copy of the vehicle and the decoded track are made in these first steps, ahead of the
    // counter.
    g.RideTo(30);
    ASSERT_TRUE(g.ghost().playing);
    const Vec3 before = g.w.find("Ghost")->transform().position();
    CountAllocations count;
    g.RideTo(600);
    EXPECT_EQ(count.count(), 0u);
    // Shows that the ghost moved while allocations were counted; an idle ghost would also have
    // given zero.
    EXPECT_NE(g.w.find("Ghost")->transform().position(), before);
}

}  // namespace
}  // namespace rm::test
