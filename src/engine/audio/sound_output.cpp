/*
 * Keeps one OpenAL voice for each audible sound, matched by id from one Play to the next.
 * OpenSpeakers and OpenRecorder differ in the device they open: a recorder's loopback device
 * renders only when Record asks. The device must outlive its context, and the context its voices.
 */
#include "engine/audio/sound_output.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

namespace engine {
namespace {

constexpr float kLowestPitch = 0.05f;

/// An OpenAL source playing its own copy of a clip.
class Voice {
public:
    explicit Voice(const AudibleSound& sound)
    {
        const std::vector<int16_t>& samples = sound.clip->Samples();
        alGenBuffers(1, &_buffer);
        alBufferData(_buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
                     kSampleRate);
        alGenSources(1, &_source);
        alSourcei(_source, AL_BUFFER, static_cast<ALint>(_buffer));
        alSourcef(_source, AL_SEC_OFFSET, sound.time);
        // Set before playing starts, so that no moment is heard at the default gain or pitch.
        Follow(sound);
        alSourcePlay(_source);
    }

    ~Voice()
    {
        // The source goes first, since OpenAL will not delete a buffer that a source still uses.
        alDeleteSources(1, &_source);
        alDeleteBuffers(1, &_buffer);
    }

    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    void Follow(const AudibleSound& sound) const
    {
        alSourcef(_source, AL_GAIN, std::max(sound.gain, 0.0f));
        alSourcef(_source, AL_PITCH, std::max(sound.pitch, kLowestPitch));
        alSourcei(_source, AL_LOOPING, sound.loop ? AL_TRUE : AL_FALSE);
        // Puts the sound on a half circle of radius 1 before the listener, so panning does not
        // alter its distance: a pan of 0.6 gives (0.6, 0, -0.8).
        alSource3f(_source, AL_POSITION, sound.pan, 0, -std::sqrt(Clamp01(1 - sound.pan * sound.pan)));
    }

private:
    ALuint _source = 0;
    ALuint _buffer = 0;
};

} // namespace

struct SoundOutput::Device {
    Device(ALCdevice* device, const ALCint* format)
        : device{device}, context{device ? alcCreateContext(device, format) : nullptr}
    {
        alcMakeContextCurrent(context);
    }

    ~Device()
    {
        // Deleting voices needs the context current, and members would be destroyed only after
        // this body.
        voices.clear();
        alcMakeContextCurrent(nullptr);
        if (context)
            alcDestroyContext(context);
        if (device)
            alcCloseDevice(device);
    }

    ALCdevice* device;
    ALCcontext* context;
    std::map<uint64_t, Voice> voices;
};

SoundOutput::SoundOutput(std::unique_ptr<Device> device) : _device{std::move(device)} {}

SoundOutput::~SoundOutput() = default;

std::unique_ptr<SoundOutput> SoundOutput::OpenSpeakers()
{
    auto device = std::make_unique<Device>(alcOpenDevice(nullptr), nullptr);
    return std::unique_ptr<SoundOutput>{device->context ? new SoundOutput{std::move(device)} : nullptr};
}

std::unique_ptr<SoundOutput> SoundOutput::OpenRecorder()
{
    const ALCint format[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, kSampleRate, 0};
    auto device = std::make_unique<Device>(alcLoopbackOpenDeviceSOFT(nullptr), format);
    if (!device->context)
        throw std::runtime_error{"OpenAL cannot record its output"};
    return std::unique_ptr<SoundOutput>{new SoundOutput{std::move(device)}};
}

void SoundOutput::Play(std::span<const AudibleSound> sounds)
{
    std::erase_if(_device->voices, [sounds](const auto& voice) {
        return std::ranges::count(sounds, voice.first, &AudibleSound::id) == 0;
    });
    // A Voice is built only for a new id; one already playing keeps its own position, and `time`
    // is not applied again.
    for (const AudibleSound& sound : sounds)
        _device->voices.try_emplace(sound.id, sound).first->second.Follow(sound);
}

std::vector<float> SoundOutput::Record(float seconds)
{
    const int frames = RoundToInt(seconds * kSampleRate);
    // Two floats a frame: half a second is 11025 frames and 22050 floats.
    std::vector<float> samples(2 * static_cast<size_t>(frames));
    alcRenderSamplesSOFT(_device->device, samples.data(), frames);
    return samples;
}

} // namespace engine
