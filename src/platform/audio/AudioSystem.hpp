#pragma once
#include <memory>

#include "platform/audio/AudioOutput.hpp"
#include "platform/time/EngineSystem.hpp"

// Drives every enabled audio source of the active scene with the real frame step and keeps the
// device (a null one until the app installs a real one) in step with them.
class AudioSystem : public EngineSystem {
public:
    AudioSystem();
    explicit AudioSystem(std::unique_ptr<AudioOutput> output);

    void SetOutput(std::unique_ptr<AudioOutput> output);
    AudioOutput& output() { return *output_; }

    float masterVolume = 1;  // multiplies every source's volume

    void AfterUpdate() override;

private:
    std::unique_ptr<AudioOutput> output_;
};
