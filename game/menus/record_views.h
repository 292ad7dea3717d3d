#pragma once
// Where the menus show the records: each level's stars and best time on its
// card and carousel item, the stars won over all levels on the main menu,
// and the board's panel opened from the main menu.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

// Writes "★★☆  0:42.37" into the "Record" child (a text mesh) of every
// level's card and carousel item, or nothing for a level not won yet.
class LevelRecordLabels : public Behaviour {
public:
    std::vector<ObjectRef> cards;      // [k]: level k + 1
    std::vector<ObjectRef> carousel;   // [k]: level k + 1

    void Start() override;
    static void Describe(TypeInfo<LevelRecordLabels>& t);
};

// "★ 14/36" on its own object's text mesh.
class StarTotal : public Behaviour {
public:
    void Start() override;
    static void Describe(TypeInfo<StarTotal>&) {}
};

// The board's panel: opened with the board filled afresh, closed by BACK.
class BoardPanel : public Behaviour {
public:
    ObjectRef panel;
    ObjectRef board;   // carries BOARD

    void Open();
    void Close();
    static void Describe(TypeInfo<BoardPanel>& t);
};

}  // namespace rm
