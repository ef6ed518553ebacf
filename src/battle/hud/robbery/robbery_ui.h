#pragma once

#include "core/prelude.h"

#include <map>

namespace engine {
class Label;
class Picture;
class Slider;
class Sprite;
class Texture;
} // namespace engine
class ObjectSelector;
class TimeLeft;

namespace ZANTO {
/// How well a robbery went, best first.
ENGINE_ENUM(BattleGrade, S = 0, A = 1, B = 2, C = 3, D = 4);
/// The sprite of a grade; empty past the last.
std::string GradeSprite(uint32_t grade);
} // namespace ZANTO

/// The loot earned so far, with an icon of its kind. Zero shows as nothing.
class RobberyImportIconUI : public Component {
public:
    void SetMode(int32_t type);
    void SetImport(float value);
    void AddImport(float addValue) { SetImport(importValue + addValue); }

    Ref<ObjectSelector> rewardIcon;
    float importValue = 0;
    Ref<engine::Label> importLabel;

    ENGINE_COMPONENT(RobberyImportIconUI, Component, rewardIcon, importLabel)
};

/// The robbery's loot and the time left.
class RobberyInfoUI : public Component {
public:
    /// In ticks of 100 ns.
    void SetGameTime(TimeSpan time);
    void StartTime();
    void SetMode(int32_t mode);
    void SetImportValue(float value);
    /// Counts up by ten, twenty times a second, until disabled.
    void addValue();

    OptionalRef<RobberyImportIconUI> earnedLabel;
    OptionalRef<TimeLeft> timeLabel;

private:
    void AddImportValue(float value);

    ENGINE_COMPONENT(RobberyInfoUI, Component, earnedLabel, timeLabel)
};

/// A car on the robbery strip, moving from its start to its arrival over its arrival time.
class RobberyCarIconUI : public Component {
public:
    void StartMove();

    Ref<SceneObject> ToPos;
    Ref<SceneObject> FromPos;
    float arriveTime = 1;
    Ref<SceneObject> icon;
    float nowTime = 0;

private:
    void OnFirstFrame() override { StartMove(); }
    void OnFrame() override;

    bool startMove = false;

    ENGINE_COMPONENT(RobberyCarIconUI, Component, ToPos, FromPos, arriveTime, icon)
};

/// The strip of the cars that come for the loot.
class RobberyGameUI : public Component {
public:
    /// A second icon of one car replaces the first.
    void AddIcon(int32_t id, float arriveTime);
    void StartAll();

    Ref<SceneObject> iconParent;

private:
    std::map<int32_t, Ref<RobberyCarIconUI>> carIcons;

    ENGINE_COMPONENT(RobberyGameUI, Component, iconParent)
};

/// The robbery HUD, as a robbery battle drives it.
class BattleRobberyUIController : public Component {
public:
    void InitData(TimeSpan leftSecond, int32_t mode);
    void OnStart_Battle();
    void OnEnd_Battle();
    void SetImportValue(float value);
    void AddCarIcon(int32_t id, float time);

    OptionalRef<RobberyInfoUI> robberyInfoUI;
    OptionalRef<RobberyGameUI> robberyGameUI;

    ENGINE_COMPONENT(BattleRobberyUIController, Component, robberyInfoUI, robberyGameUI)
};

/// The event truck's grade and loot, its gauge filling in real time.
class EventTruckUI : public Component {
public:
    void SetGrade(uint32_t grade);
    void SetLootingRatio(float ratio, int32_t total);

    Ref<engine::Slider> gauge;
    Ref<engine::Label> lootedAmount;
    Ref<engine::Sprite> gradeSprite;
    float delayTime = 0;
    float duration = 1;

private:
    Routine _Looting(float delay, float time);

    int32_t _totalAmount = 0;
    float _lootingRatio = 0;

    ENGINE_COMPONENT(EventTruckUI, Component, gauge, lootedAmount, gradeSprite, delayTime, duration)
};

/// The robbery result: the grade, both names, and the loot counted over from the opponent to the player.
class ResultRobberyUI : public Component {
public:
    void SetGrade(uint32_t grade);
    void SetUserProfile(const std::string& mNick, const std::string& oNick, const Shared<engine::Texture>& mProfile,
                        const Shared<engine::Texture>& oProfile);
    void SetLootedAmount(int32_t amount, int32_t max);

    float delayLootingStartTime = 1.5f;
    float lootingDuration = 1;
    Ref<engine::Sprite> gradeSprite;
    OptionalRef<engine::Picture> myProfile;
    OptionalRef<engine::Picture> opponentProfile;
    Ref<engine::Label> myNick;
    Ref<engine::Label> opponentNick;
    Ref<engine::Label> myAmount;
    Ref<engine::Label> opponentAmount;
    int32_t lootedAmount = 0;

private:
    Routine _CountOver(float delay, float time);

    int32_t maxiumAmount = 0;

    ENGINE_COMPONENT(ResultRobberyUI, Component, delayLootingStartTime, lootingDuration, gradeSprite, myProfile,
                     opponentProfile, myNick, opponentNick, myAmount, opponentAmount)
};

/// The loot as the robbery HUD writes it: thousands grouped, nothing for zero.
std::string LootText(double value);
