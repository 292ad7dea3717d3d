// Menu behaviours on a bare object in an empty scene: no fields set, none of
// the objects they look up by name, no scene list. Every step they cannot
// take is left undone; nothing crashes.
#include <gtest/gtest.h>

#include "platform/scene/registry.h"
#include "tests/support/test_world.h"

namespace rm {
namespace {

TEST(MenusWithNothingAround, EveryOperationLeavesItsStepUndone) {
    const char* types[] = {"MainMenu", "MainMenu1",   "MenuCamera",  "levelselection", "SelectionScene", "textfield",
                           "Ranking_list", "BOARD", "loadingrota", "ColorPicker", "ColorLoader", "MenuCameraDrift", "LevelPageDots", "ChooserView", "PortraitLayout"};
    for (const char* type : types) {
        SCOPED_TRACE(type);
        TestWorld w;
        SceneObject& o = w.make("Bare");
        ASSERT_NE(o.AddComponent(TypeRegistry::Global().Create(type)), nullptr);
        w.frame();
        const TypeDesc* d = TypeRegistry::Global().Find(type);
        ASSERT_NE(d, nullptr);
        for (const OpDesc& op : d->ops) {
            if (!op.takesInt) {
                o.SendMessage(op.name);
                continue;
            }
            for (int arg : {-1, 0, 1, 9, 1000}) o.SendMessage(op.name, arg);
        }
        w.seconds(6);  // every delayed call and tween the operations asked for
        EXPECT_EQ(w.engine().scene()->name(), "Test");
    }
}

}  // namespace
}  // namespace rm
