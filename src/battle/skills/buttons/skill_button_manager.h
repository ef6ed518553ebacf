#pragma once

#include "core/prelude.h"

class BaseSkillButton;
class Driver;
class SkillBaseData;
namespace engine {
class Button;
class Sprite;
} // namespace engine

class SkillButtonPositionSet;

/// The skill buttons of the battle screen: one per skill of the player this client controls, made from the skills'
/// rows, placed in the slots of their kind, all locked together when the battle says so.
class SkillButtonManager : public Component {
public:
    ENGINE_NESTED_ENUM(Button_Position, None, Position_Gun, Position_Character, Position_Throw);

    /// Makes the pool of the cool-end effect.
    void OnLoaded_Battle();
    /// Hidden; none when the skill has no button or it cannot be made.
    Ref<BaseSkillButton> RegisterSkillButton(uint32_t skillID);
    void UnregisterSkillButton(const Ref<BaseSkillButton>& button);
    /// In the first free slot of that kind; nowhere when there is none.
    void Show(Button_Position type, const Ref<BaseSkillButton>& button);
    void Hide(const Ref<BaseSkillButton>& button);
    void ShowUI(bool show, bool Gun, bool Character, bool ThorwBtn);
    /// Holds for buttons placed later too.
    void SkillButtonLock(bool _lock);

    const std::vector<Ref<BaseSkillButton>>& VisibleButtons() const { return _visibleSkillButtons; }

    OptionalRef<SceneObject> coolEndEffect;
    /// The slots below the manager, in order.
    std::vector<Ref<SkillButtonPositionSet>> buttonPositions;
    bool isLock = false;

private:
    void OnCreate() override;

    std::vector<Ref<BaseSkillButton>> _loadedSkillButtons;
    std::vector<Ref<BaseSkillButton>> _visibleSkillButtons;

    ENGINE_COMPONENT(SkillButtonManager, Component, coolEndEffect)
};

/// A slot for one skill button of a kind; its object is where the occupant hangs.
class SkillButtonPositionSet : public Component {
public:
    SkillButtonManager::Button_Position type = SkillButtonManager::Button_Position::None;
    Ref<BaseSkillButton> button;

    ENGINE_COMPONENT(SkillButtonPositionSet, Component, type)
};

/// The HUD's gauge of the driver's older fire skill.
class FriendFireBtn : public Component {
public:
    bool IsCoolTime() const;
    void Prepare() {}

    OptionalRef<engine::Button> button;
    OptionalRef<Driver> driver;
    OptionalRef<engine::Sprite> gauge;
    float curCoolTime = 0;
    float maxCoolTime = 0;

private:
    void OnFrame() override;

    Shared<SkillBaseData> driverSkillData;

    ENGINE_COMPONENT(FriendFireBtn, Component, button, driver, gauge)
};
