#include "platform/app/browser/BrowserDataFolder.hpp"

#include <emscripten.h>

#include "platform/storage/StorageSync.hpp"

// The JavaScript in EM_ASM blocks is not C++: clang-format would split its operators (=== into
// == =), so this file keeps the layout it is written in.
// clang-format off

namespace {
bool pendingWrites = false;
}  // namespace

void BrowserDataFolder::Install() {
    StorageSync::SetListener([] { pendingWrites = true; });
}

bool BrowserDataFolder::dirty() { return pendingWrites; }

void BrowserDataFolder::Flush() {
    if (!pendingWrites) return;
    const bool started = EM_ASM_INT({
        if (Module.voltlaneSyncing) return 0;
        Module.voltlaneSyncing = true;
        FS.syncfs(false, function(error) {
            Module.voltlaneSyncing = false;
            Module.voltlaneSyncs = (Module.voltlaneSyncs || 0) + 1;
            if (error) console.warn('voltlane: the save could not reach IndexedDB: ' + error);
        });
        return 1;
    }) != 0;
    if (started) pendingWrites = false;  // else the copy under way is followed by this one next frame
}
// clang-format on
