#include "progress/StoreSetAsideNotice.hpp"

#include "platform/storage/PlayerPrefs.hpp"
#include "progress/NoticeBand.hpp"
#include "progress/SavePoint.hpp"

void StoreSetAsideNotice::ShowIfTheStoreWasSetAside() {
    const std::string& report = PlayerPrefs::SetAsideReport();
    if (report.empty()) return;
    // Below the saving-off band, as both may be up at once.
    // The save file carries the progress too; a player told only of the loss would think it gone.
    const std::string restored = SavePoint::Current().progressFromSave ? "; your progress was taken from the save" : "";
    NoticeBand::Show("StoreSetAsideNotice", kTitle, report + restored, NoticeBand::kHeight);
}
