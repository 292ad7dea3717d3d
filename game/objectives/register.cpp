/*
 * Binds the objective behaviour classes to the text names by which scene files, delayed calls and
 * other lookups find them. It only fills the registry it is handed and creates no behaviour, so it
 * has to run before anything asks for one of these types by name. A behaviour added to this folder
 * needs its header included above and an entry in the function below.
 */
#include "game/objectives/arrow_handler.h"
#include "game/objectives/bridge_collapse.h"
#include "game/objectives/chaser.h"
#include "game/objectives/contact_props.h"
#include "game/objectives/enemy_health.h"
#include "game/objectives/fail_zones.h"
#include "game/objectives/finish_line_effect.h"
#include "game/objectives/hazard_damage.h"
#include "game/objectives/idle_animator.h"
#include "game/objectives/knock_back.h"
#include "game/objectives/level_clock.h"
#include "game/objectives/mission_zones.h"
#include "game/objectives/name_sort.h"
#include "game/objectives/nav_follower.h"
#include "game/objectives/parking_target.h"
#include "game/objectives/ramming_car.h"
#include "game/objectives/random_materials.h"
#include "game/objectives/ride_contacts.h"
#include "game/objectives/ring_trail.h"
#include "game/objectives/scenery_prep.h"
#include "game/objectives/spinners.h"
#include "game/objectives/tag_hint.h"
#include "game/objectives/target_health.h"
#include "game/objectives/texture_scrollers.h"
#include "game/objectives/time_bonus.h"
#include "game/objectives/win_point_lift.h"
#include "game/register.h"

namespace rm {

void RegisterObjectiveTypes(TypeRegistry& r) {
    // Each string repeats its class name exactly, odd spellings and lower case included. Renaming
    // a class therefore leaves two things to keep in step: the string here and the scene files
    // that use it.
    r.Register<ArrowHandler>("ArrowHandler");
    r.Register<ArrowLookAt>("ArrowLookAt");
    r.Register<tagScrript>("tagScrript");
    r.Register<TimeHandler>("TimeHandler");
    r.Register<Timer>("Timer");
    r.Register<checkDistance>("checkDistance");
    r.Register<enemyhealth>("enemyhealth");
    r.Register<TargetHealth>("TargetHealth");
    // PlayerHealth looks up a RammingDriver on its car and switches it on and off, so the two
    // types work as a pair.
    r.Register<PlayerHealth>("PlayerHealth");
    r.Register<RammingDriver>("RammingDriver");
    r.Register<damager>("damager");
    r.Register<attack>("attack");
    r.Register<force>("force");
    r.Register<rings_collect>("rings_collect");
    r.Register<timerincrease>("timerincrease");
    r.Register<RideContacts>("RideContacts");
    r.Register<collider_to_create_finish_line>("collider_to_create_finish_line");
    r.Register<characterCollider>("characterCollider");
    r.Register<gameover>("gameover");
    r.Register<gameoverTrigger>("gameoverTrigger");
    r.Register<Bridg>("Bridg");
    r.Register<newhadel>("newhadel");
    r.Register<collisionmove>("collisionmove");
    r.Register<moveup>("moveup");
    // These three differ only in the rate bound to their type. Their common base, FixedSpinner,
    // has a protected constructor and gets no entry of its own.
    r.Register<RotateScript>("RotateScript");
    r.Register<StopRotation>("StopRotation");
    r.Register<TyreRotation>("TyreRotation");
    r.Register<Rotator>("Rotator");
    r.Register<Parallax>("Parallax");
    r.Register<repeattex>("repeattex");
    r.Register<randomize_color>("randomize_color");
    // This type and the next repeat through a delayed call to "change", a name their Describe
    // functions publish as an operation.
    r.Register<randomize_color_everysec>("randomize_color_everysec");
    r.Register<randomize_by_num>("randomize_by_num");
    r.Register<finding>("finding");
    r.Register<Testscript>("Testscript");
    r.Register<mesher>("mesher");
    r.Register<SortMyWayKuv>("SortMyWayKuv");
}

}  // namespace rm
