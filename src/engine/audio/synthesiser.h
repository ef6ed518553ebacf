#pragma once

#include "engine/base/reflection.h"

#include <string>
#include <vector>

namespace engine {

inline constexpr int kSampleRate = 22050;

ENGINE_ENUM(Waveform, Sine, Triangle, Square, Saw, Noise);

/// One instrument and what it plays. Times are in seconds.
struct SoundVoice {
    /// One word a step: a note ("C#3"), a chord ("A2+E3"), "-" to hold or "." to rest. "|" is just for the reader.
    std::string notes = "A4";
    /// The length of a step, in beats.
    float step = 1;
    Waveform wave = Waveform::Sine;
    float gain = 0.5f;
    float attack = 0.004f;
    /// How long a note takes to fall to about a third; 0 sustains it.
    float decay = 0;
    float release = 0.03f;
    /// Semitones by which a note starts off pitch, and how quickly it settles.
    float bend = 0;
    float bendTime = 0.05f;
    /// Semitones between two copies of the wave, which thickens it.
    float detune = 0;
    /// In hertz; 0 filters nothing.
    float lowPass = 0;
    float highPass = 0;
    /// The gain of a repeat three quarters of a beat later.
    float echo = 0;

    ENGINE_RECORD(SoundVoice, notes, step, wave, gain, attack, decay, release, bend, bendTime, detune, lowPass,
                  highPass, echo)
};

/// A sound written as text. A looping one repeats its shorter voices to fill its length and joins without a seam.
struct SoundScore {
    float tempo = 60;
    float beats = 1;
    bool loop = false;
    std::vector<SoundVoice> voices;

    float Seconds() const { return beats * 60 / tempo; }

    ENGINE_RECORD(SoundScore, tempo, beats, loop)
};

/// Throws DataError when a note cannot be read or the length makes no sense.
void CheckScore(const SoundScore& score);
/// Mono samples from -1 to 1 at kSampleRate; the same every time.
std::vector<float> Synthesise(const SoundScore& score);

} // namespace engine
