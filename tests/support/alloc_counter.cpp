#include "tests/support/alloc_counter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local bool t_counting = false;
thread_local std::size_t t_count = 0;
}  // namespace

namespace rm::test {

std::size_t AllocationCount() { return t_count; }

CountAllocations::CountAllocations() : start_(t_count), wasCounting_(t_counting) { t_counting = true; }
CountAllocations::~CountAllocations() { t_counting = wasCounting_; }
std::size_t CountAllocations::count() const { return t_count - start_; }

}  // namespace rm::test

void* operator new(std::size_t n) {
    if (t_counting) ++t_count;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (t_counting) ++t_count;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (t_counting) ++t_count;
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    if (t_counting) ++t_count;
    return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
