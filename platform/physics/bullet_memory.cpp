#include "platform/physics/bullet_memory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <cstdlib>
#include <mutex>

namespace rm {
namespace {

// Each block starts with a header naming its size class, which keeps what
// Bullet gets 16-byte aligned like malloc's.
constexpr std::size_t kHeader = 16;
constexpr std::size_t kGrain = 16;
// Blocks up to 1 KiB are pooled: that takes in the half-kilobyte tree-walk
// stack each new pair with a body of parts gets, and frees when it ends.
constexpr std::size_t kClasses = 64;
constexpr std::size_t kUnpooled = kClasses;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex lock;
    FreeBlock* free[kClasses] = {};
};

Pool& ThePool() {
    static Pool* pool = new Pool();  // outlives every Bullet object, at exit too
    return *pool;
}

void* Allocate(std::size_t size) {
    const std::size_t cls = size == 0 ? 0 : (size - 1) / kGrain;
    if (cls >= kClasses) {
        auto* raw = static_cast<unsigned char*>(std::malloc(size + kHeader));
        if (!raw) return nullptr;
        *reinterpret_cast<std::size_t*>(raw) = kUnpooled;
        return raw + kHeader;
    }
    Pool& pool = ThePool();
    {
        std::lock_guard<std::mutex> hold(pool.lock);
        if (FreeBlock* b = pool.free[cls]) {
            pool.free[cls] = b->next;
            return b;
        }
    }
    auto* raw = static_cast<unsigned char*>(std::malloc((cls + 1) * kGrain + kHeader));
    if (!raw) return nullptr;
    *reinterpret_cast<std::size_t*>(raw) = cls;
    return raw + kHeader;
}

void Release(void* p) {
    if (!p) return;
    unsigned char* raw = static_cast<unsigned char*>(p) - kHeader;
    const std::size_t cls = *reinterpret_cast<std::size_t*>(raw);
    if (cls >= kClasses) {
        std::free(raw);
        return;
    }
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> hold(pool.lock);
    auto* b = static_cast<FreeBlock*>(p);
    b->next = pool.free[cls];
    pool.free[cls] = b;
}

}  // namespace

void UseBulletBlockPool() {
    static const bool installed = [] {
        btAlignedAllocSetCustom(Allocate, Release);
        return true;
    }();
    (void)installed;
}

}  // namespace rm
