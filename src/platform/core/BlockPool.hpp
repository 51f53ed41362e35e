#pragma once
#include <cstddef>
#include <vector>

// Keeps freed memory blocks of one size for the next object of that size. Scene objects are made
// and freed in waves (a level's worth of copies at a time); after a wave the general heap hands
// out blocks of these sizes slowly, a kept block comes back at once. In sanitised builds a kept
// block is poisoned, so a use after free is still caught.
class BlockPool {
public:
    // Blocks of `blockSize` bytes; at most `maxKeptBytes` of them are kept, the rest go back.
    explicit BlockPool(std::size_t blockSize, std::size_t maxKeptBytes = std::size_t{1} << 20);
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    ~BlockPool();

    std::size_t blockSize() const { return blockSize_; }
    // A block for `size` bytes (at most the block size), aligned for any ordinary type.
    void* Allocate(std::size_t size);
    void Release(void* block);

private:
    std::size_t blockSize_;
    std::size_t maxKept_;
    std::vector<void*> kept_;
};
