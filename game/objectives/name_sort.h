#pragma once
// Sorts a group of scenery objects by the first three characters of their
// names, moving them one by one under a named parent, once after start.
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class SortMyWayKuv : public Behaviour {
public:
    std::string NameOfParent = "RANDOMT";
    ObjectRef fromThis;  // whose children are sorted
    int min_ACCII = 60;  // character codes from min_ACCII up to max_ACCII - 1 are sorted
    int max_ACCII = 125;

    // Filled as it runs.
    int total_length = 0;
    std::vector<std::string> array1;  // names
    std::vector<int> array2, array3, array4;  // codes of their first, second and third characters
    std::vector<ObjectRef> gameOBJS;

    void Start() override;
    // Notes the names, codes and objects of fromThis's children.
    void sorter_alpha();
    // Moves the noted objects under NameOfParent in ascending order of their
    // first three codes; equal ones keep their order, and one with a code
    // outside the range (or a name under three characters) stays where it is.
    void sorter_alpha_next2();

    static void Describe(TypeInfo<SortMyWayKuv>& t) {
        t.field("NameOfParent", &SortMyWayKuv::NameOfParent)
            .field("fromThis", &SortMyWayKuv::fromThis)
            .field("min_ACCII", &SortMyWayKuv::min_ACCII)
            .field("max_ACCII", &SortMyWayKuv::max_ACCII)
            .field("total_length", &SortMyWayKuv::total_length)
            .field("array1", &SortMyWayKuv::array1)
            .field("array2", &SortMyWayKuv::array2)
            .field("array3", &SortMyWayKuv::array3)
            .field("array4", &SortMyWayKuv::array4)
            .field("gameOBJS", &SortMyWayKuv::gameOBJS)
            .op("sorter_alpha", &SortMyWayKuv::sorter_alpha)
            .op("sorter_alpha_next2", &SortMyWayKuv::sorter_alpha_next2);
    }

private:
    void Size(std::size_t n);
};

}  // namespace rm
