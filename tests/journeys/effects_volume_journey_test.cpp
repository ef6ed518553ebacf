#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_output.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "support/computer_battle.h"
#include "support/journey.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

using EffectsVolumeJourney = Journey;

namespace {

/// Every sound that is playing, frame by frame: which were heard at all, and which of the sounds that the effects'
/// slider governs (all but the music) were heard with any gain.
struct Ears {
    void Listen()
    {
        constexpr float kSilent = 1e-5f;
        for (const engine::AudibleSound& sound : engine::AudioSource::Audible()) {
            const std::string& name = sound.clip->Name();
            if (name.starts_with("Music_"))
                continue;
            played.insert(name);
            if (sound.gain > kSilent)
                loud.insert(name);
        }
    }

    std::set<std::string> played;
    std::set<std::string> loud;
};

/// The objects whose sources the effects' slider would not reach, playing or not: those with no group, or with a
/// group outside the effects' ("SFX") that is not the music's.
std::set<std::string> UngovernedSources()
{
    std::set<std::string> found;
    for (const engine::Ref<engine::AudioSource>& source : engine::World::FindComponents<engine::AudioSource>()) {
        bool governed = false;
        for (engine::Ref<engine::SceneObject> group = source->group
                                                          ? engine::Ref<engine::SceneObject>{source->group->GetObject()}
                                                          : engine::Ref<engine::SceneObject>{};
             group && !governed; group = group->Parent())
            governed = group->name == "SFX" || group->name == "BGM";
        if (!governed)
            found.insert(source->GetObject().name);
    }
    return found;
}

} // namespace

TEST_F(EffectsVolumeJourney, WithTheEffectsSliderDownNothingButTheMusicIsHeardInTheLobbyOrInABattle)
{
    Ears ears;
    player.EnterLobby().Tap("MoneyBarPopup/Menu").Wait(0.3f).Tap("Options").WaitFor("OptionPopup");
    player.Drag("OptionPopup/sfxVol", {-2000, 0});
    EXPECT_EQ(player.Reads("OptionPopup/sfxAmountLabel"), "0");
    player.afterFrame = [&](double) { ears.Listen(); };
    player.Tap("OptionPopup/Close").WaitForGone("OptionPopup");

    // The lobby: its buttons, a gunner's screen with a voice.
    player.Tap("LobbyMenuPopup/Character").WaitFor("CharacterPopup").Wait(1);
    player.Tap("CharacterPopup/Next").Wait(1).Tap("CharacterPopup/Choose").Wait(2);
    player.Tap("MoneyBarPopup/Back").WaitForGone("CharacterPopup").Wait(1);
    EXPECT_THAT(ears.played, testing::Contains("UI_Click"));
    EXPECT_THAT(ears.played, testing::Contains(testing::StartsWith("Voice_"))) << "the chosen gunner speaks";

    // A battle: the engines, shots, hits, an emote.
    StartBattleAgainstTheComputer(player);
    player.Tap("FirePanel/Cover").Wait(1).Hold("FirePanel/Fire").Wait(3).Release().Wait(0.5f);
    player.Tap("Emote").Wait(0.3f);
    const engine::Ref<engine::Button> face = player.Find("EmojiButton/List")->GetComponentInChildren<engine::Button>();
    ASSERT_TRUE(face);
    player.TapAt(face->ScreenBounds().Center());
    player.WaitUntil(
        [&] {
            return std::ranges::any_of(ears.played,
                                       [](const std::string& name) { return name.starts_with("Sound_Emote_"); });
        },
        "the emote's sound", 3);
    player.afterFrame = nullptr;
    EXPECT_THAT(UngovernedSources(), testing::IsEmpty()) << "sources that no volume setting reaches";
    for (const char* sound : {"Gun_Fire", "Engine_V8"})
        EXPECT_THAT(ears.played, testing::Contains(sound));
    EXPECT_THAT(ears.loud, testing::IsEmpty()) << "heard though the effects are down";
}
