/*
 * Switches a character's display between owned and not owned. UpdateUI sets icon, label colours,
 * grey picture and object lists together, and deactivation gives the picture back the greyness it
 * had before the latest UpdateUI. TalentCount separately shows a number of points.
 */
#include "lobby/crew/talents/character_ui_mine.h"

ENGINE_REGISTER(CharacterUIMine)
ENGINE_REGISTER(TalentCount)

void CharacterUIMine::UpdateUI(bool isMine)
{
    // Read before GrayScale below overwrites it, since OnDeactivate restores this value.
    if (colorCorrection)
        _wasGray = colorCorrection->IsGray();
    if (characterIcon)
        characterIcon->SetImage((isMine ? enableIconName : disableIconName).name);
    for (const Ref<Label>& label : labels1)
        label->SetColor(isMine ? labelColor1 : disableColor);
    for (const Ref<Label>& label : labels2)
        label->SetColor(isMine ? labelColor2 : disableColor);
    if (colorCorrection)
        colorCorrection->GrayScale(!isMine);
    SetObjectEnable(isMine);
}

void CharacterUIMine::SetObjectEnable(bool enableValue)
{
    for (const Ref<SceneObject>& object : showObjects)
        object->SetActive(enableValue);
    for (const Ref<SceneObject>& object : hideObjects)
        object->SetActive(!enableValue);
}

void CharacterUIMine::OnDeactivate()
{
    if (colorCorrection)
        colorCorrection->GrayScale(_wasGray);
}

void TalentCount::UpdateTalentCount(uint32_t count)
{
    // Zero hides the whole object, and a later count above zero brings it back.
    GetObject().SetActive(count != 0);
    countLabel->SetText(engine::Format("{0:N0}", count));
}
