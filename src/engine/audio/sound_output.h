#pragma once

#include "engine/audio/sound_clip.h"

#include <memory>
#include <span>

namespace engine {

/// One clip as it should be sounding now.
struct AudibleSound {
    /// The same for as long as this playing of the clip lasts.
    uint64_t id = 0;
    Shared<SoundClip> clip;
    /// Seconds into the clip.
    float time = 0;
    float gain = 1;
    float pitch = 1;
    /// From -1 (left) to 1 (right).
    float pan = 0;
    bool loop = false;
};

/// Makes sounds heard through OpenAL. The audio sources keep their own clocks, so the game never waits on this.
class SoundOutput {
public:
    /// The machine's speakers; null when it has none, which is no error.
    static std::unique_ptr<SoundOutput> OpenSpeakers();
    /// An output that sounds only into Record.
    static std::unique_ptr<SoundOutput> OpenRecorder();
    ~SoundOutput();

    /// Starts, adjusts and stops voices so that exactly these are heard.
    void Play(std::span<const AudibleSound> sounds);
    /// A recorder's next samples: left and right in turn, at kSampleRate.
    std::vector<float> Record(float seconds);

private:
    struct Device;
    explicit SoundOutput(std::unique_ptr<Device> device);

    std::unique_ptr<Device> _device;
};

} // namespace engine
