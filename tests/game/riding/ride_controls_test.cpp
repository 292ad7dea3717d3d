/*
 * Holds on-screen ride controls down for counted frames and checks what reaches the bike. A press
 * or release starts a ramp in the control's input, and running frames carries that input into the
 * ride's throttle, reverse, steering or boost, so the checks on those values follow a w.frame
 * call. The ramp moves about 1/12 per frame, which is where the frame counts below come from: 6
 * frames give 0.5 and 12 give 1. Boost depends on the bike's speed as well, so its tests set the
 * body's velocity before pressing.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/game/riding/ride_controls_fixture.h"

namespace rm::test {
namespace {

// Turns seconds into whole frames at 60 per second. The added 0.5 rounds to the nearest frame
// before the cast cuts the fraction off, so 0.1f gives 6 even if the product lands just under 6.
// This rounding holds for times of zero or more.
constexpr int kFramesFor(float s) { return static_cast<int>(s * 60.0f + 0.5f); }

TEST(RideControls, PressRampsUpInAFifthOfASecondAndTheThrottleFollows) {
    RideControls r;
    r.press("Forward");
    r.w.frame(kFramesFor(0.1f));
    EXPECT_NEAR(r.control("Forward").input, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(r.ride().forwardThrottle, r.control("Forward").input);
    r.w.frame(kFramesFor(0.1f));
    EXPECT_FLOAT_EQ(r.control("Forward").input, 1.0f);
    r.w.frame(10);
    EXPECT_FLOAT_EQ(r.control("Forward").input, 1.0f) << "held at full";

    r.release("Forward");
    r.w.frame(kFramesFor(0.1f));
    EXPECT_NEAR(r.ride().forwardThrottle, 0.5f, 0.01f) << "the throttle ramps down after release";
    // Six frames would just finish the fall from 0.5; the extra one keeps the check from depending
    // on the exact frame in which the ramp arrives at zero.
    r.w.frame(kFramesFor(0.1f) + 1);
    EXPECT_FLOAT_EQ(r.ride().forwardThrottle, 0.0f);
}

TEST(RideControls, ATapShorterThanTheRampNeverReachesFull) {
    RideControls r;
    r.press("Forward");
    // Six frames is half of the 12-frame ramp, so the input stands near 0.5 when the finger lifts.
    r.w.frame(6);
    r.release("Forward");
    float highest = 0;
    // The peak is sampled after the release, to catch an input that goes on rising. Fifteen frames
    // are more than the 6 needed to fall from 0.5, so the last value must be zero.
    for (int f = 0; f < 15; ++f) {
        r.w.frame();
        highest = std::max(highest, r.control("Forward").input);
    }
    EXPECT_LT(highest, 0.51f);
    EXPECT_FLOAT_EQ(r.control("Forward").input, 0.0f);
}

TEST(RideControls, BackwardForcesTheThrottleOffAndReverses) {
    RideControls r;
    r.press("Forward");
    // Both controls are held from here on. The forward input keeps ramping behind the forced zero,
    // which is why the throttle can be back at 1 as soon as reverse has run out, with no new ramp.
    r.press("Backward");
    r.w.frame(kFramesFor(0.1f));
    EXPECT_FLOAT_EQ(r.ride().forwardThrottle, 0.0f);
    EXPECT_NEAR(r.ride().reverseThrottle, -0.5f, 0.01f);
    // Together with the 6 frames before, 18 have run, past the 12 that full reverse needs.
    r.w.frame(kFramesFor(0.2f));
    EXPECT_FLOAT_EQ(r.ride().reverseThrottle, -1.0f);

    r.release("Backward");
    r.w.frame(kFramesFor(0.1f));
    EXPECT_NEAR(r.ride().reverseThrottle, -0.5f, 0.01f) << "follows the falling input";
    r.w.frame(kFramesFor(0.1f) + 1);
    EXPECT_FLOAT_EQ(r.ride().reverseThrottle, 0.0f);
    EXPECT_FLOAT_EQ(r.ride().forwardThrottle, 1.0f) << "the held throttle is back";
}

TEST(RideControls, SteeringHasADeadBandAndReturnsOnlyWhenBothSidesAreDown) {
    struct Case {
        const char* control;
        float sign;
    };
    // Each side gets its own fixture, so steering left over from the left case can't carry into
    // the right one.
    for (const Case c : {Case{"Left", -1.0f}, Case{"Right", 1.0f}}) {
        RideControls r;
        r.press(c.control);
        r.w.frame(2);   // input 0.17: inside the dead band
        EXPECT_FLOAT_EQ(r.ride().steering, 0.0f) << c.control;
        r.w.frame(kFramesFor(0.2f));
        EXPECT_FLOAT_EQ(r.ride().steering, c.sign) << c.control;

        r.release(c.control);
        // Falling through 0.2 .. 0.1 the last value written stays.
        float last = r.ride().steering;
        // Keeps the steering seen before each frame, so after the loop it holds the value from
        // just before the release. In steps of 1/12 the input falls 0.25, 0.17, 0.08: steering
        // follows to 0.25, stays there at 0.17, and is zeroed at 0.08.
        while (r.control(c.control).input > 0.1f) {
            last = r.ride().steering;
            r.w.frame();
        }
        // The sign differs by side, so only the size is compared. The tolerance of 0.09 is wider
        // than one ramp step of 0.083, since the last value written may lie up to a step above
        // 0.2.
        EXPECT_NEAR(std::abs(last), 0.2f, 0.09f) << c.control;
        EXPECT_FLOAT_EQ(r.ride().steering, 0.0f) << c.control << ": released once below 0.1";
    }
    // One side held keeps the steering while the other falls.
    RideControls r;
    r.press("Left");
    r.press("Right");
    r.w.frame(kFramesFor(0.3f));
    r.release("Right");
    // Eighteen frames take the right input all the way to zero. The left one is still full, so the
    // return to centre must not happen.
    r.w.frame(kFramesFor(0.3f));
    EXPECT_FLOAT_EQ(r.ride().steering, -1.0f);
}

TEST(RideControls, TheBoostButtonShowsOnlyAtSpeedInPlay) {
    struct Case {
        // Each case pairs a speed with a change to the game's flags; both are applied before the
        // single frame that decides whether the button shows.
        const char* what;
        float speed;   // units per second, × 2.7 on the dial
        std::function<void(GameManager&)> flags;
        bool shown;
    };
    // On the dial 15 reads 40.5 and 5 reads 13.5. The edge case takes 0.05 off the speed, giving
    // about 34.9, so float rounding can't push it over 35.
    const Case cases[] = {
        {"fast", 15.0f, [](GameManager&) {}, true},
        {"at 35 on the dial", 35.0f / 2.7f - 0.05f, [](GameManager&) {}, false},
        {"slow", 5.0f, [](GameManager&) {}, false},
        {"won", 15.0f, [](GameManager& g) { g.gamewin = true; }, false},
        {"over", 15.0f, [](GameManager& g) { g.gameover = true; }, false},
        {"paused", 15.0f, [](GameManager& g) { g.pause = true; }, false},
    };
    for (const Case& c : cases) {
        RideControls r;
        c.flags(r.w.game());
        RideWorld::Body(*r.bike).SetVelocity({0, 0, c.speed});
        r.w.frame();
        // Hiding is done by scaling the object to 0, not by switching it off, so the scale is what
        // must be read.
        EXPECT_FLOAT_EQ(r.w.find("Shift")->transform().localScale().x, c.shown ? 1.0f : 0.0f) << c.what;
    }
}

TEST(RideControls, BoostEngagesPastAThirdOfAPress) {
    RideControls r;
    RideWorld::Body(*r.bike).SetVelocity({0, 0, 15});
    // The button has to be showing before it can be pressed, and it takes a frame at speed to
    // bring it up.
    r.w.frame();
    r.press("Shift");
    r.w.frame(3);   // input 0.25
    EXPECT_FALSE(r.ride().boost);
    // The speed is set again so that the button stays up while the ramp goes on. Two more frames
    // bring the input to 5/12, about 0.42, which is past a third.
    RideWorld::Body(*r.bike).SetVelocity({0, 0, 15});
    r.w.frame(2);
    EXPECT_TRUE(r.ride().boost);
}

// A held control lets go the moment it can no longer be touched, and a
// finger still down does not hold it on again when it comes back.
TEST(RideControls, AHeldControlLetsGoWhenHiddenDisabledOrSwitchedOff) {
    struct Case {
        const char* what;
        const char* control;
        // take makes the control untouchable and giveBack undoes that; written reads the ride
        // value the control drives, with boost turned into 1 or 0 so that one set of checks serves
        // both kinds.
        std::function<void(RideControls&)> take, giveBack;
        std::function<float(RideControls&)> written;
    };
    const auto throttle = [](RideControls& r) { return r.ride().forwardThrottle; };
    const Case cases[] = {
        {"boost hidden as the bike slows", "Shift",
         [](RideControls& r) { RideWorld::Body(*r.bike).SetVelocity({0, 0, 5}); },
         [](RideControls& r) {
             RideWorld::Body(*r.bike).SetVelocity({0, 0, 15});
         },
         [](RideControls& r) { return r.ride().boost ? 1.0f : 0.0f; }},
        // What the HUD does when the finger lifts off the button, the touch is
        // cancelled or the window loses focus.
        {"touch ended elsewhere", "Forward", [](RideControls& r) { r.button("Forward").Cancel(); },
         [](RideControls&) {}, throttle},
        {"hidden by the pause", "Forward",
         [](RideControls& r) { r.w.find("Forward")->transform().SetLocalScale(Vec3(0)); },
         [](RideControls& r) { r.w.find("Forward")->transform().SetLocalScale(Vec3(1)); }, throttle},
        {"button disabled", "Forward", [](RideControls& r) { r.button("Forward").SetEnabled(false); },
         [](RideControls& r) { r.button("Forward").SetEnabled(true); }, throttle},
        {"switched off", "Forward", [](RideControls& r) { r.w.find("Forward")->SetActive(false); },
         [](RideControls& r) { r.w.find("Forward")->SetActive(true); }, throttle},
    };
    for (const Case& c : cases) {
        RideControls r;
        const bool boost = std::string(c.control) == "Shift";
        // The press comes after one frame, when the boost button has had time to appear. That
        // leaves 14 frames of ramp, more than the 12 to full. For boost the speed is renewed
        // before each frame so the button doesn't hide early.
        for (int f = 0; f < 15; ++f) {
            if (boost) RideWorld::Body(*r.bike).SetVelocity({0, 0, 15});
            if (f == 1) r.press(c.control);
            r.w.frame();
        }
        // Without this the zero checks below would pass for a control that never worked. A failure
        // here ends the whole test, not just this case.
        ASSERT_GT(c.written(r), 0.5f) << c.what;
        c.take(r);
        r.w.frame(kFramesFor(0.3f));
        // The control and its button each keep their own pressed state, and both must let go; one
        // left set could start the ramp again.
        EXPECT_FALSE(r.control(c.control).pressing()) << c.what;
        EXPECT_FALSE(r.button(c.control).pressed()) << c.what;
        EXPECT_FLOAT_EQ(c.written(r), 0.0f) << c.what;
        c.giveBack(r);
        // Eighteen frames would be enough for a full ramp, so a press that had survived would show
        // up as a value well above zero.
        r.w.frame(kFramesFor(0.3f));
        EXPECT_FLOAT_EQ(c.written(r), 0.0f) << c.what << ": the old touch does not come back";
    }
}

TEST(RideControls, MissingBikeOrSteeringControlsLeaveTheirStepsUndone) {
    RideControls r;
    // Only the link to the bike is cut. The control itself stays active, so its input must still
    // climb while nothing is written to the ride.
    r.control("Forward").PLAYER.reset();
    r.press("Forward");
    r.w.frame(20);
    EXPECT_FLOAT_EQ(r.ride().forwardThrottle, 0.0f);
    EXPECT_FLOAT_EQ(r.control("Forward").input, 1.0f) << "the ramp still runs";

    r.ride().steering = 0.6f;
    r.w.find("Right")->SetActive(false);   // no "Right" to be found: the release step is left undone
    // Written again after the switch-off, so the value under test dates from after that change.
    // Neither side is pressed, so a release step that ran would bring 0.6 back to zero.
    r.ride().steering = 0.6f;
    r.w.frame(3);
    EXPECT_FLOAT_EQ(r.ride().steering, 0.6f);
}

}  // namespace
}  // namespace rm::test
