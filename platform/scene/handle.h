#pragma once
// ObjectRef: a handle to a scene object that reads empty once the object is
// gone. Every object owns a slot in one process-wide table; a destroyed object
// bumps its slot's generation, so old handles stop matching.
#include <cstdint>
#include <vector>

namespace rm {

class SceneObject;

class ObjectSlots {
public:
    struct Slot {
        SceneObject* object = nullptr;
        std::uint32_t generation = 1;
    };
    static ObjectSlots& Get();

    std::uint32_t Acquire(SceneObject* obj);
    void Release(std::uint32_t index);
    const Slot& slot(std::uint32_t index) const { return slots_[index]; }
    std::size_t size() const { return slots_.size(); }

private:
    ObjectSlots() { slots_.emplace_back(); }  // index 0 is the empty handle
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const SceneObject* obj);  // NOLINT: a plain object converts to its handle

    SceneObject* get() const {
        if (index_ == 0) return nullptr;
        const auto& s = ObjectSlots::Get().slot(index_);
        return s.generation == generation_ ? s.object : nullptr;
    }
    SceneObject* operator->() const { return get(); }
    SceneObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef& o) const { return get() == o.get(); }
    void reset() { index_ = 0; generation_ = 0; }

private:
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace rm
