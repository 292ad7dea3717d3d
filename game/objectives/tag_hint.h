#pragma once
// The hint tag of level 1: it pops up once per run and shrinks away again a
// few seconds after it is fully shown.
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class tagScrript : public Behaviour {
public:
    void Update() override;
    void hidetags();

    static void Describe(TypeInfo<tagScrript>& t) { t.op("hidetags", &tagScrript::hidetags); }
};

}  // namespace rm
