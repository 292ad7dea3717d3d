/*
 * Checks the easing curves by sampling Evaluate, then the value blending and name parsing built
 * around them. AllEases feeds the tests that hold for the whole enum, such as end points and name
 * round trips, while kFamilies groups the in, out and in-out variants whose symmetry is tested
 * against each other. Exact comparison is kept for pinned ends and results that must not round;
 * formula results get a tolerance. The tests share no mutable state and can run in any order.
 */
#include "platform/tween/easing.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace rm {
namespace {

std::vector<Ease> AllEases() {
    std::vector<Ease> all;
    // Counts on the enum running without gaps from 0 to Punch. An ease added after Punch would be
    // left out of the tests without a failure, so the bound must move with the last enumerator.
    for (int i = 0; i <= static_cast<int>(Ease::Punch); ++i) all.push_back(static_cast<Ease>(i));
    return all;
}

struct Pair {
    Ease in, out, inOut;
    bool squeezed = true;  // in-out is the in curve halved; back and elastic retune theirs
};
const Pair kFamilies[] = {
    {Ease::EaseInQuad, Ease::EaseOutQuad, Ease::EaseInOutQuad},
    {Ease::EaseInCubic, Ease::EaseOutCubic, Ease::EaseInOutCubic},
    {Ease::EaseInQuart, Ease::EaseOutQuart, Ease::EaseInOutQuart},
    {Ease::EaseInQuint, Ease::EaseOutQuint, Ease::EaseInOutQuint},
    {Ease::EaseInSine, Ease::EaseOutSine, Ease::EaseInOutSine},
    {Ease::EaseInExpo, Ease::EaseOutExpo, Ease::EaseInOutExpo},
    {Ease::EaseInCirc, Ease::EaseOutCirc, Ease::EaseInOutCirc},
    {Ease::EaseInBack, Ease::EaseOutBack, Ease::EaseInOutBack, false},
    {Ease::EaseInBounce, Ease::EaseOutBounce, Ease::EaseInOutBounce},
    {Ease::EaseInElastic, Ease::EaseOutElastic, Ease::EaseInOutElastic, false},
};

TEST(Easing, EveryCurveMeetsItsEndsContinuously) {
    // The ends are pinned, so check the curve actually runs into them: a wrong
    // formula shows as a jump just inside 0 or 1 (circ is steep there, hence 1e-6).
    for (Ease e : AllEases()) {
        SCOPED_TRACE(EaseName(e));
        // Punch swings about the start and comes back to it, so its curve ends at 0 where the
        // others end at 1.
        const float endValue = e == Ease::Punch ? 0.0f : 1.0f;
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), endValue);
        EXPECT_NEAR(Evaluate(e, 1e-6f), 0.0f, 2e-3f);
        EXPECT_NEAR(Evaluate(e, 1.0f - 1e-6f), endValue, 2e-3f);
        // Outside [0, 1] the curve holds its ends rather than extrapolating.
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.5f), endValue);
    }
}

TEST(Easing, KnownValues) {
    struct Case {
        Ease e;
        float t, want;
    };
    // Some wants follow from one another. EaseInBounce at 0.5 is 1 - 0.765625 = 0.234375, the
    // mirror of EaseOutBounce. At 2 / 2.75 the added term is 0.25, because 2.75 * 2.75 is 7.5625,
    // so the second landing is 0.75 + 0.25 = 1.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::EaseInQuad, 0.5f, 0.25f},
        {Ease::EaseOutQuad, 0.5f, 0.75f},
        {Ease::EaseInCubic, 0.5f, 0.125f},
        {Ease::EaseInQuart, 0.5f, 0.0625f},
        {Ease::EaseOutQuint, 0.5f, 1.0f - 0.03125f},
        {Ease::EaseInOutCubic, 0.25f, 0.0625f},
        {Ease::EaseInSine, 0.5f, 0.29289322f},
        {Ease::EaseOutSine, 0.5f, 0.70710678f},
        {Ease::EaseOutExpo, 0.5f, 0.96875f},
        {Ease::EaseInExpo, 0.5f, 0.03125f},
        {Ease::EaseOutCirc, 0.5f, 0.8660254f},
        {Ease::EaseOutBounce, 1.0f / 2.75f, 1.0f},  // first landing
        {Ease::EaseOutBounce, 0.5f, 0.765625f},
        {Ease::EaseOutBounce, 2.0f / 2.75f, 0.75f + 7.5625f * 0.25f / (2.75f * 2.75f)},
        {Ease::EaseInBounce, 0.5f, 0.234375f},
        {Ease::Punch, 1.0f / 12.0f, 0.8402778f},  // a quarter swing in: sin = 1, decay (11/12)^2
        {Ease::Punch, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.e)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Evaluate(c.e, c.t), c.want, 1e-5f);
    }
}

TEST(Easing, InOutAndOutMirrorTheInCurve) {
    for (const Pair& f : kFamilies) {
        SCOPED_TRACE(EaseName(f.in));
        EXPECT_NEAR(Evaluate(f.inOut, 0.5f), 0.5f, 1e-5f);
        for (float t = 0.05f; t < 1.0f; t += 0.05f) {
            EXPECT_NEAR(Evaluate(f.out, t), 1.0f - Evaluate(f.in, 1.0f - t), 1e-5f) << t;
            // Point symmetry about (0.5, 0.5): whatever in-out has gained at t it still lacks at 1
            // - t.
            EXPECT_NEAR(Evaluate(f.inOut, t), 1.0f - Evaluate(f.inOut, 1.0f - t), 1e-5f) << t;
            // The first half of in-out is the in curve squeezed into [0, 0.5].
            if (f.squeezed && t < 0.5f) {
                // For quad at t = 0.25 this asks for 0.5 * 0.5^2 = 0.125.
                EXPECT_NEAR(Evaluate(f.inOut, t), 0.5f * Evaluate(f.in, 2.0f * t), 1e-5f) << t;
            }
        }
    }
}

TEST(Easing, OvershootOnlyWhereTheCurveIsMeantTo) {
    auto range = [](Ease e, float& lo, float& hi) {
        // Start far outside the curves' reach so that the first sample replaces both bounds.
        lo = 1e9f;
        hi = -1e9f;
        // Stepping an integer puts a sample exactly on 0 and on 1, with no drift from adding up
        // 0.001.
        for (int i = 0; i <= 1000; ++i) {
            const float v = Evaluate(e, i / 1000.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    };
    float lo, hi;
    range(Ease::EaseOutBack, lo, hi);
    EXPECT_NEAR(hi, 1.1f, 0.01f);  // the classic back overshoots by about a tenth
    range(Ease::EaseInBack, lo, hi);
    EXPECT_NEAR(lo, -0.1f, 0.01f);
    range(Ease::EaseOutElastic, lo, hi);
    EXPECT_GT(hi, 1.2f);
    range(Ease::Spring, lo, hi);
    EXPECT_GT(hi, 1.0f);
    range(Ease::Punch, lo, hi);
    EXPECT_LT(lo, -0.3f);  // swings past the start in both directions
    EXPECT_GT(hi, 0.8f);
    for (Ease e : {Ease::EaseOutBounce, Ease::EaseInBounce, Ease::EaseInOutBounce, Ease::EaseInOutSine,
                   Ease::EaseOutExpo, Ease::EaseInOutCirc}) {
        SCOPED_TRACE(EaseName(e));
        range(e, lo, hi);
        EXPECT_GE(lo, 0.0f);
        EXPECT_LE(hi, 1.0f);
    }
}

TEST(Easing, EaseValueSpansStartToEnd) {
    EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 10.0f, 20.0f, 0.25f), 12.5f);
    // A span may run downwards: 4 + (-4 - 4) * 0.25 = 2.
    EXPECT_FLOAT_EQ(EaseValue(Ease::EaseInQuad, 4.0f, -4.0f, 0.5f), 2.0f);
    // Exactly on the end, even where start + (end - start) would round off it.
    EXPECT_EQ(EaseValue(Ease::EaseOutExpo, 0.1f, 0.3f, 1.0f), 0.3f);
    EXPECT_EQ(EaseValue(Ease::Linear, 0.1f, 0.3f, 0.0f), 0.1f);
    // A punch is a shake about the start: it comes back there.
    EXPECT_EQ(EaseValue(Ease::Punch, 5.0f, 8.0f, 1.0f), 5.0f);
    // With the curve at about 0.84 this is 5 + 3 * 0.84, or some 7.5.
    EXPECT_GT(EaseValue(Ease::Punch, 5.0f, 8.0f, 1.0f / 12.0f), 7.0f);
}

TEST(Easing, NamesParseWithoutRegardToCase) {
    for (Ease e : AllEases()) {
        std::string name = EaseName(e);
        std::string upper = name, lower = name;
        // toupper and tolower are undefined for negative char values, hence the step through
        // unsigned char.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const std::string& n : {name, upper, lower}) {
            Ease got = Ease::Linear;
            ASSERT_TRUE(ParseEase(n, got)) << n;
            EXPECT_EQ(got, e) << n;
        }
    }
    EXPECT_STREQ(EaseName(Ease::EaseInOutQuad), "easeInOutQuad");
    EXPECT_STREQ(EaseName(Ease::EaseOutExpo), "easeOutExpo");
}

TEST(Easing, UnknownNamesAreRejectedAndLeaveTheOutputAlone) {
    for (const char* bad : {"", "easeInOut", "easeinquadx", "ease in quad", "bounce", "linear ", "Quad"}) {
        // Seeded with a value that none of the strings name, so a parser that writes before it has
        // matched would show.
        Ease got = Ease::Spring;
        EXPECT_FALSE(ParseEase(bad, got)) << '"' << bad << '"';
        EXPECT_EQ(got, Ease::Spring);
    }
}

}  // namespace
}  // namespace rm
