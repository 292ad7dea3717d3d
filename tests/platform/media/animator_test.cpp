// Animator parameters: what the game sets is what animated objects read.
#include <gtest/gtest.h>

#include "platform/media/animator.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

TEST(Animator, ParametersByNameAndTriggersThatFireOnce) {
    TestWorld w;
    auto* a = w.make("Rider").AddComponent<Animator>();
    EXPECT_FALSE(a->GetBool("ride"));  // unknown parameters read as zero
    EXPECT_EQ(a->GetInteger("gear"), 0);
    a->SetBool("ride", true);
    a->SetInteger("gear", 3);
    a->SetFloat("lean", -0.5f);
    EXPECT_TRUE(a->GetBool("ride"));
    EXPECT_EQ(a->GetInteger("gear"), 3);
    EXPECT_FLOAT_EQ(a->GetFloat("lean"), -0.5f);
    a->SetTrigger("jump");
    EXPECT_TRUE(a->ConsumeTrigger("jump"));
    EXPECT_FALSE(a->ConsumeTrigger("jump"));
    a->SetTrigger("jump");
    a->ResetTrigger("jump");
    EXPECT_FALSE(a->ConsumeTrigger("jump"));
    a->Play("Wave");
    EXPECT_EQ(a->state, "Wave");
}

}  // namespace
}  // namespace rm
