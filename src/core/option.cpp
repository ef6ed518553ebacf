/*
 * Moves the player's settings between the fields of Option and the preferences, and keeps the mark
 * on the options entry in step with a preference of its own. Loading runs once, on creation; apart
 * from the aim, a missing key leaves the field at its default. Save writes those same keys, so a
 * renamed key has to change in both places.
 */
#include "core/option.h"

#include "core/radio_station.h"
#include "data/assets/zanto_player_prefs.h"
#include "ui/controls/buttons.h"

#include <cmath>

ENGINE_REGISTER(Option, UpdateFPS)
ENGINE_REGISTER(OptionChecker, UpdateOption, SetEnableChecker)

using Prefs = ZantoPlayerPrefs;

float Option::ToDecibel(float volume)
{
    // The logarithm of 0 is minus infinity, so silence gets a finite floor instead. A volume of 1
    // gives 0 dB and 0.1 gives -20.
    return volume == 0 ? kSilence : 20 * std::log10(volume);
}

void Option::Save() const
{
    Prefs::SetInt("AimType", static_cast<int32_t>(aimType));
    Prefs::SetFloat("SFXVolume", sfxVolume);
    Prefs::SetFloat("BGMVolume", bgmVolume);
    Prefs::SetFloat("Sensitivity", Sensitivity);
    Prefs::SetInt("HandleType", HandleType);
    Prefs::SetString("DEzezMatchGroup", matchGroup);
    Prefs::SetBool("ShowFPS", showFPS);
    Prefs::SetBool("EnableVibration", enableVibration);
    Prefs::SetBool("EnableEmoticon", enableEmoticon);
    Prefs::Save();
}

void Option::UpdateFPS(bool value)
{
    showFPS = value;
    if (objectFPS)
        objectFPS->SetActive(value);
}

void Option::OnCreate()
{
    _Load();
}

void Option::_Load()
{
    // No screen offers the tilt aim, so a stored one is not taken back.
    if (Prefs::HasKey("AimType"))
        aimType = AimType::DPad;
    bgmVolume = Prefs::GetFloat("BGMVolume", bgmVolume);
    sfxVolume = Prefs::GetFloat("SFXVolume", sfxVolume);
    Sensitivity = Prefs::GetFloat("Sensitivity", Sensitivity);
    HandleType = Prefs::GetInt("HandleType", HandleType);
    matchGroup = Prefs::GetString("DEzezMatchGroup", matchGroup);
    enableVibration = Prefs::GetBool("EnableVibration", enableVibration);
    enableEmoticon = Prefs::GetBool("EnableEmoticon", enableEmoticon);
    // Goes through UpdateFPS rather than setting the field, so that the counter object follows the
    // stored choice too.
    UpdateFPS(Prefs::GetBool("ShowFPS", showFPS));
}

void OptionChecker::UpdateOption()
{
    // A missing key counts as true, which is how a new player gets the mark.
    SetEnableChecker(Prefs::GetBool(kGuideKey, true));
}

void OptionChecker::SetEnableChecker(bool value)
{
    optionIndicatorIcon->SetActive(value);
    if (drawerChecker)
        drawerChecker->UpdateState(GetObject().name, value);
}

void OptionChecker::OnActivate()
{
    RadioStation::OnOptionUpdate.Add(this, &OptionChecker::UpdateOption);
    // Updates sent while this was inactive went unheard, so the state is read afresh after
    // subscribing.
    UpdateOption();
}

void OptionChecker::OnDeactivate()
{
    RadioStation::OnOptionUpdate.Remove(this, &OptionChecker::UpdateOption);
}
