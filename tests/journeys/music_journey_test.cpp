/*
 * Checks the music by what would be heard: Listen takes the sounds audible at that moment, names
 * their clips and renders half a second of them to measure the loudness. The test steps or waits
 * between such samples to follow a volume change and a fade.
 */
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_output.h"
#include "presentation/sound/bgm_manager.h"
#include "presentation/sound/sound_manager.h"
#include "support/journey.h"

#include <cmath>

using MusicJourney = Journey;

namespace {

/// What the music sounds like now: its loudness and the clips that make it.
struct Heard {
    float loudness = 0;
    std::set<std::string> clips;
};

Heard Listen()
{
    constexpr float kSeconds = 0.5f;
    const std::vector<engine::AudibleSound> sounds = engine::AudioSource::Audible();
    Heard heard;
    for (const engine::AudibleSound& sound : sounds)
        heard.clips.insert(sound.clip->Name());
    const auto recorder = engine::SoundOutput::OpenRecorder();
    recorder->Play(sounds);
    double sum = 0;
    const std::vector<float> samples = recorder->Record(kSeconds);
    for (float sample : samples)
        sum += double(sample) * sample;
    // The root of the mean square, as plain samples would cancel out: 0.3 and -0.4 give the root
    // of 0.125, about 0.35.
    heard.loudness = float(std::sqrt(sum / double(samples.size())));
    return heard;
}

} // namespace

TEST_F(MusicJourney, TheLobbyHasItsMusicWhichFollowsTheVolumeAndFadesIntoAnotherZones)
{
    player.EnterLobby().Wait(2);
    const Heard lobby = Listen();
    EXPECT_EQ(lobby.clips, std::set<std::string>{"Music_Lobby"});
    EXPECT_GT(lobby.loudness, 0.01f);

    const Ref<SoundManager> sound = SoundManager::Instance();
    sound->SetVolume(ZANTO::SOUND_CATEGORY::bgm_vol, 0.25f);
    player.Step();
    // A ratio, so the clip's own loudness does not matter: from 0.17 to 0.33 passes.
    const float quieter = Listen().loudness / lobby.loudness;
    EXPECT_NEAR(quieter, 0.25f, 0.08f) << "the mixer's level reaches what is heard";
    // Back to full, so the shop's music is measured unreduced.
    sound->SetVolume(ZANTO::SOUND_CATEGORY::bgm_vol, 1);

    sound->BGM->PlayBGM(GAME_ZONE_TYPE::Shop);
    // Three frames fall within the fade; the three seconds below outlast it.
    player.Step(3);
    EXPECT_EQ(Listen().clips, (std::set<std::string>{"Music_Lobby", "Music_Shop"})) << "the two fade into each other";
    player.Wait(3);
    const Heard shop = Listen();
    EXPECT_EQ(shop.clips, std::set<std::string>{"Music_Shop"});
    EXPECT_GT(shop.loudness, 0.01f);
}
