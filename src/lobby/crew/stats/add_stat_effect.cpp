/*
 * Shows stat values and animates their growth. The setters compare a new record with the one kept
 * from the last call: a different item is shown at once, a stronger one goes through _CountUp to
 * the routine _UpdateEffect. Both effect families hand their labels and a drawing callback to the
 * shared CountUp, which does the timing. The callbacks read fromValue and toValue on each frame,
 * so these must be set before the routine starts. SlotMachine stands apart and only lays out its
 * reels.
 */
#include "lobby/crew/stats/add_stat_effect.h"

#include <functional>

#include "core/plugin_util.h"
#include "data/master/rows/characters.h"
#include "engine/scene/time.h"
#include "engine/ui/tweens.h"
#include "net/web/records/car_records.h"
#include "net/web/records/character_records.h"
#include "ui/behaviours/activators.h"

ENGINE_REGISTER(LevelUpAddStatEffect)
ENGINE_REGISTER(CharacterAddStatEffect)
ENGINE_REGISTER(CarAddStatEffect)
ENGINE_REGISTER(AddStateEffect)
ENGINE_REGISTER(SlotMachineReel)
ENGINE_REGISTER(SlotMachine, Roll)

namespace {

constexpr char kRoutine[] = "AddStatEffect";

bool HasFraction(float value)
{
    // Floor rounds down, so this holds below zero too: for -0.5 it is -0.5 - (-1) = 0.5.
    return value - std::floor(value) > 0;
}

/// Starts a pop-up of the difference: it grows in on real time, whatever the game's time scale.
void PopUp(Label& label, std::string text, float seconds)
{
    label.SetText(std::move(text));
    label.SetAlpha(1);
    // A pop-up still growing from an earlier call would go on driving the scale, so it is
    // cancelled before the label shrinks to zero.
    engine::Tweens::Cancel(Ref{&label.GetObject()});
    label.GetObject().SetLocalScale(Vec3{0});
    engine::Tweens::Scale(Ref{&label.GetObject()}, Vec3{1}, seconds,
                          {.ease = engine::Ease::easeOutBack, .unscaled = true});
}

// All in seconds. The fade-out and the count start together once fadeIn is over.
struct CountUpTimes {
    float fadeIn;
    float fadeOut;
    float duration;
};

/// Pops the difference up, then shows the value counting from the old to the new (`show` takes 0 to 1) while the
/// difference fades and the particles play; it ends on the new value.
Routine CountUp(Ref<Label> difference, std::string text, CountUpTimes times, OptionalRef<SceneObject> effect,
                std::function<void(float)> show)
{
    PopUp(*difference, std::move(text), times.fadeIn);
    co_await engine::Seconds(times.fadeIn);

    RestartEffect(effect, true);
    // With a duration and a fade-out of 1 second, 0.25 seconds in, the difference has alpha 0.75
    // and the value is a quarter of the way. A duration of 0 skips the loop and its divisions.
    for (float passed = 0; passed < times.duration; passed += engine::Time::Delta()) {
        difference->SetAlpha(1 - engine::Clamp01(passed / times.fadeOut));
        show(engine::Clamp01(passed / times.duration));
        co_await engine::NextFrame();
    }
    // The last pass stops short of the full duration, say at 0.98, and a longer fade-out would
    // still be visible, so both ends are set outright.
    difference->SetAlpha(0);
    show(1);
    RestartEffect(effect, false);
}

} // namespace

std::string LevelUpAddStatEffect::_GetFormattedString(float value) const
{
    return engine::Format(isPercent && HasFraction(value) ? "{0:F0}" : "{0:N0}", value);
}

std::string LevelUpAddStatEffect::_BuildAddStatString(float baseStat, float addedStat) const
{
    // A bonus of zero or less is left out of the text.
    if (addedStat > 0)
        return Localize("Label_Value_Stat_Bonus", _GetFormattedString(baseStat), _GetFormattedString(addedStat));
    return _GetFormattedString(baseStat);
}

std::string LevelUpAddStatEffect::_BuildAddStatEffectString(float value) const
{
    return engine::Format(isPercent ? "+{0}%" : "+{0}", _GetFormattedString(value));
}

void LevelUpAddStatEffect::_StartLevelUpEffect()
{
    // Equal values have no difference to pop up. _UpdateEffect levels the two when it finishes, so
    // a repeated start does nothing.
    if (fromValue >= toValue)
        return;
    // Ends a count still running, so that two routines never write to the same label.
    _EndLevelUpEffect();
    StartRoutine(_UpdateEffect(), kRoutine);
}

void LevelUpAddStatEffect::_EndLevelUpEffect()
{
    // The routine may stop halfway, before it has hidden the difference and the particles itself,
    // so both are put away here.
    StopRoutine(kRoutine);
    labelAdditional->SetAlpha(0);
    _EnableCollectingEffect(false);
}

void LevelUpAddStatEffect::_EnableCollectingEffect(bool enable)
{
    RestartEffect(collectingEffect, enable);
}

void LevelUpAddStatEffect::_Show(float base, float added)
{
    // Stopped first, or a running count would write over the text on its next frame.
    _EndLevelUpEffect();
    labelValue->SetText(_BuildAddStatString(base, added));
}

void LevelUpAddStatEffect::_CountUp(float fromBase, float fromAdded, float toBase, float toAdded)
{
    fromValue = fromBase;
    fromAddedValue = fromAdded;
    toValue = toBase;
    toAddedValue = toAdded;
    // Only the base decides: from 100 (+10) to 120 (+15) counts up and pops "+20", while from 100
    // (+10) to 100 (+15) goes straight to _Show.
    if (fromValue < toValue)
        return _StartLevelUpEffect();
    // Only the bonus changed, or the value fell: nothing to celebrate, but the row must not show old numbers.
    _Show(toBase, toAdded);
}

Routine LevelUpAddStatEffect::_UpdateEffect()
{
    co_await CountUp(labelAdditional, _BuildAddStatEffectString(toValue - fromValue),
                     {addtionalFadeInTime, addtionalFadeOutTime, updatingTime}, collectingEffect, [this](float ratio) {
                         // Base and bonus move by the same ratio: halfway from 100 (+10) to 120
                         // (+20) the row shows 110 (+15).
                         labelValue->SetText(_BuildAddStatString(glm::mix(fromValue, toValue, ratio),
                                                                 glm::mix(fromAddedValue, toAddedValue, ratio)));
                     });
    fromValue = toValue;
}

void CharacterAddStatEffect::Init()
{
    _previous = nullptr;
    _characterID = 0;
}

void CharacterAddStatEffect::SetCharacterStat(const MasterData::MasterCharacterInfo& masterCharacter)
{
    _EndLevelUpEffect();
    labelValue->SetText(_GetFormattedString(masterCharacter.GetCharacterStat(statType)));
    // Remembered along with the cleared record, so that _characterID names the character on show.
    _characterID = masterCharacter.CharacterID;
    // A character shown from its row has no record to count up from: if it is bought next, it shows its values.
    _previous = nullptr;
}

void CharacterAddStatEffect::SetCharacterInfo(const Shared<MasterData::WASObject_CharacterInfo>& characterInfo)
{
    // A null record changes nothing: the text and the remembered character stay.
    if (!characterInfo)
        return;
    // Records are compared by pointer: the same object again does nothing, and a new object for
    // the same character counts up from the old one.
    if (!_previous || characterInfo->character_master_id != _characterID) {
        _Show(characterInfo->GetBaseStat(statType), characterInfo->GetAddedStat(statType));
    } else if (characterInfo != _previous) {
        _CountUp(_previous->GetBaseStat(statType), _previous->GetAddedStat(statType),
                 characterInfo->GetBaseStat(statType), characterInfo->GetAddedStat(statType));
    }
    // Replaced only after the old record has supplied the starting values.
    _previous = characterInfo;
    _characterID = characterInfo->character_master_id;
}

void CarAddStatEffect::SetCarStat(float value)
{
    _EndLevelUpEffect();
    labelValue->SetText(_GetFormattedString(value));
    // Without a previous record, the next SetCharInfo shows its values at once.
    prevCarInfo = nullptr;
}

void CarAddStatEffect::SetCharInfo(const Shared<MasterData::WAS_CarInfo>& info)
{
    curCarInfo = info;
    if (info) {
        const float base = info->GetBaseStatForUI(statType);
        const float added = info->GetAddedStatForUI(statType);
        if (!prevCarInfo || prevCarInfo->car_master_id != info->car_master_id)
            _Show(base, added);
        else if (info != prevCarInfo)
            _CountUp(prevCarInfo->GetBaseStatForUI(statType), prevCarInfo->GetAddedStatForUI(statType), base, added);
    }
    // Also runs for a null record, which clears the memory: the next car is then shown without a
    // count, even if it is the same one.
    prevCarInfo = curCarInfo;
}

void AddStateEffect::UpdateEffect(float from, float to)
{
    fromValue = from;
    toValue = to;
    if (from < to) {
        // The fields already hold the new range, so the old routine must go before a fresh one
        // starts from it.
        StopAllRoutines();
        StartRoutine(_UpdateEffect());
    } else {
        labelValue->SetText(_BuildAddEffectString(to));
    }
}

std::string AddStateEffect::_BuildAddEffectString(float value) const
{
    // A percentage keeps one decimal only when it has a fraction: 2.5 gives "+2.5%" and 3 gives
    // "+3%". A count from 3 to 5 therefore passes through "+3.5%".
    const std::string number = engine::Format(isPercent && HasFraction(value) ? "{0:F1}" : "{0:N0}", value);
    return engine::Format(isPercent ? "+{0}%" : "+{0}", number);
}

void AddStateEffect::_EnableCollectingEffect(bool enable)
{
    RestartEffect(collectingEffect, enable);
}

void AddStateEffect::OnActivate()
{
    // Deactivation stops the routine wherever it is, so a half-faded difference or running
    // particles could remain from last time.
    labelAdditional->SetAlpha(0);
    _EnableCollectingEffect(false);
}

Routine AddStateEffect::_UpdateEffect()
{
    co_await CountUp(labelAdditional, _BuildAddEffectString(toValue - fromValue),
                     {addtionalFadeInTime, addtionalFadeOutTime, updatingTime}, collectingEffect, [this](float ratio) {
                         labelValue->SetText(_BuildAddEffectString(glm::mix(fromValue, toValue, ratio)));
                     });
    fromValue = toValue;
}

void SlotMachine::OnFirstFrame()
{
    _reels.reserve(kReels);
    const SceneObject& original = reelTemplate->GetObject();
    for (int i = 0; i < kReels; ++i) {
        const auto reel = PluginUtil::Instantiate(reelTemplate, Ref{&GetObject()});
        // The offset is counted from the template: with it at x = 1 and a spacing of 2, the reels
        // stand at 1, 3 and 5.
        reel->GetObject().SetLocalPosition(original.LocalPosition() + reelSpacing * static_cast<float>(i));
        reel->GetObject().SetLocalRotation(original.LocalRotation());
        // The template is hidden, so its copies are switched on by hand.
        reel->GetObject().SetActive(true);
        _reels.push_back(reel);
    }
}
