// The navigation follower and the animator that starts out of its run.
#include <gtest/gtest.h>

#include "game/objectives/idle_animator.h"
#include "game/objectives/nav_follower.h"
#include "platform/media/animator.h"
#include "platform/media/nav_mesh_agent.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

TEST(Follower, HeadsForWhereItsTargetIsNowAndStopsAskingWhenItIsGone) {
    TestWorld w;
    SceneObject& dog = w.make("Dog");
    auto* agent = dog.AddComponent<NavMeshAgent>();
    agent->followGround = false;
    SceneObject& owner = w.make("Owner");
    owner.transform().SetPosition({10, 0, 0});
    dog.AddComponent<finding>()->target = &owner;
    w.frame();
    EXPECT_EQ(agent->destination(), Vec3(10, 0, 0));
    // Moved between frames, so the follower has to read the target's position anew; one stored at
    // the start would still give (10, 0, 0).
    owner.transform().SetPosition({0, 0, 20});
    w.frame();
    EXPECT_EQ(agent->destination(), Vec3(0, 0, 20));
    w.scene().Destroy(owner);
    w.frame(3);
    // With the target destroyed, further frames must neither follow the old pointer nor reset the
    // agent: the last destination stays.
    EXPECT_EQ(agent->destination(), Vec3(0, 0, 20));
}

TEST(IdleAnimator, StartsWithItsRunFlagOff) {
    TestWorld w;
    SceneObject& man = w.make("Man");
    auto* anim = man.AddComponent<Animator>();
    // Set before the behaviour is added, so that the first frame has something to switch off.
    anim->SetBool("Runing", true);
    man.AddComponent<Testscript>();
    w.frame();
    EXPECT_FALSE(anim->GetBool("Runing"));
    EXPECT_EQ(w.call("Man", "animation"), 1);
}

}  // namespace
}  // namespace rm
