// libFuzzer target for the circuit save-file reader: no input may crash it, and whatever it
// accepts must survive a write and a second read unchanged in what the restore uses.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "circuit/Kiv_SaveFile.hpp"
#include "platform/services/Debug.hpp"

// A damaged placement vector is logged as it is read; at fuzzing speed that is only noise.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Debug::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto read = Kiv_SaveFile::Read(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!read) return 0;
    const auto again = Kiv_SaveFile::Read(Kiv_SaveFile::Write(*read), error);
    if (!again || again->partData.size() != read->partData.size() || again->income != read->income ||
        again->unlockedZones != read->unlockedZones || again->generation != read->generation ||
        again->progress.has_value() != read->progress.has_value())
        __builtin_trap();
    if (read->progress) {
        const SavedProgress& a = *read->progress;
        const SavedProgress& b = *again->progress;
        if (a.currentLevel != b.currentLevel || a.progressedLevels != b.progressedLevels ||
            a.secondCurrency != b.secondCurrency || a.highScore != b.highScore || a.lastScene != b.lastScene ||
            a.tutorialDone != b.tutorialDone)
            __builtin_trap();
    }
    for (std::size_t i = 0; i < read->partData.size(); ++i) {
        const Kiv_PartData& a = read->partData[i];
        const Kiv_PartData& b = again->partData[i];
        if (a.partLevel != b.partLevel || a.partTypeIndex != b.partTypeIndex || a.slotted != b.slotted ||
            a.slotIndex != b.slotIndex)
            __builtin_trap();
    }
    return 0;
}
