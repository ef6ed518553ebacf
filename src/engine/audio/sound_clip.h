#pragma once

#include "engine/audio/synthesiser.h"

namespace engine {

struct XmlElement;

/// A sound ready to play. Its length is known at once; its samples are made when it is first heard.
class SoundClip {
public:
    /// Throws DataError for a score that cannot be played.
    SoundClip(std::string name, SoundScore score);

    /// From a `<Sound>` element with a `<Voice>` for each instrument.
    static Shared<SoundClip> Read(const XmlElement& sound);

    const std::string& Name() const { return _name; }
    float Length() const { return _score.Seconds(); }
    const std::vector<int16_t>& Samples() const;

private:
    std::string _name;
    SoundScore _score;
    mutable std::vector<int16_t> _samples;
};

} // namespace engine
