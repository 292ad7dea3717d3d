#include "game/objectives/arrow_handler.h"
#include "game/objectives/level_clock.h"
#include "game/objectives/tag_hint.h"
#include "game/register.h"

namespace rm {

void RegisterObjectiveTypes(TypeRegistry& r) {
    r.Register<ArrowHandler>("ArrowHandler");
    r.Register<ArrowLookAt>("ArrowLookAt");
    r.Register<tagScrript>("tagScrript");
    r.Register<TimeHandler>("TimeHandler");
    r.Register<Timer>("Timer");
}

}  // namespace rm
