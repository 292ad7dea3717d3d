// --watch on the gameplay scene, played from a copy of the shipped scenes: a
// file of the scene changed under a running level is built again with the
// player kept (level, vehicle place and heading, the clock's time left), and
// a save that does not build keeps the running scene and names the file.
// Files get explicit modification times; frames stand in for the seconds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/watch_scene.h"
#include "game/levelrun/game_controller.h"
#include "game/state/game_manager.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kGameplay = 2;
constexpr int kLevel = 1;

json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

// The file's text with a modification time a few seconds on from the last,
// as a save a moment later would leave it.
void Save(const fs::path& p, const std::string& text) {
    const auto before = fs::exists(p) ? fs::last_write_time(p) : fs::file_time_type::clock::now();
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    fs::last_write_time(p, before + std::chrono::seconds(3));
}

std::string PropFile(float x) {
    return R"({"objects": [{"name": "WatchProp", "position": [)" + std::to_string(x) + R"(, 10, 40]}]})";
}

float TimeLeft(const GameManager& g) { return g.f_Munites * 60 + g.f_Seconds + g.f_Miliseconds / 100; }

class WatchScene : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests run side by side in separate processes: each takes a folder of its own.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::path(::testing::TempDir()) / ("watch-scene-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::copy(TestWorld::SourcePath("assets/scenes"), dir_, fs::copy_options::recursive);
        // The gameplay scene gains one included file of its own, whatever the shipped scene already includes.
        top_ = dir_ / "GamePlay.json";
        prop_ = dir_ / "GamePlay" / "watch_prop.json";
        fs::create_directories(prop_.parent_path());
        Save(prop_, PropFile(60));
        json doc = ReadJson(top_);
        doc["include"].push_back("GamePlay/watch_prop.json");
        Save(top_, doc.dump());

        ASSERT_EQ(w_.engine().scenes().SetSceneDirectory(dir_.string()), "");
        w_.game().i_CurrentLevel = kLevel;
        w_.game().i_GameMode = 1;
        w_.game().bus_Number = 1;
        ASSERT_TRUE(w_.engine().scenes().LoadNow(kGameplay)) << w_.engine().scenes().lastError();
        watcher_.Attach();
        w_.frame(2);
        ASSERT_EQ(w_.call("GamePlay", "okbtn"), 1);
        // Past the opening shot, ridden somewhere else than the spawn, turned,
        // and left a while on the clock.
        w_.seconds(6);
        SceneObject* v = w_.find("Player");
        ASSERT_NE(v, nullptr);
        v->transform().SetPosition(Vec3(70, 10.71f, 60));
        v->transform().SetEulerAngles(Vec3(0, 75, 0));
        w_.frame(60);
    }

    SceneObject* Prop() { return w_.find("WatchProp"); }
    // Frames enough for the watcher to look twice: once to see the change, once to see it has settled.
    void Settle() { w_.frame(static_cast<int>(3 * SceneWatcher::kPollSeconds / w_.frameTime()) + 2); }

    TestWorld w_;
    std::ostringstream err_;
    SceneWatcher watcher_{w_.engine(), err_};
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_, top_, prop_;
};

TEST_F(WatchScene, AChangedFileIsReloadedWithThePlayerKept) {
    ASSERT_NE(Prop(), nullptr);
    EXPECT_FLOAT_EQ(Prop()->transform().position().x, 60);
    const Scene* before = w_.engine().scene();
    const Vec3 at = w_.find("Player")->transform().position();
    const float yaw = w_.find("Player")->transform().eulerAngles().y;
    const float left = TimeLeft(w_.game());
    ASSERT_TRUE(w_.game().b_IsTimeEnable) << "the clock runs";

    Save(prop_, PropFile(64));
    Settle();

    ASSERT_EQ(watcher_.reloads(), 1) << err_.str();
    EXPECT_NE(w_.engine().scene(), before) << "a new scene";
    ASSERT_NE(Prop(), nullptr);
    EXPECT_FLOAT_EQ(Prop()->transform().position().x, 64) << "the change is in play";
    EXPECT_EQ(w_.game().i_CurrentLevel, kLevel);
    const Vec3 now = w_.find("Player")->transform().position();
    EXPECT_NEAR(now.x, at.x, 0.5f);
    EXPECT_NEAR(now.z, at.z, 0.5f);
    EXPECT_NEAR(w_.find("Player")->transform().eulerAngles().y, yaw, 2.0f);
    // The clock goes on from where it stood, not from the level's full length.
    EXPECT_TRUE(w_.game().b_IsTimeEnable);
    EXPECT_LE(TimeLeft(w_.game()), left);
    EXPECT_GT(TimeLeft(w_.game()), left - 3 * SceneWatcher::kPollSeconds - 0.2f);
    EXPECT_NE(err_.str().find("watch_prop.json changed; the scene was reloaded"), std::string::npos) << err_.str();

    // Nothing changed since: nothing more is built, and looking costs no allocation.
    Settle();
    EXPECT_EQ(watcher_.reloads(), 1);
    test::CountAllocations count;
    for (int i = 0; i < 200; ++i) watcher_.BeforeFrame();
    EXPECT_EQ(count.count(), 0u);
}

TEST_F(WatchScene, ARunAlreadyLostStartsAfreshAtTheInstructions) {
    w_.game().f_Munites = 0;
    w_.game().f_Seconds = 0;
    w_.game().f_Miliseconds = 30;
    w_.frame(30);
    ASSERT_TRUE(w_.game().b_IsGameOver) << "time over";
    Save(prop_, PropFile(64));
    Settle();
    ASSERT_EQ(watcher_.reloads(), 1) << err_.str();
    const GameController* c = FindGamePlayController(*w_.engine().scene());
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->BriefUp());
    EXPECT_FALSE(w_.game().b_IsGameOver);
    EXPECT_FALSE(w_.game().b_IsTimeEnable) << "the clock waits for GO!";
}

TEST_F(WatchScene, ABrokenSaveKeepsTheRunningSceneAndNamesTheFile) {
    struct Case {
        const char* what;
        bool top;             // the top file, or the included one
        std::string text;     // as saved
        const char* pointer;  // in the message
    };
    const Case cases[] = {
        {"half written", false, R"({"objects": [{"name": "WatchProp", "posi)", ""},
        {"an unknown component", false, R"({"objects": [{"name": "WatchProp", "components": [{"type": "Nope"}]}]})",
         "/objects/0/components/0/type"},
        {"an include out of the folder", true, R"({"name": "GamePlay", "include": ["../../etc/x.json"]})",
         "/include/0"},
    };
    const std::string goodTop = [&] {
        std::ifstream in(top_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }();
    int failures = 0, reloads = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Scene* running = w_.engine().scene();
        const Vec3 at = w_.find("Player")->transform().position();
        const fs::path file = c.top ? top_ : prop_;
        err_.str("");
        Save(file, c.text);
        Settle();
        EXPECT_EQ(watcher_.failures(), ++failures);
        EXPECT_EQ(watcher_.reloads(), reloads);
        EXPECT_EQ(w_.engine().scene(), running) << "the running scene stays";
        EXPECT_NEAR(w_.find("Player")->transform().position().x, at.x, 0.5f);
        EXPECT_NE(err_.str().find(file.string() + (*c.pointer ? std::string(": at ") + c.pointer : std::string())),
                  std::string::npos)
            << err_.str();
        EXPECT_NE(w_.engine().notice().find("Scene not reloaded"), std::string::npos) << w_.engine().notice();
        EXPECT_NE(w_.engine().notice().find(file.filename().string()), std::string::npos) << w_.engine().notice();
        // Reported once, not at every look.
        Settle();
        EXPECT_EQ(watcher_.failures(), failures);
        Save(file, c.top ? goodTop : PropFile(60));
        Settle();
        EXPECT_EQ(watcher_.reloads(), ++reloads) << "the mended file builds again";
    }
}

}  // namespace
}  // namespace rm
