#pragma once
// Counts heap allocations made on this thread while a scope is open; the test
// binaries replace the global operator new once, here.
#include <cstddef>

namespace rm::test {

std::size_t AllocationCount();

class CountAllocations {
public:
    CountAllocations();
    ~CountAllocations();
    // Allocations made since this scope opened.
    std::size_t count() const;

private:
    std::size_t start_;
    bool wasCounting_;
};

}  // namespace rm::test
