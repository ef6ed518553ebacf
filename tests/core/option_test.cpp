/*
 * Checks the player's options: their defaults, the conversion of volumes to decibels, and what
 * comes back after a restart. Option is a singleton that reads ZantoPlayerPrefs, so a restart is
 * played by saving the prefs and resetting the world.
 */
#include "core/option.h"
#include "data/assets/zanto_player_prefs.h"
#include "engine/scene/world.h"

#include <gmock/gmock.h>

using Prefs = ZantoPlayerPrefs;

namespace {

/// What the next start of the game reads.
Ref<Option> Restart()
{
    Prefs::Save();
    // The reset drops the present Option, so that Instance has to build a new one from the prefs.
    engine::World::Reset();
    return Option::Instance();
}

} // namespace

TEST(Option, AFirstStartHasTheDefaults)
{
    const Ref<Option> options = Option::Instance();
    EXPECT_EQ(options->aimType, Option::AimType::DPad);
    EXPECT_EQ(options->Sensitivity, 70);
    EXPECT_EQ(options->bgmVolume, 1);
    EXPECT_EQ(options->sfxVolume, 1);
    EXPECT_EQ(options->HandleType, 0);
    EXPECT_EQ(options->matchGroup, "GROUP_1");
    EXPECT_TRUE(options->enableVibration);
    EXPECT_TRUE(options->enableEmoticon);
    EXPECT_FALSE(options->showFPS);
    EXPECT_EQ(options->bgmVolumeDecibel(), 0);
}

TEST(Option, VolumesInDecibels)
{
    // Zero has no logarithm and gets a fixed value. Other volumes follow 20 * log10(volume): 0.5
    // gives about -6.02 and 0.1 gives -20.
    EXPECT_EQ(Option::ToDecibel(0), Option::kSilence);
    EXPECT_NEAR(Option::ToDecibel(0.5f), -6.0206f, 1e-4f);
    EXPECT_NEAR(Option::ToDecibel(0.1f), -20, 1e-4f);
}

TEST(Option, SavedValuesComeBackButTheAimIsAlwaysThePad)
{
    Ref<Option> options = Option::Instance();
    options->aimType = Option::AimType::Tilt;
    options->Sensitivity = 35;
    options->bgmVolume = 0.25f;
    options->sfxVolume = 0;
    options->HandleType = 1;
    options->enableVibration = false;
    options->enableEmoticon = false;
    options->UpdateFPS(true);
    options->Save();

    options = Restart();
    EXPECT_EQ(options->aimType, Option::AimType::DPad);
    EXPECT_EQ(options->Sensitivity, 35);
    EXPECT_EQ(options->bgmVolume, 0.25f);
    EXPECT_EQ(options->sfxVolume, 0);
    // The fallback of 1 differs from the saved 0, so an entry that could not be read as a float
    // would be noticed.
    EXPECT_EQ(Prefs::GetFloat("SFXVolume", 1), 0) << "stored as a float";
    EXPECT_EQ(options->HandleType, 1);
    EXPECT_FALSE(options->enableVibration);
    EXPECT_FALSE(options->enableEmoticon);
    EXPECT_TRUE(options->showFPS);
}
