// An allocator for the sweep's large buffers: megabytes that are filled once and read a few
// times. It maps them on 2 MiB boundaries and asks for huge pages, so that filling one takes a
// handful of page faults instead of one per 4 KiB; small requests go to the heap.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace trafo {

inline constexpr std::size_t kHugePage = std::size_t{2} << 20;

// Whole huge pages, mapped and advised; nullptr when the system refuses the mapping.
void* mapHugePages(std::size_t bytes);
void unmapHugePages(void* block, std::size_t bytes);

template <typename T>
struct HugePageAllocator {
    using value_type = T;

    HugePageAllocator() = default;
    template <typename U>
    HugePageAllocator(const HugePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        if (n * sizeof(T) < kHugePage) return std::allocator<T>().allocate(n);
        if (void* block = mapHugePages(n * sizeof(T))) return static_cast<T*>(block);
        throw std::bad_alloc();
    }
    void deallocate(T* block, std::size_t n) noexcept {
        if (n * sizeof(T) < kHugePage) {
            std::allocator<T>().deallocate(block, n);
        } else {
            unmapHugePages(block, n * sizeof(T));
        }
    }

    template <typename U>
    friend bool operator==(const HugePageAllocator&, const HugePageAllocator<U>&) {
        return true;
    }
};

}  // namespace trafo
