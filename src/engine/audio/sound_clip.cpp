/*
 * Builds a clip from a score, or from a `<Sound>` element, and synthesises its 16-bit samples only
 * when they are first asked for.
 */
#include "engine/audio/sound_clip.h"

#include "engine/assets/bundle.h"

namespace engine {

ENGINE_ASSET(SoundClip, "Sound", [](const AssetEntry& entry) { return SoundClip::Read(entry.Xml()); });

SoundClip::SoundClip(std::string name, SoundScore score) : _name{std::move(name)}, _score{std::move(score)}
{
    CheckScore(_score);
}

Shared<SoundClip> SoundClip::Read(const XmlElement& sound)
{
    // The name and the voices are left out of the header, as neither is a field of SoundScore's
    // record.
    XmlElement header{.kind = sound.kind, .attributes = sound.attributes, .source = sound.source};
    std::erase_if(header.attributes, [](const XmlAttribute& attribute) { return attribute.name == "name"; });
    auto score = FromXml<SoundScore>(header);
    for (const XmlElement& voice : sound.children)
        score.voices.push_back(FromXml<SoundVoice>(voice));
    try {
        return Make<SoundClip>(sound.Value("name"), std::move(score));
    } catch (const DataError& error) {
        sound.source.Fail(error.what());
    }
}

const std::vector<int16_t>& SoundClip::Samples() const
{
    // Empty means not made yet: a score that passed CheckScore yields at least 110 samples.
    if (_samples.empty()) {
        for (const float sample : Synthesise(_score))
            _samples.push_back(ToInt<int16_t>(sample * std::numeric_limits<int16_t>::max()));
    }
    return _samples;
}

} // namespace engine
