/*
 * Counts the current thread's heap allocations by replacing the allocation functions at link time.
 * Each replacement calls Note() before forwarding, and Note() adds to a per-thread counter only
 * while a CountAllocations scope is open. A scope remembers the counter at its opening, so its
 * count is a difference and the counter is never reset. The build picks one of two sets of hooks:
 * the malloc family, or operator new when a sanitizer is on.
 */
#include "tests/support/alloc_counter.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define RM_COUNT_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define RM_COUNT_MALLOC 0
#endif
#endif
#ifndef RM_COUNT_MALLOC
#define RM_COUNT_MALLOC 1
#endif

namespace {
// Plain zero-initialised thread locals: reading them never allocates, so
// malloc itself may touch them, even before main.
thread_local bool t_counting = false;
thread_local std::size_t t_count = 0;

inline void Note() {
    if (t_counting) ++t_count;
}
}  // namespace

namespace rm::test {

std::size_t AllocationCount() { return t_count; }
bool countsMalloc() { return RM_COUNT_MALLOC != 0; }

// Saving the old flag lets scopes nest: closing an inner one leaves the outer still counting. If
// the outer opens at 5 and the inner at 7, one more allocation gives 1 for the inner and 3 for the
// outer.
CountAllocations::CountAllocations() : start_(t_count), wasCounting_(t_counting) { t_counting = true; }
CountAllocations::~CountAllocations() { t_counting = wasCounting_; }
std::size_t CountAllocations::count() const { return t_count - start_; }

}  // namespace rm::test

#if RM_COUNT_MALLOC
// glibc's allocator stays in charge; these only count and forward to it.
// operator new goes through malloc, so it is counted here too.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t n) {
    Note();
    return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) {
    Note();
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) {
    // In glibc, resizing a block to zero frees it, so that is not counted.
    if (n) Note();
    return __libc_realloc(p, n);
}
void free(void* p) { __libc_free(p); }
void* memalign(std::size_t align, std::size_t n) {
    Note();
    return __libc_memalign(align, n);
}
void* aligned_alloc(std::size_t align, std::size_t n) {
    Note();
    return __libc_memalign(align, n);
}
int posix_memalign(void** out, std::size_t align, std::size_t n) {
    // Zero fails the first test; 24 fails the second, since 24 & 23 is 16. Errors are returned and
    // *out is left alone.
    if (align < sizeof(void*) || (align & (align - 1)) != 0) return 22;  // EINVAL
    Note();
    void* p = __libc_memalign(align, n);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
}
#else
void* operator new(std::size_t n) {
    Note();
    // malloc(0) may return null, which would look like exhausted memory here, so at least one byte
    // is requested.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    Note();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    Note();
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    Note();
    return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif
