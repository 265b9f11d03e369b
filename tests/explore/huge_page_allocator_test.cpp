// Large buffers on huge-page boundaries, small ones from the heap, both usable to the last byte.
#include "explore/huge_page_allocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace trafo {
namespace {

// Takes blocks from the huge-page allocator directly and through a vector, fills them and reads
// them back. With 8-byte elements the first count is exactly one huge page, the second three pages
// and 40 bytes.
TEST(HugePageAllocator, LargeBuffersStartOnAHugePageAndHoldEveryElement) {
    for (const std::size_t count : {kHugePage / 8, kHugePage / 8 * 3 + 5}) {
        HugePageAllocator<std::uint64_t> allocator;
        std::uint64_t* block = allocator.allocate(count);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kHugePage, 0u) << count;
        for (std::size_t i = 0; i < count; ++i) block[i] = i;
        std::uint64_t sum = 0;
        for (std::size_t i = 0; i < count; ++i) sum += block[i];
        EXPECT_EQ(sum, count * (count - 1) / 2);
        allocator.deallocate(block, count);
    }
}

TEST(HugePageAllocator, AVectorGrowsAcrossTheHugePageSize) {
    std::vector<std::uint32_t, HugePageAllocator<std::uint32_t>> numbers;
    // Growing to three huge pages makes the vector move from small buffers to large ones on the
    // way.
    for (std::uint32_t i = 0; i < 3 * kHugePage / sizeof(std::uint32_t); ++i) numbers.push_back(i);
    EXPECT_EQ(numbers[12345], 12345u);
    EXPECT_EQ(numbers.back(), numbers.size() - 1);
}

TEST(HugePageAllocator, ARequestBeyondTheAddressSpaceIsRefused) {
    HugePageAllocator<std::uint64_t> allocator;
    EXPECT_THROW(static_cast<void>(allocator.allocate(std::size_t{1} << 47)), std::bad_alloc);
    // 2^62 elements of 8 bytes are 2^65 bytes, which wraps to 0 in 64 bits; the count must be
    // checked before it is multiplied.
    EXPECT_THROW(static_cast<void>(allocator.allocate(std::size_t{1} << 62)), std::bad_alloc);
}

}  // namespace
}  // namespace trafo
