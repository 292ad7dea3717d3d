#include "game/objectives/name_sort.h"

#include <algorithm>
#include <tuple>

#include "platform/scene/scene_object.h"

namespace rm {
namespace {

constexpr float kNoteAfter = 0.5f;
constexpr float kSortAfter = 5.0f;
constexpr int kNoCode = -1;  // the name is shorter than the character asked for

int CodeAt(const std::string& name, std::size_t i) {
    return i < name.size() ? static_cast<unsigned char>(name[i]) : kNoCode;
}

}  // namespace

// Fresh lists of n entries: nothing noted before (or authored) lingers.
void SortMyWayKuv::Size(std::size_t n) {
    array1.assign(n, std::string());
    array2.assign(n, kNoCode);
    array3.assign(n, kNoCode);
    array4.assign(n, kNoCode);
    gameOBJS.assign(n, ObjectRef());
}

void SortMyWayKuv::Start() {
    total_length = static_cast<int>(transform().childCount());
    Size(static_cast<std::size_t>(total_length));
    Invoke("sorter_alpha", kNoteAfter);
    Invoke("sorter_alpha_next2", kSortAfter);
}

void SortMyWayKuv::sorter_alpha() {
    const std::size_t n = static_cast<std::size_t>(std::max(total_length, 0));
    Size(n);
    const SceneObject* from = fromThis.get();
    // The count came from this object's own children; fromThis may have fewer.
    const std::size_t have = from ? std::min(n, from->transform().childCount()) : 0;
    for (std::size_t k = 0; k < have; ++k) {
        SceneObject& child = from->transform().child(k).gameObject();
        array1[k] = child.name();
        array2[k] = CodeAt(child.name(), 0);
        array3[k] = CodeAt(child.name(), 1);
        array4[k] = CodeAt(child.name(), 2);
        gameOBJS[k] = child.ref();
    }
}

void SortMyWayKuv::sorter_alpha_next2() {
    // Walking every code triple of the range and every child within it gives
    // the children with codes in range, ordered by their triple and, within
    // one triple, by k: a stable sort of those children gives the same order.
    const std::size_t n = std::min({array2.size(), array3.size(), array4.size(), gameOBJS.size()});
    auto inRange = [this](int c) { return c != kNoCode && c >= min_ACCII && c < max_ACCII; };
    std::vector<std::size_t> order;
    order.reserve(n);
    for (std::size_t k = 0; k < n; ++k)
        if (inRange(array2[k]) && inRange(array3[k]) && inRange(array4[k])) order.push_back(k);
    auto key = [this](std::size_t k) { return std::tuple(array2[k], array3[k], array4[k]); };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });

    for (std::size_t k : order) {
        SceneObject* obj = gameOBJS[k].get();
        if (!obj) continue;  // gone since its name was noted
        SceneObject* parent = Find(NameOfParent);
        if (!parent || parent == obj || parent->transform().IsChildOf(obj->transform())) continue;
        Transform& t = obj->transform();
        // Each move puts the object last, also when it is already there.
        if (t.parent() == &parent->transform()) t.SetAsLastSibling();
        else t.SetParent(&parent->transform(), true);
    }
}

}  // namespace rm
