#pragma once
// Visual variety: props that take a random material from an authored list,
// once when they start or anew every second. Draws come from the engine's
// seeded random source, so a seed repeats a run's looks.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/registry.h"

namespace rm {

// Paints its own mesh (first material slot) with a random entry of array.
class randomize_color : public Behaviour {
public:
    std::vector<Material> array;

    void Start() override;
    static void Describe(TypeInfo<randomize_color>& t) { t.field("array", &randomize_color::array); }
};

class randomize_color_everysec : public Behaviour {
public:
    std::vector<Material> array;
    int size = 0;  // the array's length, taken when it starts

    void Start() override;
    void change();
    static void Describe(TypeInfo<randomize_color_everysec>& t) {
        t.field("array", &randomize_color_everysec::array)
            .field("size", &randomize_color_everysec::size)
            .op("change", &randomize_color_everysec::change);
    }
};

// Replaces one slot of its renderer's material list every second.
class randomize_by_num : public Behaviour {
public:
    std::vector<Material> array;
    int no = 0;    // the slot to replace
    int size = 0;  // the array's length, taken when it starts
    std::vector<Material> mats;  // the list last written

    void Start() override;
    void change();
    static void Describe(TypeInfo<randomize_by_num>& t) {
        t.field("array", &randomize_by_num::array)
            .field("no", &randomize_by_num::no)
            .field("size", &randomize_by_num::size)
            .field("mats", &randomize_by_num::mats)
            .op("change", &randomize_by_num::change);
    }
};

}  // namespace rm
