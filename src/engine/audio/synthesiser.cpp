/*
 * Turns a score into samples. Each voice's text is read into notes placed on steps, each note is
 * rendered once by PlayNote through oscillators, filters and an envelope, and the result is mixed
 * in wherever the phrase repeats and echoes. Synthesise checks the score first, as the later steps
 * divide by its tempo and wrap by its length, and squashes the finished mix.
 */
#include "engine/audio/synthesiser.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>
#include <stdexcept>

namespace engine {
namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;
constexpr float kSampleTime = 1.0f / kSampleRate;
constexpr float kLongestSound = 120;
constexpr float kShortestStep = 0.005f;
constexpr float kEchoBeats = 0.75f;
constexpr int kEchoes = 3;
constexpr float kInaudible = 0.002f;

struct Note {
    float frequency;
    int firstStep;
    int steps;
};

struct Phrase {
    std::vector<Note> notes;
    int steps = 0;
};

float Interval(float semitones)
{
    return std::exp2(semitones / 12);
}

float Frequency(const std::string& name)
{
    // A letter's index is its semitones above C, the spaces being the sharps between. "C#3" gives
    // 3 * 12 + 0 + 1 - 57 = -20 semitones from A4, about 138.6 Hz.
    constexpr std::string_view kScale = "C D EF G A B";
    constexpr int kConcertA = 4 * 12 + 9;
    const std::size_t letter = name.empty() ? kScale.npos : kScale.find(name.front());
    const std::string accidental = name.size() > 2 ? name.substr(1, name.size() - 2) : "";
    if (letter == kScale.npos || name.back() < '0' || name.back() > '9' ||
        (!accidental.empty() && accidental != "#" && accidental != "b"))
        throw DataError("'" + name + "' is not a note");

    const int shift = accidental.empty() ? 0 : accidental == "#" ? 1 : -1;
    return 440 * Interval(static_cast<float>((name.back() - '0') * 12 + static_cast<int>(letter) + shift - kConcertA));
}

// "A4 - . C4+E4" gives A4 at step 0 for two steps, C4 and E4 at step 3 for one, and four steps in
// all.
Phrase ReadPhrase(const std::string& text)
{
    Phrase phrase;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        if (word == "|")
            continue;
        if (word == "-") {
            // Only notes that end at this step are held, so a whole chord grows together and a
            // hold after a rest lengthens nothing.
            for (Note& note : phrase.notes)
                note.steps += note.firstStep + note.steps == phrase.steps ? 1 : 0;
        } else if (word != ".") {
            std::istringstream chord(word);
            for (std::string name; std::getline(chord, name, '+');)
                phrase.notes.push_back({Frequency(name), phrase.steps, 1});
        }
        ++phrase.steps;
    }
    return phrase;
}

class Oscillator {
public:
    explicit Oscillator(Waveform wave) : _wave(wave) {}

    float Next(float frequency)
    {
        _phase += frequency * kSampleTime;
        // Kept from 0 up to 1, so that a long note loses no precision.
        _phase -= std::floor(_phase);
        switch (_wave) {
        case Waveform::Sine: return std::sin(_phase * kTurn);
        case Waveform::Triangle: return 4 * std::abs(_phase - 0.5f) - 1;
        case Waveform::Square: return _phase < 0.5f ? 1 : -1;
        case Waveform::Saw: return 2 * _phase - 1;
        case Waveform::Noise: return 2 * static_cast<float>(_noise()) / static_cast<float>(std::minstd_rand::max()) - 1;
        }
        return 0;
    }

private:
    Waveform _wave;
    float _phase = 0;
    std::minstd_rand _noise; // its own, so that sound never disturbs the game's random numbers
};

/// Two gentle stages in a row.
class LowPass {
public:
    // A cutoff of 0 makes the rate 0, and the output then stays at 0.
    explicit LowPass(float cutoff) : _rate(1 - std::exp(-kTurn * cutoff * kSampleTime)) {}

    float operator()(float sample)
    {
        _first += (sample - _first) * _rate;
        _second += (_first - _second) * _rate;
        return _second;
    }

private:
    float _rate;
    float _first = 0;
    float _second = 0;
};

std::vector<float> PlayNote(const SoundVoice& voice, float frequency, float held)
{
    Oscillator first(voice.wave);
    Oscillator second(voice.wave);
    LowPass keepLows(voice.lowPass);
    LowPass findLows(voice.highPass);
    const float detuning = Interval(voice.detune);
    // At least one sample long, as the envelope divides by it.
    const float release = std::clamp(voice.release, kSampleTime, kLongestSound);
    const float decayPerSample = voice.decay > 0 ? std::exp(-kSampleTime / voice.decay) : 1;

    std::vector<float> samples;
    float level = 1;
    // A decaying note ends early: with a decay of 0.1 its level passes kInaudible after about 0.62
    // seconds.
    for (int i = 0; i < static_cast<int>((held + release) * kSampleRate) && level > kInaudible; ++i) {
        const float time = static_cast<float>(i) * kSampleTime;
        const float pitch =
            voice.bend == 0 ? frequency : frequency * Interval(voice.bend * std::exp(-time / voice.bendTime));
        float sample = first.Next(pitch);
        if (voice.detune != 0)
            sample = (sample + second.Next(pitch * detuning)) / 2;
        if (voice.lowPass > 0)
            sample = keepLows(sample);
        // Taking away the lows leaves the highs; a `highPass` of 0 takes nothing.
        sample -= findLows(sample);

        // The lowest of rise, full level and fall wins; the fall is 1 at `held` and reaches 0 a
        // release later.
        const float envelope =
            std::min({time / std::max(voice.attack, kSampleTime), 1.0f, (held + release - time) / release});
        samples.push_back(sample * envelope * level * voice.gain);
        level *= decayPerSample;
    }
    return samples;
}

/// What runs past the end of a loop is heard at its start.
void MixIn(std::vector<float>& mix, const std::vector<float>& samples, float startTime, float gain, bool loop)
{
    auto at = static_cast<std::size_t>(startTime * kSampleRate);
    for (const float sample : samples) {
        if (at >= mix.size() && !loop)
            return;
        // Wraps only for a loop, as other sounds have returned before the end is passed.
        mix[at++ % mix.size()] += sample * gain;
    }
}

void PlayVoice(std::vector<float>& mix, const SoundScore& score, const SoundVoice& voice)
{
    const Phrase phrase = ReadPhrase(voice.notes);
    const float beat = 60 / score.tempo;
    const float step = voice.step * beat;
    // A loop of 8 beats with a step of 0.5 has 16 steps, so a phrase of 4 is played four times.
    const int stepsInAll = score.loop ? static_cast<int>(std::lround(score.beats / voice.step)) : phrase.steps;
    const int echoes = voice.echo > 0 ? kEchoes : 0;

    for (const Note& note : phrase.notes) {
        const float held = std::min(static_cast<float>(note.steps) * step, score.Seconds());
        const std::vector<float> samples = PlayNote(voice, note.frequency, held);
        for (int at = note.firstStep; at < stepsInAll; at += phrase.steps) {
            for (int echo = 0; echo <= echoes; ++echo) {
                const float start = static_cast<float>(at) * step + static_cast<float>(echo) * kEchoBeats * beat;
                // Echo 0 is the note itself, at a gain of 1 because the power is 0; an `echo` of
                // 0.5 then gives 0.5, 0.25 and 0.125.
                MixIn(mix, samples, start, std::pow(voice.echo, static_cast<float>(echo)), score.loop);
            }
        }
    }
}

} // namespace

void CheckScore(const SoundScore& score)
{
    // Written as a negation so that NaN, which fails these comparisons, is refused too.
    if (!(score.tempo > 0 && score.Seconds() >= kShortestStep && score.Seconds() <= kLongestSound))
        throw DataError("a sound lasts from 5 milliseconds to two minutes");
    for (const SoundVoice& voice : score.voices) {
        const float step = voice.step * 60 / score.tempo;
        if (!(step >= kShortestStep && step <= kLongestSound && voice.bendTime > 0))
            throw DataError("a voice's step or bend time is out of range");
        // Read only for the error it may throw.
        ReadPhrase(voice.notes);
    }
}

std::vector<float> Synthesise(const SoundScore& score)
{
    CheckScore(score);
    std::vector<float> mix(static_cast<std::size_t>(score.Seconds() * kSampleRate));
    for (const SoundVoice& voice : score.voices)
        PlayVoice(mix, score, voice);
    // Overlapping notes can add up past 1; tanh bends 2 to about 0.96.
    for (float& sample : mix)
        sample = std::tanh(sample);
    return mix;
}

} // namespace engine
