/*
 * Keeps one process-wide hook and asks it about each step given to Before; with no hook set, the
 * answer is 0 and the step runs.
 */
#include "platform/storage/StorageFaults.hpp"

namespace {
StorageFaults::Hook& Current() {
    static StorageFaults::Hook hook;
    return hook;
}
}  // namespace

int StorageFaults::Before(Step step, const std::string& path) { return Current() ? Current()(step, path) : 0; }

void StorageFaults::SetHookForTesting(Hook hook) { Current() = std::move(hook); }

const char* StorageFaults::Name(Step step) {
    switch (step) {
        case Step::Write: return "write";
        case Step::Sync: return "sync";
        case Step::Rename: return "rename";
        case Step::Delete: return "delete";
        case Step::Truncate: return "truncate";
    }
    // Reached only by a value outside the enum.
    return "step";
}
