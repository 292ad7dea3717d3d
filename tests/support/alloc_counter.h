#pragma once
// Counts heap allocations made on this thread while a scope is open. The test
// and benchmark binaries watch malloc itself (Bullet and SQLite allocate with
// malloc, not operator new), so every allocation shows, whoever makes it.
//
// Under AddressSanitizer the sanitizer owns malloc; there only operator new is
// counted (see countsMalloc()).
#include <cstddef>

namespace rm::test {

std::size_t AllocationCount();
// False in sanitizer builds, where only operator new is watched.
bool countsMalloc();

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
