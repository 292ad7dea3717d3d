/*
 * Tilts the hull with a 43° tween lasting 1.5 seconds and samples its local pitch during the tilt,
 * during the return and long after it.
 */
#include <gtest/gtest.h>

#include "game/riding/hull_trim.h"
#include "platform/engine/engine.h"
#include "tests/support/test_world.h"

namespace rm::test {
namespace {

// The stunt's tilt runs untouched; once it is over the hull comes back level,
// exactly, and stays so.
TEST(HullTrim, LeavesTheStuntsTiltAloneThenLevelsTheHull) {
    TestWorld w;
    SceneObject& hull = w.make("JETSKI");
    hull.AddComponent<HullTrim>();
    w.frame();
    w.engine().tweens().RotateTo(hull, {{"x", 43.0f}, {"time", 1.5f}, {"easetype", "linear"},
                                        {"looptype", "none"}, {"islocal", true}});
    w.seconds(0.75f);
    EXPECT_NEAR(hull.transform().localEulerAngles().x, 21.5f, 1.0f) << "halfway through the tilt";
    w.seconds(0.7f);
    // 1.45 of the 1.5 seconds have run: 43 × 1.45 / 1.5 is about 41.6.
    EXPECT_NEAR(hull.transform().localEulerAngles().x, 41.6f, 1.0f) << "still tilting";
    w.seconds(0.6f);
    // About 0.55 seconds after the tween's end, the pitch must lie strictly between tilted and
    // level, which a snap could not give.
    const float easing = hull.transform().localEulerAngles().x;
    EXPECT_LT(easing, 35.0f);
    EXPECT_GT(easing, 5.0f) << "eased back, not snapped";
    w.seconds(3.0f);
    // The identity rotation, w first.
    const Quat level(1, 0, 0, 0);
    EXPECT_EQ(hull.transform().localRotation(), level);
    w.seconds(1.0f);
    EXPECT_EQ(hull.transform().localRotation(), level);
}

}  // namespace
}  // namespace rm::test
