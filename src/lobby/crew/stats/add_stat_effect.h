#pragma once

#include "data/master/defs/defs_character.h"
#include "ui/widgets.h"

namespace MasterData {
struct MasterCarInfo;
struct MasterCharacterInfo;
struct WAS_CarInfo;
struct WASObject_CharacterInfo;
} // namespace MasterData

/// A stat with its bonus, which counts up when the same character or car comes back stronger: the difference pops
/// up, sparks fly, and the number climbs to the new value.
class LevelUpAddStatEffect : public Component {
public:
    /// "1,200 (+150)", or the base alone without a bonus.
    virtual std::string _BuildAddStatString(float baseStat, float addedStat) const;
    virtual std::string _BuildAddStatEffectString(float value) const;
    virtual void _StartLevelUpEffect();
    virtual void _EndLevelUpEffect();
    virtual void _EnableCollectingEffect(bool enable);

    std::string _GetFormattedString(float value) const;

    float fromValue = 0;
    float toValue = 0;

protected:
    /// Shows a record's values at once, or counts up to them when `previous` was the same item.
    void _Show(float base, float added);
    void _CountUp(float fromBase, float fromAdded, float toBase, float toAdded);

    virtual Routine _UpdateEffect();
    void OnDeactivate() override { _EndLevelUpEffect(); }

    OptionalRef<SceneObject> collectingEffect;
    Ref<Label> labelValue;
    Ref<Label> labelAdditional;
    bool isPercent = false;
    float addtionalFadeInTime = 0.2f;
    float addtionalFadeOutTime = 1;
    float updatingTime = 1;

private:
    float fromAddedValue = 0;
    float toAddedValue = 0;

    ENGINE_COMPONENT(LevelUpAddStatEffect, Component, collectingEffect, labelValue, labelAdditional, isPercent,
                     addtionalFadeInTime, addtionalFadeOutTime, updatingTime)
};

/// One stat of a character on its screen.
class CharacterAddStatEffect : public LevelUpAddStatEffect {
public:
    void Init();
    /// A character not owned: its plain value, at once.
    void SetCharacterStat(const MasterData::MasterCharacterInfo& masterCharacter);
    void SetCharacterInfo(const Shared<MasterData::WASObject_CharacterInfo>& characterInfo);

    CharacterStatType statType = CharacterStatType::HP;

private:
    Shared<MasterData::WASObject_CharacterInfo> _previous;
    uint32_t _characterID = 0;

    ENGINE_COMPONENT(CharacterAddStatEffect, LevelUpAddStatEffect, statType)
};

/// One stat of a car on its screen.
class CarAddStatEffect : public LevelUpAddStatEffect {
public:
    void Init() { prevCarInfo = nullptr; }
    /// A car not owned: its plain value, at once.
    void SetCarStat(float value);
    void SetCharInfo(const Shared<MasterData::WAS_CarInfo>& info);

    CarStatType statType = CarStatType::HP;
    Shared<MasterData::WAS_CarInfo> prevCarInfo;

private:
    Shared<MasterData::WAS_CarInfo> curCarInfo;

    ENGINE_COMPONENT(CarAddStatEffect, LevelUpAddStatEffect, statType)
};

/// A single value without a bonus that counts up the same way, such as a collection's bonus.
class AddStateEffect : public Component {
public:
    void UpdateEffect(float from, float to);
    virtual std::string _BuildAddEffectString(float value) const;
    virtual void _EnableCollectingEffect(bool enable);

    float fromValue = 0;
    float toValue = 0;

protected:
    void OnActivate() override;
    void OnDeactivate() override { StopAllRoutines(); }
    virtual Routine _UpdateEffect();

    Ref<Label> labelValue;
    Ref<Label> labelAdditional;
    bool isPercent = false;
    float addtionalFadeInTime = 0.2f;
    float addtionalFadeOutTime = 1;
    float updatingTime = 1;
    OptionalRef<SceneObject> collectingEffect;

    ENGINE_COMPONENT(AddStateEffect, Component, labelValue, labelAdditional, isPercent, addtionalFadeInTime,
                     addtionalFadeOutTime, updatingTime, collectingEffect)
};

/// A reel of the hideout's slot machine. Nothing spins it yet: the machine is furniture.
class SlotMachineReel : public Component {
    ENGINE_COMPONENT(SlotMachineReel, Component)
};

/// The hideout's slot machine: three reels copied from one when it starts, side by side.
class SlotMachine : public Component {
public:
    static constexpr int kReels = 3;

    void Roll() {}

    const std::vector<Ref<SlotMachineReel>>& Reels() const { return _reels; }

private:
    void OnFirstFrame() override;

    /// Hidden; the first copy stands where it does and each next one this much further.
    Ref<SlotMachineReel> reelTemplate;
    Vec3 reelSpacing{};
    std::vector<Ref<SlotMachineReel>> _reels;

    ENGINE_COMPONENT(SlotMachine, Component, reelTemplate, reelSpacing)
};
