#include "progress/StoreSetAsideNotice.hpp"

#include "platform/storage/PlayerPrefs.hpp"
#include "progress/NoticeBand.hpp"

void StoreSetAsideNotice::ShowIfTheStoreWasSetAside() {
    const std::string& report = PlayerPrefs::SetAsideReport();
    if (report.empty()) return;
    // Below the saving-off band, as both may be up at once.
    NoticeBand::Show("StoreSetAsideNotice", kTitle, report, NoticeBand::kHeight);
}
