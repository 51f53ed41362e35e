/*
 * Plays the engine's voices as OpenAL sources. Open picks the real device or the null output;
 * StartVoice then uploads the clip's samples through BufferFor, sets the source up through Apply
 * and starts it. A voice can be held by a pause or by a pitch near 0, and it sounds only when
 * neither holds it. Tick deletes finished sources first and then the buffers that no voice uses.
 * The AL calls rely on the context Open made current, which outlives the sources and buffers.
 */
#include "platform/audio/openal/OpenALAudioOutput.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/NullAudioOutput.hpp"
#include "platform/services/Debug.hpp"

struct OpenALAudioOutput::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // The order matters: a context must not be current when it is destroyed, and a device closes
    // only after its contexts are gone. Either pointer may be null after a partly failed Open.
    ~Device() {
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
};

namespace {
// OpenAL and the ALSA library below it write a dozen lines of their own to stderr when a machine
// has no sound card; the game says it in one line instead. Only while the device opens.
class SilencedStderr {
public:
    SilencedStderr() {
        // Flushes first, so that text buffered before the silence still reaches the real stderr.
        // The redirect affects the whole process, not just this thread.
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Redirects only if the old descriptor was saved, since otherwise nothing could bring it
        // back.
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~SilencedStderr() {
        // Sends what was buffered during the silence to /dev/null before stderr returns.
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    SilencedStderr(const SilencedStderr&) = delete;
    SilencedStderr& operator=(const SilencedStderr&) = delete;

private:
    int saved_ = -1;
};
}  // namespace

std::unique_ptr<AudioOutput> OpenALAudioOutput::Open() {
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);  // a value the user set wins
    auto device = std::make_unique<Device>();
    {
        SilencedStderr quiet;
        device->device = alcOpenDevice(nullptr);
        if (device->device) device->context = alcCreateContext(device->device, nullptr);
    }
    if (!device->context || !alcMakeContextCurrent(device->context)) {
        Debug::Log("No sound device: the game plays silently");
        return std::make_unique<NullAudioOutput>();
    }
    // The constructor is private, so make_unique cannot call it.
    return std::unique_ptr<AudioOutput>(new OpenALAudioOutput(std::move(device)));
}

OpenALAudioOutput::OpenALAudioOutput(std::unique_ptr<Device> device) : device_(std::move(device)) {
    alDistanceModel(AL_NONE);
}

OpenALAudioOutput::~OpenALAudioOutput() {
    // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source. The context is still current here; device_ is destroyed after this body.
    for (auto& [id, voice] : voices_)
        if (voice.source) alDeleteSources(1, &voice.source);
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
}

unsigned OpenALAudioOutput::BufferFor(const AudioClip& clip) {
    if (clip.samples.empty()) return 0;
    Buffer& buffer = buffers_[&clip];
    // The address alone does not identify a clip, so the sample pointer and count must match too;
    // otherwise the data is sent again under the same buffer id.
    if (buffer.id && buffer.samples == clip.samples.data() && buffer.count == clip.samples.size()) return buffer.id;
    if (!buffer.id) alGenBuffers(1, &buffer.id);
    std::vector<std::int16_t> pcm(clip.samples.size());
    std::transform(clip.samples.begin(), clip.samples.end(), pcm.begin(), [](float s) {
        // Clamping before scaling keeps the result within 16 bits: 1.5 becomes 32767 and -1
        // becomes -32767.
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    const ALenum format = clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer.id, format, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                 clip.frequency);
    buffer.samples = clip.samples.data();
    buffer.count = clip.samples.size();
    return buffer.id;
}

void OpenALAudioOutput::Apply(VoiceState& voice, const VoiceSettings& settings) {
    if (!voice.source) return;
    alSourcef(voice.source, AL_GAIN, std::max(0.0f, settings.volume));
    // OpenAL takes no pitch of 0 (or below): the voice pauses instead, as the source's clock holds.
    const float pitch = std::fabs(settings.pitch);
    voice.heldByPitch = pitch < 1e-3f;
    // A negative pitch plays forwards at its absolute rate. The 1.0 is only a valid value for a
    // held voice.
    alSourcef(voice.source, AL_PITCH, voice.heldByPitch ? 1.0f : pitch);
    alSourcei(voice.source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    const bool shouldPlay = !voice.paused && !voice.heldByPitch;
    // Resumes only from AL_PAUSED, so a settings update never restarts a finished source or starts
    // a new one ahead of StartVoice.
    if (shouldPlay && state == AL_PAUSED) alSourcePlay(voice.source);
    else if (!shouldPlay && state == AL_PLAYING) alSourcePause(voice.source);
}

AudioOutput::Voice OpenALAudioOutput::StartVoice(const AudioClip& clip, const VoiceSettings& settings,
                                                 float startTime) {
    const Voice id = next_++;
    VoiceState& voice = voices_[id];
    const unsigned buffer = BufferFor(clip);
    // Without samples the voice keeps source 0 and stays in the map, counting as playing until
    // StopVoice.
    if (!buffer) return id;
    alGenSources(1, &voice.source);
    // Relative to the listener at distance 0, so moving the listener does not change the sound.
    alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(voice.source, AL_POSITION, 0, 0, 0);
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
    Apply(voice, settings);
    if (startTime > 0) alSourcef(voice.source, AL_SEC_OFFSET, std::min(startTime, clip.length));
    if (!voice.heldByPitch) alSourcePlay(voice.source);
    else {
        // Pausing a source that has never played does nothing. Playing it first brings it to
        // AL_PAUSED, the state from which Apply can resume it.
        alSourcePlay(voice.source);
        alSourcePause(voice.source);
    }
    return id;
}

void OpenALAudioOutput::UpdateVoice(Voice id, const VoiceSettings& settings) {
    auto it = voices_.find(id);
    if (it != voices_.end()) Apply(it->second, settings);
}

void OpenALAudioOutput::PauseVoice(Voice id, bool paused) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    VoiceState& voice = it->second;
    voice.paused = paused;
    if (!voice.source) return;
    // A voice held by pitch stays paused here; Apply resumes it once the pitch rises.
    if (paused) alSourcePause(voice.source);
    else if (!voice.heldByPitch) alSourcePlay(voice.source);
}

void OpenALAudioOutput::StopVoice(Voice id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    if (it->second.source) {
        alSourceStop(it->second.source);
        alDeleteSources(1, &it->second.source);
    }
    voices_.erase(it);
}

// Paused and silent voices count too, and a finished one does until the next Tick.
bool OpenALAudioOutput::IsVoicePlaying(Voice id) const { return voices_.count(id) != 0; }

void OpenALAudioOutput::SetListener(Vector3 position, Quaternion rotation) {
    const Vector3 f = rotation * Vector3::forward(), u = rotation * Vector3::up();
    // OpenAL is right-handed: the engine's +Z forward is its −Z.
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    // OpenAL wants the forward vector, then up. An unrotated listener gives (0, 0, -1) and (0, 1,
    // 0).
    const ALfloat orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

void OpenALAudioOutput::Tick(float) {
    // Sources own the timing; finished OpenAL sources are only tidied away here.
    for (auto it = voices_.begin(); it != voices_.end();) {
        VoiceState& voice = it->second;
        // The default keeps silent voices, which have no source to ask, from being tidied away.
        ALint state = AL_PLAYING;
        if (voice.source) alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        if (voice.source && state == AL_STOPPED) {
            alDeleteSources(1, &voice.source);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    // Clips whose voices are all gone may be freed by the game; their buffers can go too.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        bool used = false;
        for (const auto& [id, voice] : voices_) {
            ALint bound = 0;
            if (voice.source) alGetSourcei(voice.source, AL_BUFFER, &bound);
            // A silent voice leaves bound at 0, which matches no buffer. A clip played again after
            // its buffer is dropped is uploaded afresh.
            if (static_cast<unsigned>(bound) == it->second.id) used = true;
        }
        if (!used) {
            alDeleteBuffers(1, &it->second.id);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}
