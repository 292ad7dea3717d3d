/*
 * Checks the sound path from the samples up: the synthesized sounds, then the mixer that adds up
 * voices, then AudioOutput, which brings the mixer in line with the audio sources of a scene.
 * Mixer voices are started and stopped by id, and time passes in a mixer only while Mix is called.
 * On the scene side, Play and Stop reach the mixer at the next Sync, so these tests call Sync
 * before they look at voices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/media/audio_source.h"
#include "platform/render/audio_output.h"
#include "platform/render/mixer.h"
#include "platform/render/sounds.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

// Mixes the given number of frames and returns the largest absolute sample. This moves the mixer
// on by that much, so a second call hears the following stretch of sound.
float Loudness(Mixer& m, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames));
    m.Mix(out.data(), frames);
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST(Sounds, EveryNamedSoundIsShortAndInRange) {
    for (std::string_view name : SoundNames()) {
        const std::vector<float> s = SynthesizeSound(name);
        SCOPED_TRACE(std::string(name));
        ASSERT_FALSE(s.empty());
        // Two seconds at most, since kSampleRate samples make one second.
        EXPECT_LE(s.size(), static_cast<std::size_t>(kSampleRate * 2));
        float peak = 0;
        for (float x : s) peak = std::max(peak, std::fabs(x));
        EXPECT_GT(peak, 0.05f) << "audible";
        EXPECT_LE(peak, 1.0f);
    }
    EXPECT_TRUE(SynthesizeSound("kazoo").empty());
}

TEST(Sounds, EngineHumLoopsWithoutAClick) {
    const std::vector<float> s = SynthesizeSound("engine");
    // The jump from the last sample back to the first is like any other step.
    float largest = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
    // The largest step between neighbouring samples is the yardstick, with 1% to spare. A bigger
    // jump at the seam would be heard as a click on every round of the loop.
    EXPECT_LE(std::fabs(s.front() - s.back()), largest * 1.01f);
}

TEST(Mixer, OneShotEndsAndLoopGoesOn) {
    Mixer m(kSampleRate);
    m.Start(1, "click", 1, false);
    m.Start(2, "engine", 1, true);
    EXPECT_EQ(m.voiceCount(), 2);
    EXPECT_GT(Loudness(m, 1024), 0.05f);
    // Called only to let three seconds pass. Named sounds last two at most, so the click must have
    // ended, while the loop has started over.
    Loudness(m, kSampleRate * 3);
    EXPECT_FALSE(m.Playing(1)) << "the click is over";
    EXPECT_TRUE(m.Playing(2));
    m.Stop(2);
    EXPECT_EQ(Loudness(m, 512), 0.0f);
}

TEST(Mixer, UnknownSoundStaysSilent) {
    Mixer m(kSampleRate);
    // Asked to loop, so a voice made for an unknown name would never end by itself.
    m.Start(1, "kazoo", 1, true);
    EXPECT_EQ(m.voiceCount(), 0);
    EXPECT_EQ(Loudness(m, 512), 0.0f);
}

TEST(Mixer, RestartingAVoiceDoesNotLayerIt) {
    Mixer m(kSampleRate);
    m.Start(7, "horn", 1, false);
    // The same id takes the place of the voice that is still sounding. Two ids would give two
    // voices.
    m.Start(7, "horn", 1, false);
    EXPECT_EQ(m.voiceCount(), 1);
}

// The soft limit is tanh, so atanh of a peak is the level before it.
float Level(Mixer& m, int frames) { return std::atanh(Loudness(m, frames)); }

TEST(Mixer, EachGroupIsScaledByItsGainAndTheMaster) {
    struct Case {
        float master, music, effects;
    };
    // For the case 0.5, 0.4, 0.8 the music should come out at 0.5 * 0.4 = 0.2 of full level and
    // the effects at 0.5 * 0.8 = 0.4.
    const Case cases[] = {{1, 1, 1}, {0.5f, 1, 1}, {1, 0.3f, 1}, {1, 1, 0.25f}, {0.5f, 0.4f, 0.8f}, {0, 1, 1}, {1, 0, 0}};
    // The level of the hum alone at full gain, the yardstick for the rest.
    Mixer alone(kSampleRate);
    // Started quietly to stay well below the limit. Near a peak of 1, atanh grows without bound
    // and small rounding errors would spoil the comparison.
    alone.Start(1, "engine", 0.2f, true);
    const float full = Level(alone, 4096);
    // With a yardstick near zero, every expected level would fall within the tolerance and the
    // cases would prove nothing.
    ASSERT_GT(full, 0.01f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.master << " " << c.music << " " << c.effects);
        for (const SoundGroup group : {SoundGroup::Effects, SoundGroup::Music}) {
            // A new mixer each time, so the hum starts from its first sample and the same 4096
            // frames are compared as for the yardstick.
            Mixer m(kSampleRate);
            m.SetGains(c.master, c.music, c.effects);
            m.Start(1, "engine", 0.2f, true, group);
            const float want = full * c.master * (group == SoundGroup::Music ? c.music : c.effects);
            EXPECT_NEAR(Level(m, 4096), want, 1e-3f);
        }
    }
}

TEST(Mixer, AGainChangeReachesVoicesAlreadyPlaying) {
    Mixer m(kSampleRate);
    m.Start(1, "engine", 0.2f, true, SoundGroup::Music);
    m.Start(2, "engine", 0.2f, true, SoundGroup::Effects);
    const float both = Level(m, 2048);
    m.SetGains(1, 0, 1);
    // Two equal hums started together add up sample by sample, so one of them is half the level.
    EXPECT_NEAR(Level(m, 2048), both * 0.5f, 1e-3f) << "the music went silent, the effects play on";
    // Out of range and NaN are held to the ends, never louder than full.
    m.SetGains(3, 7.5f, std::nanf(""));
    EXPECT_FLOAT_EQ(m.GainOf(SoundGroup::Music), 1.0f);
    EXPECT_FLOAT_EQ(m.GainOf(SoundGroup::Effects), 0.0f);
}

// Without a sound device the output still follows the scene, so what would
// be heard can be checked in the mixer.
struct AudioSync : ::testing::Test {
    TestWorld w;
    AudioOutput out;
    AudioSource* src = nullptr;
    void SetUp() override {
        src = w.make("Bike").AddComponent<AudioSource>();
        src->clip = "engine";
        // Looped, so a voice that disappears was taken away and did not just run out.
        src->loop = true;
    }
    void Sync() { out.Sync(&w.scene(), w.engine().audioPaused()); }
};

TEST_F(AudioSync, PlayAndStopFollowTheSource) {
    Sync();
    EXPECT_EQ(out.mixer().voiceCount(), 0);
    src->Play();
    Sync();
    EXPECT_EQ(out.mixer().voiceCount(), 1);
    // Nothing changed since the last call, so the running voice must be kept and not started
    // again.
    Sync();
    EXPECT_EQ(out.mixer().voiceCount(), 1) << "one Play, one voice";
    src->Stop();
    Sync();
    EXPECT_EQ(out.mixer().voiceCount(), 0);
}

TEST_F(AudioSync, SilencedWithItsObjectOrComponent) {
    struct Case {
        const char* what;
        void (*silence)(AudioSource&);
    };
    const Case cases[] = {
        {"disabled", [](AudioSource& s) { s.SetEnabled(false); }},
        {"switched off", [](AudioSource& s) { s.gameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        // The cases share one source, so what the previous case switched off has to be undone
        // before Play.
        src->SetEnabled(true);
        src->gameObject().SetActive(true);
        src->Play();
        Sync();
        ASSERT_EQ(out.mixer().voiceCount(), 1) << c.what;
        c.silence(*src);
        Sync();
        EXPECT_EQ(out.mixer().voiceCount(), 0) << c.what;
    }
}

TEST_F(AudioSync, DestroyedSourceTakesItsVoice) {
    src->Play();
    Sync();
    w.scene().Destroy(src->gameObject());
    // The source is gone after this, so src must not be used again. The output has to drop the
    // voice without being told to stop it.
    w.frame();
    Sync();
    EXPECT_EQ(out.mixer().voiceCount(), 0);
}

TEST_F(AudioSync, TheWinJingleIsMusicUnlessItsSourceSaysOtherwise) {
    struct Case {
        const char* clip;
        const char* group;
        bool music;
    };
    // With no group given, the clip decides: "win" is music and "engine" an effect. A group that
    // is given wins over the clip, as the last two cases show.
    const Case cases[] = {{"win", "", true}, {"engine", "", false}, {"horn", "music", true}, {"win", "effects", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + " " + c.group);
        // Clears the voice of the previous case first, or its sound could be measured as this
        // one's.
        src->Stop();
        Sync();
        src->clip = c.clip;
        src->group = c.group;
        src->loop = true;
        // Music silent: only an effect is heard.
        out.mixer().SetGains(1, 0, 1);
        src->Play();
        Sync();
        // A music gain of 0 makes music exactly silent, so plain equality is enough to tell the
        // groups apart.
        EXPECT_EQ(Loudness(out.mixer(), 4096) == 0.0f, c.music);
    }
}

}  // namespace
}  // namespace rm
