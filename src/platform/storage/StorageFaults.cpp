/*
 * Answers the storage code's questions from one shared pointer to the current faults; while it is
 * null, steps run and writes keep their full size.
 */
#include "platform/storage/StorageFaults.hpp"

namespace {
// Outside an engine (the prefs store of a tool, a test's own store) nothing fails.
const StorageFaults* currentFaults = nullptr;
}  // namespace

int StorageFaults::Before(Step step, const std::string& path) {
    return currentFaults && currentFaults->beforeStep ? currentFaults->beforeStep(step, path) : 0;
}

std::size_t StorageFaults::WritableBytes(std::size_t size) {
    if (!currentFaults || currentFaults->failAfterBytes < 0) return size;
    // Negative limits have returned above, so the cast keeps the value. The limit holds per call,
    // with no running total: a limit of 100 cuts 4096 to 100, one of 5000 leaves 4096.
    const auto limit = static_cast<unsigned long long>(currentFaults->failAfterBytes);
    return limit < size ? static_cast<std::size_t>(limit) : size;
}

void StorageFaults::SetCurrent(const StorageFaults* faults) { currentFaults = faults; }

const char* StorageFaults::Name(Step step) {
    switch (step) {
        case Step::Write: return "write";
        case Step::Sync: return "sync";
        case Step::Rename: return "rename";
        case Step::Delete: return "delete";
        case Step::Truncate: return "truncate";
    }
    return "step";
}
