#include "game/objectives/arrow_handler.h"
#include "game/objectives/idle_animator.h"
#include "game/objectives/level_clock.h"
#include "game/objectives/name_sort.h"
#include "game/objectives/nav_follower.h"
#include "game/objectives/random_materials.h"
#include "game/objectives/scenery_prep.h"
#include "game/objectives/spinners.h"
#include "game/objectives/tag_hint.h"
#include "game/objectives/texture_scrollers.h"
#include "game/register.h"

namespace rm {

void RegisterObjectiveTypes(TypeRegistry& r) {
    r.Register<ArrowHandler>("ArrowHandler");
    r.Register<ArrowLookAt>("ArrowLookAt");
    r.Register<tagScrript>("tagScrript");
    r.Register<TimeHandler>("TimeHandler");
    r.Register<Timer>("Timer");
    r.Register<RotateScript>("RotateScript");
    r.Register<StopRotation>("StopRotation");
    r.Register<TyreRotation>("TyreRotation");
    r.Register<Rotator>("Rotator");
    r.Register<Parallax>("Parallax");
    r.Register<repeattex>("repeattex");
    r.Register<randomize_color>("randomize_color");
    r.Register<randomize_color_everysec>("randomize_color_everysec");
    r.Register<randomize_by_num>("randomize_by_num");
    r.Register<finding>("finding");
    r.Register<Testscript>("Testscript");
    r.Register<mesher>("mesher");
    r.Register<SortMyWayKuv>("SortMyWayKuv");
}

}  // namespace rm
