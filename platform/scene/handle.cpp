/*
 * Hands out table slots to scene objects, reusing the most recently freed first, and builds
 * handles from a slot's index and current generation.
 */
#include "platform/scene/handle.h"

#include "platform/scene/scene_object.h"

namespace rm {

ObjectSlots& ObjectSlots::Get() {
    static ObjectSlots slots;
    return slots;
}

std::uint32_t ObjectSlots::Acquire(SceneObject* obj) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].object = obj;
    return index;
}

void ObjectSlots::Release(std::uint32_t index) {
    // Index 0 stays reserved. Freeing slot 5 takes its generation from, say, 1 to 2, so a handle
    // holding (5, 1) reads empty even after reuse.
    if (index == 0 || index >= slots_.size()) return;
    slots_[index].object = nullptr;
    ++slots_[index].generation;
    free_.push_back(index);
}

ObjectRef::ObjectRef(const SceneObject* obj) {
    if (!obj) return;
    index_ = obj->slotIndex();
    generation_ = ObjectSlots::Get().slot(index_).generation;
}

}  // namespace rm
