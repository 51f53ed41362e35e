#pragma once

// The banner a level scene shows when this run found the progress store damaged and kept it
// aside for a fresh one, so the player knows why the game starts over and where the old file is.
class StoreSetAsideNotice {
public:
    static constexpr const char* kTitle = "Your saved progress could not be read";
    // Adds the banner to the active scene when the store was set aside; does nothing otherwise.
    static void ShowIfTheStoreWasSetAside();
};
