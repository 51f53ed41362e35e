/*
 * Hands out fixed-size blocks, reusing the most recently released one before turning to the heap.
 * Release keeps a block until the limit is reached and frees the rest. Under the address
 * sanitiser, kept blocks are poisoned whole and blocks in use only past the requested size.
 */
#include "platform/core/BlockPool.hpp"

#include <new>

#include "platform/services/Assert.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VL_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define VL_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define VL_POISON(block, size) ((void)(block), (void)(size))
#define VL_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

// The byte limit becomes a block count, rounded down: 1 MiB of 64-byte blocks keeps 16384.
BlockPool::BlockPool(std::size_t blockSize, std::size_t maxKeptBytes)
    : blockSize_(blockSize), maxKept_(maxKeptBytes / blockSize) {
    VL_ASSERT(blockSize > 0, "a pool hands out blocks of some size");
}

BlockPool::~BlockPool() {
    for (void* block : kept_) {
        VL_UNPOISON(block, blockSize_);
        ::operator delete(block);
    }
}

void* BlockPool::Allocate(std::size_t size) {
    VL_ASSERT(size <= blockSize_, "a block holds at most its pool's size");
    if (kept_.empty()) {
        // Takes the full block size, whatever was asked, so the block can later serve a larger
        // request.
        void* block = ::operator new(blockSize_);
        // The slack past `size` stays out of bounds for the sanitiser, as with a plain new.
        VL_POISON(static_cast<char*>(block) + size, blockSize_ - size);
        return block;
    }
    void* block = kept_.back();
    kept_.pop_back();
    // Opens only the first `size` bytes; the rest stays poisoned from Release.
    VL_UNPOISON(block, size);
    return block;
}

void BlockPool::Release(void* block) {
    if (!block) return;
    if (kept_.size() >= maxKept_) {
        // The slack may still be poisoned from Allocate, so it is cleared before the heap takes
        // the block back.
        VL_UNPOISON(block, blockSize_);
        ::operator delete(block);
        return;
    }
    try {
        kept_.push_back(block);
    } catch (const std::bad_alloc&) {
        ::operator delete(block);  // a release cannot fail: no room to keep it, so it goes
        return;
    }
    VL_POISON(block, blockSize_);
}
