/*
 * Shots are passed to the controller as a starting point and a direction, and the tests count
 * which sources of its ring then play. The fixture builds the ear, the head and a default clip,
 * calls Prepare with the head and runs one frame before a shot is fired. Sounds go on playing
 * between shots, so counts within a test add up until Clear.
 */
#include "battle/sound/battle_ear_sound_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/synthesiser.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace {

class EarSounds : public testing::Test {
protected:
    EarSounds()
    {
        const Ref<SceneObject> root = SceneObject::Create("Ears");
        ear = SceneObject::Create("Ear");
        head = SceneObject::Create("Head");
        // Shoot fires at this same height of 2, so `aside` is the whole distance between the head
        // and the shot's line.
        head->SetPosition({0, 2, 0});
        controller = root->AddComponent<BattleEarSoundController>();
        controller->soundListenerTransform = ear;
        engine::SoundScore score;
        score.voices.emplace_back();
        controller->soundDefaultClip = Make<engine::SoundClip>("FlyBy", score);
        controller->Prepare(head);
        RunFrames(1);
    }

    /// A shot along z, `aside` units to the right of the head.
    void Shoot(float aside, Vec3 direction = {0, 0, 1}) { controller->PlayEarSound({{aside, 2, -30}, direction}); }

    int Playing() const
    {
        return static_cast<int>(
            std::ranges::count_if(controller->Ring(), [](const auto& s) { return s->IsPlaying(); }));
    }

    Ref<SceneObject> ear;
    Ref<SceneObject> head;
    Ref<BattleEarSoundController> controller;
};

TEST_F(EarSounds, AShotIsHeardWithinTheCatchRadiusOnItsEdgeButNotBeyond)
{
    EXPECT_EQ(controller->Ring().size(), 5u);
    EXPECT_NEAR(glm::distance(ear->Position(), head->Position()), 0, 1e-6) << "the ear follows the head";
    struct Case {
        float aside;
        int heard;
    };
    // `heard` is a running total: 1.01 misses and leaves 0, .99 makes it 1, and exactly 1 still
    // counts and makes it 2. Changing the order changes the expected numbers.
    for (const Case& each : {Case{1.01f, 0}, Case{.99f, 1}, Case{1, 2}}) {
        Shoot(each.aside);
        EXPECT_EQ(Playing(), each.heard) << each.aside;
    }
    // A shot fired away along a line through the head is still heard there: the line runs both ways.
    controller->PlayEarSound({{0, 2, 10}, {0, 0, 1}});
    EXPECT_EQ(Playing(), 3);
    // The third sound sits at index 3 because the ring's first sound goes to index 1.
    EXPECT_NEAR(glm::distance(controller->Ring()[3]->GetObject().Position(), head->Position()), 0, 1e-5)
        << "with no camera, at the nearest point itself";
}

TEST_F(EarSounds, FlyBysGoRoundTheRingStartingWithTheSecondSource)
{
    // Six shots for five sources: the index moves on before a sound plays, so it starts at 1,
    // passes 0 and comes back to 1, using that source again.
    std::vector<int> used;
    for (int i = 0; i < 6; ++i) {
        Shoot(0);
        used.push_back(controller->NowAudioIndex());
    }
    EXPECT_EQ(used, (std::vector<int>{1, 2, 3, 4, 0, 1}));
    controller->Clear();
    EXPECT_EQ(Playing(), 0);
}

} // namespace
