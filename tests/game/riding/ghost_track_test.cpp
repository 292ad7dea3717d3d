/*
 * Checks the recording itself without a scene: its text form, its pose at a given step, and the
 * refusal of damaged text. Bend makes one sound track that the tests share as a starting point. It
 * goes through EncodeGhost and back through DecodeGhost, which hands over either a track or a
 * refusal that says why. The damage cases spoil a fresh copy of the track before encoding, or the
 * text after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "game/riding/ghost_track.h"

namespace rm::test {
namespace {

// Stands for the level's layout: text encoded with this stamp decodes under it and is refused
// under kStamp + 1.
constexpr std::uint32_t kStamp = 0xC0FFEE;

// A short ride along a bend: a sample every 3 steps, 10 samples.
GhostTrack Bend() {
    GhostTrack t;
    t.stamp = kStamp;
    t.fixedStep = 0.03f;
    t.stepsPerSample = 3;
    for (int i = 0; i < 10; ++i)
        t.samples.push_back({Vec3(i * 1.5f, 10.7f, i * i * 0.2f), QuatFromEulerDegrees(Vec3(0, i * 9.0f, 2.0f))});
    // Ten samples three steps apart reach step 27, so a run of 28 ends one step after its last
    // sample, and its length is not a multiple of the spacing.
    t.runSteps = 28;
    return t;
}

TEST(GhostTrack, ComesBackFromTheStoreBitForBit) {
    const GhostTrack t = Bend();
    const std::string text = EncodeGhost(t);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos)
        << "plain text for the store";
    const GhostDecoded d = DecodeGhost(text, kStamp);
    ASSERT_TRUE(d.track) << d.refusal;
    EXPECT_EQ(d.track->runSteps, 28u);
    EXPECT_EQ(d.track->stepsPerSample, 3u);
    // 28 steps of 0.03 s each; the time follows from the run's steps, not from the 27 that the
    // samples span.
    EXPECT_FLOAT_EQ(d.track->runSeconds(), 0.84f);
    ASSERT_EQ(d.track->samples.size(), t.samples.size());
    for (std::size_t i = 0; i < t.samples.size(); ++i) {
        EXPECT_EQ(d.track->samples[i].position, t.samples[i].position);
        EXPECT_EQ(d.track->samples[i].rotation, t.samples[i].rotation);
    }
}

TEST(GhostTrack, OnSamplesExactBetweenThemInterpolatedAfterTheEndAtTheLast) {
    const GhostTrack t = Bend();
    EXPECT_EQ(t.At(0).position, t.samples[0].position);
    EXPECT_EQ(t.At(12).position, t.samples[4].position);
    EXPECT_EQ(t.At(12).rotation, t.samples[4].rotation);
    const GhostPose third = t.At(13);  // a third of the way from sample 4 to 5
    const Vec3 want = t.samples[4].position + (t.samples[5].position - t.samples[4].position) / 3.0f;
    EXPECT_NEAR(glm::distance(third.position, want), 0.0f, 1e-5f);
    // Neighbouring samples differ by 9 degrees of yaw, so a third of the way is 3 degrees.
    EXPECT_NEAR(glm::angle(third.rotation * glm::inverse(t.samples[4].rotation)), glm::radians(3.0f), 1e-3f);
    // The step of the last sample, the end of the run, and a step long after it all give the same
    // position.
    for (std::uint32_t s : {27u, 28u, 500u}) {
        SCOPED_TRACE(s);
        EXPECT_EQ(t.At(s).position, t.samples.back().position);
    }
}

// What damage or an old layout can leave under the key; each is refused with
// a reason, never replayed.
TEST(GhostTrack, RefusesWhatIsNotAWholeSoundRecordOfThisLevel) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Encodes the damaged track in the ordinary way, so the text is well formed and the refusal
    // has to come from the value that was changed.
    auto changed = [](const std::function<void(GhostTrack&)>& f) {
        GhostTrack t = Bend();
        f(t);
        return EncodeGhost(t);
    };
    const std::string whole = EncodeGhost(Bend());
    struct Case {
        const char* what;
        std::string text;
        std::uint32_t stamp;
        const char* reason;  // a part of the refusal
    };
    // Run length and sample count must agree. At three steps a sample, 28 steps go with 10
    // samples, 5 would go with 2 and 400 with 134, so the last two are refused. Where a case
    // changes the number of samples it changes runSteps as well, so that this mismatch does not
    // hide the fault being tested.
    const Case cases[] = {
        {"NaN in a position", changed([&](GhostTrack& t) { t.samples[3].position.y = nan; }), kStamp, "not a number"},
        {"infinity in a rotation", changed([&](GhostTrack& t) { t.samples[9].rotation.w = inf; }), kStamp,
         "not a number"},
        {"a zero rotation", changed([](GhostTrack& t) { t.samples[2].rotation = Quat(0, 0, 0, 0); }), kStamp,
         "no rotation"},
        {"far off the map", changed([](GhostTrack& t) { t.samples[5].position.x = 1e7f; }), kStamp, "far off"},
        {"cut in the middle of a character group", whole.substr(0, whole.size() - 3), kStamp, "cut short"},
        {"cut by whole groups", whole.substr(0, whole.size() - 40), kStamp, "cut short"},
        {"cut inside the header", whole.substr(0, 16), kStamp, "cut short"},
        // Two samples fill whole groups of base64, so four more characters are three more bytes.
        {"bytes past the samples", changed([](GhostTrack& t) { t.samples.resize(2); t.runSteps = 4; }) + "AAAA", kStamp,
         "3 bytes past its 2 samples"},
        {"no samples", changed([](GhostTrack& t) { t.samples.clear(); t.runSteps = 0; }), kStamp, "0 samples"},
        {"more samples than any level", changed([](GhostTrack& t) {
             // One sample over the limit, with the last one falling exactly on the run's final
             // step, so the count is the only thing wrong.
             t.samples.assign(GhostTrack::kMaxSamples + 1, t.samples[0]);
             t.runSteps = GhostTrack::kMaxSamples * 3;
         }),
         kStamp, "samples (1 to"},
        {"a run longer than its samples", changed([](GhostTrack& t) { t.runSteps = 400; }), kStamp, "does not match"},
        {"a run shorter than its samples", changed([](GhostTrack& t) { t.runSteps = 5; }), kStamp, "does not match"},
        {"no steps between samples", changed([](GhostTrack& t) { t.stepsPerSample = 0; }), kStamp, "every 0 steps"},
        {"a fixed step of NaN", changed([&](GhostTrack& t) { t.fixedStep = nan; }), kStamp, "fixed step"},
        {"not base64", "this is no ghost!", kStamp, "outside base64"},
        {"base64 of something else", "aGVsbG8gd29ybGQgaGVsbG8gd29ybGQgaGVsbG8gd29ybGQh", kStamp, "not a recording"},
        {"empty", "", kStamp, "cut short"},
        {"another layout of the level", whole, kStamp + 1, "another version of the level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GhostDecoded d = DecodeGhost(c.text, c.stamp);
        EXPECT_FALSE(d.track);
        // Looks for a part of the message, so that a case refused for some other reason fails
        // here.
        EXPECT_NE(d.refusal.find(c.reason), std::string::npos) << d.refusal;
    }
}

}  // namespace
}  // namespace rm::test
