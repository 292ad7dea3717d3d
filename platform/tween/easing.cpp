/*
 * Turns linear progress t into eased progress for 33 named curves, and converts between a curve's
 * name and its enum value. Evaluate pins the ends first and then switches on the curve, so the
 * helpers above it only ever receive t strictly between 0 and 1. EaseValue feeds that result to
 * Mix. ParseEase and EaseName share one constant table whose order is checked at compile time.
 * Nothing here keeps state between calls.
 */
#include "platform/tween/easing.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string_view>

namespace rm {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;           // ~10% overshoot of the classic back curve
// About 2.595: each half of the in-out curve is drawn at half height, so it needs a stronger pull
// to overshoot visibly.
constexpr float kBackInOut = kBack * 1.525f;

struct NamedEase {
    Ease ease;
    std::string_view name;  // its length known up front: most names are told apart by it alone
};

// Indexed by the enum value; ParseEase walks it, EaseName reads it directly.
constexpr std::array<NamedEase, 33> kNames{{
    {Ease::Linear, "linear"},
    {Ease::EaseInQuad, "easeInQuad"},
    {Ease::EaseOutQuad, "easeOutQuad"},
    {Ease::EaseInOutQuad, "easeInOutQuad"},
    {Ease::EaseInCubic, "easeInCubic"},
    {Ease::EaseOutCubic, "easeOutCubic"},
    {Ease::EaseInOutCubic, "easeInOutCubic"},
    {Ease::EaseInQuart, "easeInQuart"},
    {Ease::EaseOutQuart, "easeOutQuart"},
    {Ease::EaseInOutQuart, "easeInOutQuart"},
    {Ease::EaseInQuint, "easeInQuint"},
    {Ease::EaseOutQuint, "easeOutQuint"},
    {Ease::EaseInOutQuint, "easeInOutQuint"},
    {Ease::EaseInSine, "easeInSine"},
    {Ease::EaseOutSine, "easeOutSine"},
    {Ease::EaseInOutSine, "easeInOutSine"},
    {Ease::EaseInExpo, "easeInExpo"},
    {Ease::EaseOutExpo, "easeOutExpo"},
    {Ease::EaseInOutExpo, "easeInOutExpo"},
    {Ease::EaseInCirc, "easeInCirc"},
    {Ease::EaseOutCirc, "easeOutCirc"},
    {Ease::EaseInOutCirc, "easeInOutCirc"},
    {Ease::EaseInBack, "easeInBack"},
    {Ease::EaseOutBack, "easeOutBack"},
    {Ease::EaseInOutBack, "easeInOutBack"},
    {Ease::EaseInBounce, "easeInBounce"},
    {Ease::EaseOutBounce, "easeOutBounce"},
    {Ease::EaseInOutBounce, "easeInOutBounce"},
    {Ease::EaseInElastic, "easeInElastic"},
    {Ease::EaseOutElastic, "easeOutElastic"},
    {Ease::EaseInOutElastic, "easeInOutElastic"},
    {Ease::Spring, "spring"},
    {Ease::Punch, "punch"},
}};

// Runs at compile time. A row left out also fails: the array's last entry is then zeroed, and its
// ease 0 does not match index 32.
constexpr bool NamesFollowEnum() {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (static_cast<std::size_t>(kNames[i].ease) != i) return false;
    return true;
}
static_assert(NamesFollowEnum(), "kNames must list the eases in enum order");


// Ease names are letters only, and for a letter setting its 0x20 bit is an
// exact case fold; requests name their ease every frame, so eight bytes at a time.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Besides being the cheap rejection, this keeps the reads from b below within its bounds.
    if (a.size() != b.size()) return false;
    constexpr std::uint64_t kFold = 0x2020202020202020ull;
    std::size_t i = 0;
    // "easeInOutQuad" has 13 letters: one block of eight here, then five single bytes in the loop
    // below.
    for (; i + 8 <= a.size(); i += 8) {
        std::uint64_t x, y;
        // memcpy because the text may start at any address; byte order does not matter, as both
        // sides are loaded the same way.
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if ((x | kFold) != (y | kFold)) return false;
    }
    for (; i < a.size(); ++i)
        if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
    return true;
}

// Multiplies n - 1 times, so n must be at least 1; the curves here use 2 to 5.
float Pow(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}

float PolyIn(float t, int n) { return Pow(t, n); }
// The in curve turned half round: with n = 2, t = 0.5 gives 1 - 0.25 = 0.75.
float PolyOut(float t, int n) { return 1.0f - Pow(1.0f - t, n); }
// Two half-size curves that meet at 0.5: with n = 2, t = 0.25 gives 0.125 and t = 0.75 gives
// 0.875.
float PolyInOut(float t, int n) {
    if (t < 0.5f) return 0.5f * Pow(2.0f * t, n);
    return 1.0f - 0.5f * Pow(2.0f - 2.0f * t, n);
}

float BounceOut(float t) {
    // Four parabolic hops, each a quarter the height of the one before.
    constexpr float n = 7.5625f;
    // n is d squared, so the first hop reaches exactly 1 at t = 1/d. Each later hop is centred
    // between its two landings and lifted so that it touches 1 at both: the second dips to 0.75 at
    // 1.5/d.
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float ElasticOut(float t) {
    // Period 0.3 of the whole, phase chosen so the first crest sits past 1.
    constexpr float w = 2.0f * kPi / 3.0f;
    // At t = 0 the sine's argument is -pi/2, so the curve starts at 0. At t = 1 the formula gives
    // about 1.0005, which is why Evaluate pins the end.
    return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * w) + 1.0f;
}

float ElasticIn(float t) {
    constexpr float w = 2.0f * kPi / 3.0f;
    // Equals 1 - ElasticOut(1 - t); the phase of 10.75 instead of 9.25 is half a period, which
    // accounts for the minus sign.
    return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * w);
}

float ElasticInOut(float t) {
    constexpr float w = 2.0f * kPi / 4.5f;
    // Shared by both halves: at t = 0.5 it is -1, so both give 0.5 and the curve has no jump.
    const float s = std::sin((20.0f * t - 11.125f) * w);
    if (t < 0.5f) return -0.5f * std::exp2(20.0f * t - 10.0f) * s;
    return 0.5f * std::exp2(-20.0f * t + 10.0f) * s + 1.0f;
}

float Spring(float t) {
    // Overshoots and settles: a sine whose frequency rises with t, damped by
    // (1-t)^2.2 and blended onto the straight line.
    const float wobble = std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f);
    // The last factor falls from 2.2 to 1, hurrying the start: t = 0.5 already gives about 1.05. A
    // t above 1 would make the pow NaN.
    return (wobble + t) * (1.0f + 1.2f * (1.0f - t));
}

float Punch(float t) {
    // Three swings about the start, the first toward the target, dying off
    // quadratically so the object settles back where it began.
    const float decay = (1.0f - t) * (1.0f - t);
    // At t = 1/12 this is about 0.84, at t = 1/4 about -0.56.
    return std::sin(6.0f * kPi * t) * decay;
}

}  // namespace

// Results may leave 0..1: the back, elastic, spring and punch curves do so by design. A NaN t
// fails the first comparison and yields 0.
float Evaluate(Ease e, float t) {
    // The ends are exact for every curve; in between sin/exp2 only approximate.
    if (!(t > 0.0f)) return 0.0f;
    // Punch ends where it began, so its final value is 0.
    if (t >= 1.0f) return e == Ease::Punch ? 0.0f : 1.0f;

    switch (e) {
        case Ease::Linear: return t;
        case Ease::EaseInQuad: return PolyIn(t, 2);
        case Ease::EaseOutQuad: return PolyOut(t, 2);
        case Ease::EaseInOutQuad: return PolyInOut(t, 2);
        case Ease::EaseInCubic: return PolyIn(t, 3);
        case Ease::EaseOutCubic: return PolyOut(t, 3);
        case Ease::EaseInOutCubic: return PolyInOut(t, 3);
        case Ease::EaseInQuart: return PolyIn(t, 4);
        case Ease::EaseOutQuart: return PolyOut(t, 4);
        case Ease::EaseInOutQuart: return PolyInOut(t, 4);
        case Ease::EaseInQuint: return PolyIn(t, 5);
        case Ease::EaseOutQuint: return PolyOut(t, 5);
        case Ease::EaseInOutQuint: return PolyInOut(t, 5);
        case Ease::EaseInSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::EaseOutSine: return std::sin(t * kPi * 0.5f);
        case Ease::EaseInOutSine: return 0.5f * (1.0f - std::cos(t * kPi));
        // Just above t = 0 this is about 0.001, not 0; the pinned end hides that small step.
        case Ease::EaseInExpo: return std::exp2(10.0f * t - 10.0f);
        case Ease::EaseOutExpo: return 1.0f - std::exp2(-10.0f * t);
        case Ease::EaseInOutExpo:
            if (t < 0.5f) return 0.5f * std::exp2(20.0f * t - 10.0f);
            return 1.0f - 0.5f * std::exp2(-20.0f * t + 10.0f);
        case Ease::EaseInCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::EaseOutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::EaseInOutCirc:
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
            return 0.5f * (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f);
        // Negative until t is about 0.63, lowest near -0.1 at t = 0.42.
        case Ease::EaseInBack: return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::EaseOutBack: {
            // u runs from -1 to 0, which makes this the in curve mirrored through the centre.
            const float u = t - 1.0f;
            return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
        }
        case Ease::EaseInOutBack: {
            const float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
            const float v = u - 2.0f;
            return 0.5f * (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f);
        }
        case Ease::EaseInBounce: return 1.0f - BounceOut(1.0f - t);
        case Ease::EaseOutBounce: return BounceOut(t);
        case Ease::EaseInOutBounce:
            // t = 0.25 gives 0.5 * (1 - BounceOut(0.5)), about 0.117.
            if (t < 0.5f) return 0.5f * (1.0f - BounceOut(1.0f - 2.0f * t));
            return 0.5f * (1.0f + BounceOut(2.0f * t - 1.0f));
        case Ease::EaseInElastic: return ElasticIn(t);
        case Ease::EaseOutElastic: return ElasticOut(t);
        case Ease::EaseInOutElastic: return ElasticInOut(t);
        case Ease::Spring: return Spring(t);
        case Ease::Punch: return Punch(t);
    }
    // Reached only by a value that matches no case, which then moves linearly.
    return t;
}

// The eased weight is passed on unclamped, so an overshooting curve hands Mix a weight below 0 or
// above 1.
float EaseValue(Ease e, float start, float end, float t) { return Mix(start, end, Evaluate(e, t)); }

// On an unknown or empty name, out keeps the caller's value.
bool ParseEase(std::string_view name, Ease& out) {
    for (const NamedEase& n : kNames) {
        if (SameIgnoringCase(name, n.name)) {
            out = n.ease;
            return true;
        }
    }
    return false;
}

// data() serves as a C string only because the table's names are whole string literals, which end
// in a zero byte and live for the whole run.
const char* EaseName(Ease e) {
    const auto i = static_cast<std::size_t>(e);
    return i < kNames.size() ? kNames[i].name.data() : "linear";
}

}  // namespace rm
