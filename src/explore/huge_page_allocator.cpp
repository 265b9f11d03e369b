#include "explore/huge_page_allocator.h"

#include <sys/mman.h>

#include <cstdint>

namespace trafo {

namespace {
std::size_t wholePages(std::size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}
}  // namespace

void* mapHugePages(std::size_t bytes) {
    const std::size_t length = wholePages(bytes);
    // One huge page more than asked, to cut the mapping down to a boundary.
    void* mapped = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > start) munmap(mapped, aligned - start);
    const std::uintptr_t tail = aligned + length;
    const std::uintptr_t end = start + length + kHugePage;
    if (end > tail) munmap(reinterpret_cast<void*>(tail), end - tail);
    void* block = reinterpret_cast<void*>(aligned);
    madvise(block, length, MADV_HUGEPAGE);  // advice only: without huge pages it still works
    return block;
}

void unmapHugePages(void* block, std::size_t bytes) {
    munmap(block, wholePages(bytes));
}

}  // namespace trafo
