#pragma once

// The banner a level scene shows while saving is switched off for the run, so the player knows
// before playing that nothing of this session will be kept.
class SavingOffNotice {
public:
    static constexpr const char* kTitle = "Progress is not being saved";
    // Adds the banner to the active scene when saving is off; does nothing otherwise.
    static void ShowIfSavingIsOff();
};
