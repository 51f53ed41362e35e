/*
 * Shows the save switch's reason in a band at the screen's top edge.
 */
#include "progress/SavingOffNotice.hpp"

#include "platform/storage/SaveSwitch.hpp"
#include "progress/NoticeBand.hpp"

void SavingOffNotice::ShowIfSavingIsOff() {
    if (SaveSwitch::On()) return;
    NoticeBand::Show("SavingOffNotice", kTitle, SaveSwitch::Reason(), 0);
}
