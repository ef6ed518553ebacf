/*
 * Checks how setting the time of an AudioSource acts on playing, stopped, delayed and one-shot
 * sounds, as seen in the list of audible sounds. The fixture gives each test a source with a
 * one-beat clip, which the tests take to last one second.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/sound_output.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class PlayPosition : public testing::Test {
protected:
    PlayPosition()
    {
        source = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
        SoundScore score;
        score.beats = 1;
        score.voices.emplace_back();
        source->clip = Make<SoundClip>("Tone", score);
    }

    /// What the speakers are told of the source's own clip.
    std::optional<AudibleSound> Heard() const
    {
        // Matches by clip, so a one-shot of the same clip is found here too.
        for (const AudibleSound& sound : AudioSource::Audible()) {
            if (sound.clip == source->clip.Get())
                return sound;
        }
        return std::nullopt;
    }

    Ref<AudioSource> source;
};

TEST_F(PlayPosition, MovingAPlayingClipStartsItAgainFromThere)
{
    source->Play();
    RunFrames(6);
    const uint64_t before = Heard()->id;
    source->SetTime(0.8f);
    const std::optional<AudibleSound> moved = Heard();
    ASSERT_TRUE(moved);
    EXPECT_FLOAT_EQ(moved->time, 0.8f);
    EXPECT_NE(moved->id, before) << "the speakers follow a playing by its id, so a jump must be a new one";
    // 0.8 and 0.25 make 1.05 seconds, just past the end.
    RunSeconds(0.25);
    EXPECT_FALSE(source->IsPlaying()) << "the clip ran out from where it was moved to";
}

TEST_F(PlayPosition, AStoppedSourceStartsItsNextPlayThereOnce)
{
    source->SetTime(0.5f);
    EXPECT_FLOAT_EQ(source->GetTime(), 0.5f);
    source->Play();
    EXPECT_FLOAT_EQ(Heard()->time, 0.5f);
    source->Stop();
    // The kept time was spent on the first play, so this one starts at 0.
    source->Play();
    EXPECT_FLOAT_EQ(Heard()->time, 0);
}

TEST_F(PlayPosition, KeepsWithinTheClipAndEndsADelay)
{
    source->PlayDelayed(2);
    EXPECT_FALSE(Heard()) << "nothing is heard during a delay";
    // Setting a time ends the delay, and a time below zero becomes 0.
    source->SetTime(-1);
    EXPECT_FLOAT_EQ(Heard()->time, 0);
    // A time past the end is held just short of it, so the clip is still heard until the next
    // frame ends it.
    source->SetTime(5);
    EXPECT_LT(Heard()->time, 1);
    EXPECT_GT(Heard()->time, 0.99f);
    RunFrames(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(PlayPosition, OneShotsKeepTheirOwnTime)
{
    source->PlayOneShot(source->clip.Get());
    RunFrames(6);
    source->SetTime(0.9f);
    ASSERT_TRUE(Heard());
    EXPECT_NEAR(Heard()->time, 0.1f, 0.01f) << "only the source's own clip moves";
    EXPECT_FLOAT_EQ(source->GetTime(), 0.9f) << "kept for its next play";
}

} // namespace
} // namespace engine
