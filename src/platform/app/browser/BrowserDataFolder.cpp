#include "platform/app/browser/BrowserDataFolder.hpp"

#include <emscripten.h>

#include "platform/storage/StorageSync.hpp"

// The JavaScript in EM_ASM blocks is not C++: clang-format would split its operators (=== into
// == =), so this file keeps the layout it is written in.
// clang-format off

namespace {
bool pendingWrites = false;

void MarkDirty(bool dirty) {
    pendingWrites = dirty;
    EM_ASM({ Module.voltlaneDirty = $0 !== 0; }, dirty ? 1 : 0);
}
}  // namespace

// A copy has ended: the writes that came during it go next.
extern "C" EMSCRIPTEN_KEEPALIVE void vl_data_copied() { BrowserDataFolder::Flush(); }

void BrowserDataFolder::Install() {
    StorageSync::SetListener([] { if (!pendingWrites) MarkDirty(true); });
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
            Module._vl_data_copied();
        });
        return 1;
    }) != 0;
    if (started) MarkDirty(false);  // else the copy under way starts this one when it ends
}
// clang-format on
