#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <limits>
#include <new>

namespace util::spam {

/// Allocator for the token tables' large arrays. An array of 2 MiB or more
/// starts on a 2 MiB boundary and the kernel is asked to back it with huge
/// pages, so a large store is loaded with a few page faults instead of
/// thousands, and its look-ups at random miss the address cache far less.
/// Smaller arrays come from the heap as usual.
template <typename T>
class LargeTableAllocator {
public:
    using value_type = T;

    LargeTableAllocator() = default;
    template <typename Other>
    explicit LargeTableAllocator(const LargeTableAllocator<Other>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > (std::numeric_limits<std::size_t>::max() - HUGE_PAGE) / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        const std::size_t bytes = count * sizeof(T);
        if (bytes < HUGE_PAGE) {
            return static_cast<T*>(::operator new(bytes));
        }
        void* memory = nullptr;
        if (posix_memalign(&memory, HUGE_PAGE, bytes) != 0) {
            throw std::bad_alloc();
        }
        // Only the whole huge pages are advised: the rest keeps small pages,
        // so the array holds no more memory than its size. Only advice: where
        // the kernel gives no huge pages, nothing changes.
        madvise(memory, bytes & ~(HUGE_PAGE - 1), MADV_HUGEPAGE);
        return static_cast<T*>(memory);
    }

    void deallocate(T* memory, std::size_t count) noexcept {
        if (count * sizeof(T) < HUGE_PAGE) {
            ::operator delete(memory);
        } else {
            std::free(memory);
        }
    }

    friend bool operator==(const LargeTableAllocator&, const LargeTableAllocator&) { return true; }

private:
    static constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20;
};

}  // namespace util::spam
