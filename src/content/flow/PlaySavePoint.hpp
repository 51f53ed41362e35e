#pragma once
#include <functional>
#include <vector>

// The quit's save point, taken during play whenever what it would keep has changed: the parts and
// where they sit, the money, the second currency and the open zones. A page can be reloaded or
// closed without a word to the game, so the browser takes one every few seconds instead of
// waiting for a quit that may never come. A tutorial under way is left alone: it starts over
// with an empty board at every entry, and its board must never overwrite a save from before.
class PlaySavePoint {
public:
    // Saves if the scene's moment differs from the one last saved; says whether it saved.
    bool TakeIfChanged();

    // The call a host makes, with its own record of the last moment saved.
    static std::function<bool()> Hook();

private:
    std::vector<long long> lastSaved_;
};
