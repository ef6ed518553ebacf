/*
 * Plays queued shots through fireNetInfo and checks which come out, and when. Add() gives a shot
 * its delay, Frame() lets time pass and then updates the queue, and the callback notes each shot's
 * x before onPlay can touch the queue. Shots leave from the front only, so one that is due waits
 * while an earlier one is not.
 */
#include "battle/guns/hits/shot_records.h"

#include "support/frames.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

/// Another player's shots waiting to be played; each is told apart by its point's x.
class RelayedShots : public testing::Test {
protected:
    RelayedShots()
    {
        // The fixture outlives the queue.
        queue.callback = engine::Unowned{[this](float x, float, int32_t, Ref<HitBox>, float) {
            played.push_back(x);
            if (onPlay)
                onPlay(x);
        }};
    }

    void Add(float x, float secondsFromNow) { queue.Add(secondsFromNow, x, 0, 1, nullptr, 1); }
    void Frame()
    {
        RunFrames();
        queue.Update();
    }

    fireNetInfo queue;
    std::vector<float> played;
    std::function<void(float)> onPlay;
};

TEST_F(RelayedShots, EachIsPlayedOnceInTheOrderItCameAndNoneBeforeTheOneAheadOfIt)
{
    Add(1, 1.5f * kFrameSeconds);
    Add(2, 0);
    Frame();
    // After one frame the second shot is due, but the first, due at one and a half, holds it back;
    // after two frames both go.
    EXPECT_TRUE(played.empty());
    Frame();
    EXPECT_EQ(played, (std::vector<float>{1, 2}));
    EXPECT_TRUE(queue.IsEmpty());
}

TEST_F(RelayedShots, AGunnerWhoNeverStopsFiringLosesNoShotAndKeepsItsOrder)
{
    // Three pellets a frame, each due up to five frames later, so that the queue never runs dry.
    std::vector<float> sent;
    for (int frame = 0; frame < 200; ++frame) {
        for (int pellet = 0; pellet < 3; ++pellet) {
            sent.push_back(float(sent.size()));
            // Three neighbouring remainders of 6 include one of 2 or more, so after each frame
            // some shot is still not due.
            Add(sent.back(), float((frame + pellet) % 6) * kFrameSeconds);
        }
        Frame();
        EXPECT_FALSE(queue.IsEmpty());
    }
    for (int frame = 0; frame < 10; ++frame)
        Frame();
    EXPECT_EQ(played, sent);
    EXPECT_TRUE(queue.IsEmpty());
}

TEST_F(RelayedShots, AShotThatClearsOrFillsTheQueueAsItPlaysIsTakenAsItCame)
{
    onPlay = [this](float x) {
        if (x == 1)
            queue.Clear();
        if (x == 3)
            Add(5, 0);
    };
    Add(1, 0);
    Add(2, 0);
    Frame();
    EXPECT_EQ(played, (std::vector<float>{1}));
    EXPECT_TRUE(queue.IsEmpty());

    Add(3, 0);
    Add(4, 0);
    Frame();
    // Shot 5 is added while 3 plays, lines up behind 4 and still plays in the same update.
    EXPECT_EQ(played, (std::vector<float>{1, 3, 4, 5}));
}

TEST_F(RelayedShots, KeepingTheFirstKeepsTheFirstNotYetPlayed)
{
    Add(1, 0);
    Add(2, 2.5f * kFrameSeconds);
    Add(3, 0);
    Add(4, 0);
    Frame();
    // Shot 1 has been played by now, so the first is 2, which still has time to wait.
    queue.ClearAllButFirst();
    for (int frame = 0; frame < 5; ++frame)
        Frame();
    EXPECT_EQ(played, (std::vector<float>{1, 2}));
    EXPECT_TRUE(queue.IsEmpty());
}

} // namespace
