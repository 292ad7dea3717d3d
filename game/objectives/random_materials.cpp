/*
 * Draws a random entry from an authored material list and copies it into the renderer on the same
 * object. One type draws once in Start; the other two draw in change, which schedules its own next
 * call, so a single call from Start keeps them running.
 */
#include "game/objectives/random_materials.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"

namespace rm {
namespace {

constexpr float kChangeEvery = 1.0f;

// A uniformly random entry of the first `count` of list (all of it when count
// is out of range), or null for an empty list.
const Material* Pick(Random& random, const std::vector<Material>& list, int count) {
    const int n = static_cast<int>(list.size());
    if (n == 0) return nullptr;
    // randomize_color passes 0 to mean the whole list. With four entries, counts of 0 and 9 both
    // become 4, giving indexes 0 to 3.
    if (count <= 0 || count > n) count = n;
    return &list[static_cast<std::size_t>(random.Range(0, count))];
}

void Paint(const Behaviour& b, const Material* m) {
    if (!m) return;
    if (MeshRenderer* r = b.gameObject().GetComponent<MeshRenderer>()) r->material() = *m;
}

}  // namespace

void randomize_color::Start() { Paint(*this, Pick(engine().lookRandom(), array, 0)); }

void randomize_color_everysec::Start() {
    size = static_cast<int>(array.size());
    change();
}

void randomize_color_everysec::change() {
    Paint(*this, Pick(engine().lookRandom(), array, size));
    Invoke("change", kChangeEvery);
}

void randomize_by_num::Start() {
    size = static_cast<int>(array.size());
    change();
}

void randomize_by_num::change() {
    MeshRenderer* r = gameObject().GetComponent<MeshRenderer>();
    const Material* m = Pick(engine().lookRandom(), array, size);
    // A slot number of 2 needs at least three materials on the renderer; otherwise this turn is
    // skipped, but the next is still scheduled.
    if (r && m && no >= 0 && static_cast<std::size_t>(no) < r->materials.size()) {
        mats = r->materials;
        mats[static_cast<std::size_t>(no)] = *m;
        r->materials = mats;
    }
    Invoke("change", kChangeEvery);
}

}  // namespace rm
