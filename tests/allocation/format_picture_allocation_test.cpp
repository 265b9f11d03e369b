// formatPicture works without the heap: every allocation of this test program is counted.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "console/number_format.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace trafo {
namespace {

TEST(FormatPictureAllocation, PicturesOfTheProgramNeedNoHeap) {
    const char* const pictures[] = {"#####.#", "####.###", "#####", "##.###",
                                    "###",     "##.#",     "##",    "#######.###"};
    const double values[] = {230,    0.082, 1985, 0.17,    -12.5,  9.96,  0.000123,
                             123456, 99.95, 0,    1.0 / 3, 1e-300, -0.004};
    std::size_t length = 0;
    const long before = allocations.load();
    for (const char* picture : pictures) {
        for (const double value : values) length += formatPicture(picture, value).size();
    }
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_GT(length, 0u);
}

// The counter counts: a result too long for the string's own buffer is one allocation.
TEST(FormatPictureAllocation, CounterSeesALongResult) {
    const long before = allocations.load();
    const std::string text = formatPicture("a long literal before ##.##", 1.5);
    EXPECT_EQ(allocations.load() - before, 1);
    EXPECT_EQ(text, "a long literal before  1.50");
}

}  // namespace
}  // namespace trafo
