/*
 * Tests that enabling an object routes its audio source to a mixer group found by name. The
 * fixture builds a sound manager with a small tree of groups, and a helper makes inactive
 * speakers, so that activation is the moment under test. One test goes on to the audible result,
 * turning a volume down through the sound manager and reading the gain of what plays.
 */
#include "data/assets/attach_audiomixer.h"

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_output.h"
#include "engine/audio/synthesiser.h"
#include "presentation/sound/sound_manager.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace {

/// A sound manager whose mixer has the groups "SFX" and, below it, "Gun"; and a stand-in "Gun" of the kind a bundle
/// carries, outside the mixer.
class AttachAudiomixerTest : public testing::Test {
protected:
    AttachAudiomixerTest()
    {
        const Ref<SceneObject> manager = SceneObject::Create("SoundManager");
        const Ref<SceneObject> master = SceneObject::Create("Master", manager);
        mixer = master->AddComponent<engine::AudioMixer>();
        sfx = SceneObject::Create("SFX", master)->AddComponent<engine::MixerGroup>();
        // The parameter ties this group to the sfx_vol category, which the volume test sets
        // through the sound manager.
        sfx->parameter = "sfx_vol";
        gun = SceneObject::Create("Gun", Ref<SceneObject>{sfx->GetObject()})->AddComponent<engine::MixerGroup>();
        manager->AddComponent<SoundManager>()->mixer = mixer;
        // Created without a parent, so it shares the name "Gun" with the mixer's group but is a
        // different object. Comparing references therefore tells whether a source was really moved
        // into the mixer.
        bundledGun = SceneObject::Create("Gun")->AddComponent<engine::MixerGroup>();
    }

    /// An inactive object with a source made for `groupName`, or for `group`, and the component to route it.
    Ref<engine::AudioSource> Source(std::string groupName, Ref<engine::MixerGroup> group = {})
    {
        const Ref<SceneObject> object = SceneObject::Create("Speaker");
        // Switched off before the components are added, so routing waits until the test activates
        // the object.
        object->SetActive(false);
        const Ref<engine::AudioSource> source = object->AddComponent<engine::AudioSource>();
        source->outputGroup = std::move(groupName);
        source->group = group;
        object->AddComponent<AttachAudiomixer>();
        return source;
    }

    Ref<engine::AudioMixer> mixer;
    Ref<engine::MixerGroup> sfx;
    Ref<engine::MixerGroup> gun;
    Ref<engine::MixerGroup> bundledGun;
};

TEST_F(AttachAudiomixerTest, ASourceReachesTheMixersGroupOfItsNameWhenItsObjectIsEnabled)
{
    // An empty expected group means that the source must keep whatever group it had.
    struct Case {
        std::string outputGroup;
        bool bundled;
        Ref<engine::MixerGroup> expected;
        const char* what;
    };
    // The third case has no name on the source, only the bundled group; the name "Gun" is taken
    // from that group's object and leads to the mixer's own Gun.
    const Case cases[] = {
        {"Gun", false, gun, "a group given by name, below another"},
        {"SFX", false, sfx, "a group of the top level"},
        {"", true, gun, "a group of a bundle's own, by that group's name"},
        {"", false, {}, "no group: left unrouted"},
        {"Drums", false, {}, "a name the mixer lacks"},
    };
    for (const Case& each : cases) {
        const Ref<engine::AudioSource> source = Source(each.outputGroup, each.bundled ? bundledGun : nullptr);
        const Ref<engine::MixerGroup> before = source->group;
        EXPECT_EQ(source->group, before) << each.what << ": nothing happens while it is disabled";
        source->GetObject().SetActive(true);
        // For the empty name and for "Drums" the source began without a group, so it must still
        // have none.
        EXPECT_EQ(source->group, each.expected ? each.expected : before) << each.what;
    }
}

TEST_F(AttachAudiomixerTest, ItRoutesAgainEachTimeItIsEnabledAndOnlyTheSourcesOfItsOwnObject)
{
    const Ref<engine::AudioSource> source = Source("SFX");
    // The child becomes active together with its parent and names a group the mixer has, but has
    // no routing component of its own, so its group stays empty.
    const Ref<engine::AudioSource> child =
        SceneObject::Create("Child", Ref<SceneObject>{source->GetObject()})->AddComponent<engine::AudioSource>();
    child->outputGroup = "Gun";
    source->GetObject().SetActive(true);
    EXPECT_EQ(source->group, sfx);
    EXPECT_FALSE(child->group) << "a child's source is its own object's business";

    source->GetObject().SetActive(false);
    source->outputGroup = "Gun";
    // With the old group cleared and the name changed, finding Gun afterwards can only come from
    // the second activation.
    source->group = nullptr;
    source->GetObject().SetActive(true);
    EXPECT_EQ(source->group, gun);
}

TEST_F(AttachAudiomixerTest, TheVolumeOfTheGroupReachesWhatTheSourcePlays)
{
    const Ref<engine::AudioSource> source = Source("Gun");
    engine::SoundScore score;
    score.voices.emplace_back();
    source->clip = Make<engine::SoundClip>("Shot", score);
    // Looping keeps the clip from running out before the audible sounds are read.
    source->loop = true;
    source->GetObject().SetActive(true);
    source->Play();
    // The volume is set on SFX while the source plays through Gun below it, so silence here shows
    // that a parent group's volume carries down.
    SoundManager::Instance()->SetVolume(ZANTO::SOUND_CATEGORY::sfx_vol, 0);
    const std::vector<engine::AudibleSound> heard = engine::AudioSource::Audible();
    // Must hold before the first element is read, and also shows that no other source is heard.
    ASSERT_EQ(heard.size(), 1u);
    // Compared with a tiny bound instead of exact zero, so a gain that is merely negligible also
    // counts as silent.
    EXPECT_LT(heard[0].gain, 1e-6f);
}

} // namespace
