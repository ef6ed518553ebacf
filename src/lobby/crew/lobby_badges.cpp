/*
 * Drives the lobby's character and car badges from saved "new reward" flags and the local user's
 * upgrade state. Both components subscribe to a radio event on activation, check once at once, and
 * unsubscribe on deactivation, so a later save refreshes the badge while it is active.
 */
#include "lobby/crew/lobby_badges.h"

#include "core/radio_station.h"
#include "net/web/local_user_data.h"
#include "ui/rewards/new_item_marks.h"

ENGINE_REGISTER(CharacterIndicator, CheckCharacter)
ENGINE_REGISTER(CarIndicator, CheckCar)

using DefsReward::RewardType;

void CharacterIndicator::OnActivate()
{
    RadioStation::OnNewCharacterSaved.Add(this, &CharacterIndicator::CheckCharacter);
    CheckCharacter();
}

void CharacterIndicator::OnDeactivate()
{
    RadioStation::OnNewCharacterSaved.Remove(this, &CharacterIndicator::CheckCharacter);
}

void CharacterIndicator::CheckCharacter()
{
    // Either flag is enough. The red dot below also needs `isNew` to be false, so the two marks
    // never show together.
    const bool isNew = SLUD::IsSavedNewRewardData(RewardType::CHARACTER, 0) || SLUD::IsSavedNewCostume();
    newIndicator->SetActive(isNew);
    redDotIndicator->SetActive(!isNew && LocalUserData::Instance()->CheckUpgradeableCharacter());
}

void CarIndicator::OnActivate()
{
    RadioStation::OnNewCarSaved.Add(this, &CarIndicator::CheckCar);
    CheckCar();
}

void CarIndicator::OnDeactivate()
{
    RadioStation::OnNewCarSaved.Remove(this, &CarIndicator::CheckCar);
}

void CarIndicator::CheckCar()
{
    const bool isNew = SLUD::IsSavedNewRewardData(RewardType::CAR, 0) || SLUD::IsSavedNewCarSkin();
    newIndicator->SetActive(isNew);
    redDotIndicator->SetActive(!isNew && LocalUserData::Instance()->CheckUpgradeableCar());
}
