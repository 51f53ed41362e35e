/*
 * Owns the installed haptics service and creates a recorder when none is set.
 */
#include "platform/services/HapticsService.hpp"

#include "platform/services/RecordingHapticsService.hpp"
#include "platform/storage/Files.hpp"

namespace {
std::unique_ptr<HapticsService>& Installed() {
    static std::unique_ptr<HapticsService> service;
    return service;
}
}  // namespace

void HapticsService::PlayPatternFile(const std::string& path) {
    if (auto text = Files::ReadAllText(path)) PlayPattern(*text);
}

HapticsService& HapticsService::Current() {
    if (!Installed()) Installed() = std::make_unique<RecordingHapticsService>();
    return *Installed();
}

// Destroys the service before it, ending references from Current(); after a null, the next
// Current() makes a new recorder.
void HapticsService::Use(std::unique_ptr<HapticsService> service) { Installed() = std::move(service); }
