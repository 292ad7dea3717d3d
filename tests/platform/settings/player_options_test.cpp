// The player's options in the progress store: a store written before they
// existed keeps its unlocks and reads their defaults; an absurd stored value
// is refused by name, with the default it falls back to, and the rest of
// the store stands; the engine stores changed options with the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/settings/player_options.h"
#include "platform/settings/sqlite_settings.h"
#include "tests/platform/settings/store_files.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Opens the store in dir and hands ownership to the caller. A store that is only held in memory
// counts as a failure here, because the tests that close and reopen would then not be reading back
// anything kept in the directory.
std::unique_ptr<Settings> OpenStore(const TempDir& dir) {
    auto r = SqliteSettings::Open(dir.str());
    EXPECT_TRUE(r.store && !r.inMemory) << r.message;
    return std::move(r.store);
}

TEST(PlayerOptions, AStoreFromBeforeOptionsKeepsItsUnlocksAndReadsTheDefaults) {
    TempDir dir;
    {
        // The block ends the first store's life, so the OpenStore after it reads what was really
        // kept in the directory.
        auto s = OpenStore(dir);
        s->SetBool("first_time_lock_items", true);
        // Levels 1 to 4 are stored as false and 5 to 12 as true, so a store that lost its keys
        // could not match by answering with one default for all.
        for (int level = 1; level <= 12; ++level) s->SetBool("LEVEL_" + std::to_string(level) + "_LOCKED", level > 4);
        s->SetString("USER_NAME", "Ada");
    }
    auto s = OpenStore(dir);
    std::vector<std::string> refused;
    EXPECT_EQ(ReadPlayerOptions(*s, &refused), PlayerOptions{});
    EXPECT_TRUE(refused.empty());
    for (int level = 1; level <= 12; ++level)
        EXPECT_EQ(s->GetBool("LEVEL_" + std::to_string(level) + "_LOCKED"), level > 4) << level;
    EXPECT_EQ(s->GetString("USER_NAME"), "Ada");
    // Reading wrote nothing: no option key appears until the player sets one.
    for (const std::string& key : s->Keys()) EXPECT_FALSE(IsOptionKey(key)) << key;
}

TEST(PlayerOptions, WrittenOptionsReadBackAfterReopening) {
    TempDir dir;
    // Each field set here differs from its default, so one that was not stored would show. 1.3 and
    // 0.7 are also ends of their ranges, and a volume of 0 must not be taken for a missing one.
    PlayerOptions o;
    o.masterVolume = 0.5f;
    o.musicVolume = 0.0f;
    o.effectsVolume = 0.3f;
    o.quality = QualityChoice::Low;
    o.steerOnRight = true;
    o.controlsSize = 1.3f;
    o.cameraDistance = 0.7f;
    {
        auto s = OpenStore(dir);
        WritePlayerOptions(*s, o);
    }
    auto s = OpenStore(dir);
    EXPECT_EQ(ReadPlayerOptions(*s), o);
    // The stored words are part of the format: if either spelling changed, options already saved
    // with it would be refused and fall back to their defaults.
    EXPECT_EQ(s->GetString(OptionKeys::kSteerSide), "right");
    EXPECT_EQ(s->GetString(OptionKeys::kQuality), "low");
}

// A sound option stored beside a bad one, that must survive it.
const char* Neighbour(const std::string& bad) {
    // Gives the master volume for any other key and the music volume for the master itself, so the
    // result is never the bad key.
    return bad == OptionKeys::kMasterVolume ? OptionKeys::kMusicVolume : OptionKeys::kMasterVolume;
}

TEST(PlayerOptions, AnAbsurdValueIsRefusedByNameAndTheRestKept) {
    struct Case {
        const char* key;
        SettingValue stored;
        const char* message;   // the whole line the player reads
    };
    // The table covers values beyond either end of a range, text where a number belongs, a word
    // outside the list and a number where a word belongs. Whole messages are compared, so a
    // changed limit, default or wording must be changed here as well.
    const Case cases[] = {
        {OptionKeys::kMusicVolume, 7.5f,
         "settings: OPTION_MUSIC_VOLUME holds 7.5, not a volume from 0 to 1; the default 0.8 is used"},
        {OptionKeys::kMasterVolume, -0.25f,
         "settings: OPTION_MASTER_VOLUME holds -0.25, not a volume from 0 to 1; the default 1 is used"},
        {OptionKeys::kEffectsVolume, std::string("loud"),
         "settings: OPTION_EFFECTS_VOLUME holds \"loud\", not a volume from 0 to 1; the default 1 is used"},
        {OptionKeys::kControlsSize, -1,
         "settings: OPTION_CONTROLS_SIZE holds -1, not a size from 0.7 to 1.3; the default 1 is used"},
        {OptionKeys::kCameraDistance, 40.0f,
         "settings: OPTION_CAMERA_DISTANCE holds 40, not a distance from 0.7 to 1.5; the default 1 is used"},
        {OptionKeys::kQuality, std::string("ultra"),
         "settings: OPTION_QUALITY holds \"ultra\", not \"auto\", \"low\" or \"high\"; the default \"auto\" is used"},
        {OptionKeys::kSteerSide, 1,
         "settings: OPTION_STEER_SIDE holds 1, not \"left\" or \"right\"; the default \"left\" is used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        TempDir dir;
        {
            auto s = OpenStore(dir);
            s->SetBool("LEVEL_2_LOCKED", false);
            // 0.4 is neither the master default of 1 nor the music default of 0.8, so falling back
            // cannot pass for reading the stored value.
            s->SetFloat(Neighbour(c.key), 0.4f);
            // Each value goes in through the setter for its own type, so the wrong type really
            // reaches the reader: the 1 for the steering side is stored with SetInt, "loud" with
            // SetString.
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, int>) s->SetInt(c.key, v);
                    else if constexpr (std::is_same_v<T, float>) s->SetFloat(c.key, v);
                    else s->SetString(c.key, v);
                },
                c.stored);
        }
        auto s = OpenStore(dir);
        std::vector<std::string> refused;
        const PlayerOptions o = ReadPlayerOptions(*s, &refused);
        // ASSERT rather than EXPECT, because refused[0] is read next and must exist.
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused[0], c.message);
        EXPECT_FALSE(s->HasKey(c.key)) << "the bad value is dropped, so the next start is quiet";
        // Read with a default of true, so false can only come from the stored key.
        EXPECT_FALSE(s->GetBool("LEVEL_2_LOCKED", true));
        EXPECT_FLOAT_EQ(Neighbour(c.key) == std::string(OptionKeys::kMasterVolume) ? o.masterVolume : o.musicVolume,
                        0.4f)
            << "a sound option beside it is still read";
        // A second read of the same store finds the key gone and takes the default without a
        // complaint.
        std::vector<std::string> again;
        ReadPlayerOptions(*s, &again);
        EXPECT_TRUE(again.empty());
    }
}

TEST(PlayerOptions, ABoundaryValueAndAWholeNumberAreTaken) {
    // Both ends of a range belong to it: 0 and 1 for volumes, 0.7 for the controls' size, 1.5 for
    // the camera distance. The master volume is stored as an int and must be read as 0.0.
    auto s = SqliteSettings::OpenInMemory();
    s->SetInt(OptionKeys::kMasterVolume, 0);              // as a script would write it
    s->SetFloat(OptionKeys::kMusicVolume, 1.0f);
    s->SetFloat(OptionKeys::kControlsSize, 0.7f);
    s->SetFloat(OptionKeys::kCameraDistance, 1.5f);
    std::vector<std::string> refused;
    const PlayerOptions o = ReadPlayerOptions(*s, &refused);
    // gtest evaluates the streamed part only on failure, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(refused.empty()) << refused.front();
    EXPECT_EQ(o.masterVolume, 0.0f);
    EXPECT_EQ(o.musicVolume, 1.0f);
    EXPECT_FLOAT_EQ(o.controlsSize, 0.7f);
    EXPECT_FLOAT_EQ(o.cameraDistance, 1.5f);
}

TEST(PlayerOptions, TheEngineStoresChangedOptionsWithTheFramesCommit) {
    TempDir dir;
    PlayerOptions o;
    o.musicVolume = 0.2f;
    o.steerOnRight = true;
    {
        // The store is moved into the options and then into the engine, which owns it from there.
        // Leaving the block destroys both, so the second engine opens the directory afresh.
        Engine::Options eo;
        eo.settings = OpenStore(dir);
        Engine engine(std::move(eo));
        std::vector<std::string> saved;
        engine.settings().SetObserver(
            [&](std::string_view key, const std::optional<SettingValue>&) { saved.emplace_back(key); });
        engine.SetOptions(o);
        EXPECT_EQ(engine.options(), o) << "applied at once";
        engine.Frame(1.0f / 60.0f);
        // The frame and the flush both come before saved is searched, so the keys are looked for
        // after the store has had its chance to write them.
        engine.settings().Flush();
        EXPECT_NE(std::find(saved.begin(), saved.end(), OptionKeys::kMusicVolume), saved.end());
        EXPECT_NE(std::find(saved.begin(), saved.end(), OptionKeys::kSteerSide), saved.end());
    }
    Engine::Options eo;
    eo.settings = OpenStore(dir);
    Engine engine(std::move(eo));
    EXPECT_EQ(engine.options(), o) << "a new run starts from them";
}

TEST(PlayerOptions, AValueWrittenBehindTheGamesBackCountsFromTheNextScene) {
    TestWorld w;
    w.useScenes("assets/scenes");
    // These writes go straight to the store and bypass SetOptions, so the engine's own copy still
    // holds the old options until a scene is loaded.
    w.settings().SetString(OptionKeys::kSteerSide, "right");
    w.settings().SetFloat(OptionKeys::kCameraDistance, -3.0f);
    EXPECT_FALSE(w.engine().options().steerOnRight) << "not before a scene loads";
    w.engine().scenes().LoadSceneFile(TestWorld::SourcePath("assets/scenes/LevelSelection.json"), 1);
    w.frame();
    EXPECT_TRUE(w.engine().options().steerOnRight);
    // -3 lies outside 0.7 to 1.5, so the default of 1 is used. The refusal is traced exactly once
    // and the key is dropped, while the good steering value beside it takes effect.
    EXPECT_FLOAT_EQ(w.engine().options().cameraDistance, 1.0f);
    EXPECT_EQ(w.trace().count("option", "OPTION_CAMERA_DISTANCE holds -3"), 1);
    EXPECT_FALSE(w.settings().HasKey(OptionKeys::kCameraDistance));
}

}  // namespace
}  // namespace rm
