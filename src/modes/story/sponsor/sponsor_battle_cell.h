#pragma once

#include "engine/assets/asset.h"
#include "lobby/shop/gacha/box_info_popup.h"
#include "modes/story/sponsor/sponsor_gun_select_info.h"

namespace MasterData {
struct WASObject_SponsorInfo;
struct WAS_GunInfo;
} // namespace MasterData
namespace engine {
class SoundClip;
class Button;
class Label;
class Picture;
} // namespace engine

class DifficultyInfo;
class GachaBoxMakerTemplate;
class GrayScaleButton;
class GunIcon;
class NewBuyButtonTemplate;
class ObjectSelector;
class RewardCardTemplate;
class ZantoUIGrade;
struct GunSelectInfo;

/// The roulette over one gun slot: it rolls, stops, and uncovers the slot's gun card.
class SponsorBattleRoulette : public Component {
public:
    void SetGunIconObject(Ref<SceneObject> gunIcon) { _gunIcon = std::move(gunIcon); }
    Routine Roll();

    float timeRoll = 0.8f;
    float timeEnd = 0.3f;

private:
    Ref<SceneObject> rolling;
    Ref<SceneObject> ending;
    Ref<SceneObject> _gunIcon;

    ENGINE_COMPONENT(SponsorBattleRoulette, Component, timeRoll, timeEnd, rolling, ending)
};

/// A start button that opens only when the guns and the day's count both allow.
class SponsorBattleStartButton : public Component {
public:
    void SetGunCheck(bool ok);
    void SetPlayCountCheck(bool ok);

private:
    void _Evaluate();

    OptionalRef<engine::Button> button;
    bool checkGun = false;
    bool checkPlayCount = false;

    ENGINE_COMPONENT(SponsorBattleStartButton, Component, button)
};

/// One of today's challenge levels: the level switch, the daily count, the three guns with their refresh and
/// roulette, the start, and the reward box.
class SponsorBattleCell : public Component {
public:
    ENGINE_NESTED_ENUM(SponsorBattleLock, Lock, UnLock);

    void UpdateSponsorBattle(uint32_t challengeID);
    void OnClickPrevBattle();
    void OnClickNextBattle();
    void OnClickGun1() { _OnClickGun(0); }
    void OnClickGun2() { _OnClickGun(1); }
    void OnClickGun3() { _OnClickGun(2); }
    void OnResetGunButton();
    void PlayRoulette();
    void OnStartBattleButton();
    void OnStartBattleButtonDisable();
    void OnClickRewardBox();
    void OnMoreChanceButton() {}
    void OnSelectChangeGun(const std::vector<GunSelectInfo>& list);

    uint32_t ChallengeID() const { return _challengeID; }
    bool IsRouletteRunning() const { return _nowRoulette; }

private:
    uint32_t SponsorIdx() const;
    void OnActivate() override;
    void OnDeactivate() override;
    void _InitButton();
    void _UpdateUI();
    void _UpdateGun();
    void _UpdateGunLevelUp(uint32_t gunId);
    void OnUpdateGunData(uint32_t gunId);
    void _UpdateSponsor(uint32_t sponsorIdx);
    void _UpdateSponsorAll();
    void _OnClickGun(int index);
    void _OnGunsRefreshed();
    void _StartBattle();
    void _SaveSponsorData();
    void _OnGetReward();
    void _SendResetCount();
    /// False, after its dialog, for a challenge that is over.
    bool _CheckSchedule();
    Routine _Roulette();
    /// The currency bar comes up after this screen, showing the player's own power as it opens; the issued guns'
    /// power is shown once it has.
    Routine _ShowIssuedPowerOnTheBar();
    void _RaiseIssuedPower();
    Shared<MasterData::WAS_GunInfo> _OwnedGun(int index) const;

    Ref<engine::Label> countLabel;
    Ref<ZantoUIGrade> gradeDisplay;
    Ref<engine::Label> titleLabel;
    Ref<engine::Button> prevButton;
    Ref<engine::Button> nextButton;
    Ref<ObjectSelector> lockSelector;
    Ref<engine::Label> lockLabel;
    Ref<GrayScaleButton> startButton;
    Ref<ObjectSelector> startLabelSelector;
    Ref<SceneObject> redDot;
    Ref<GachaBoxMakerTemplate> boxMaker;
    Ref<NewBuyButtonTemplate> refreshButton;
    Ref<DifficultyInfo> difficultyInfo;
    std::vector<Ref<SceneObject>> gunAnchors;
    std::vector<Ref<SponsorBattleRoulette>> roulettes;
    Ref<SceneObject> gunIconTemplate;
    float timeRouletteDelay = 0.25f;
    engine::Asset<engine::SoundClip> rollSound;

    Shared<MasterData::WASObject_SponsorInfo> _sponsorInfo;
    uint32_t _challengeID = 1;
    SponsorBattleLock _battleLockState = SponsorBattleLock::Lock;
    std::vector<Ref<GunIcon>> _loadedGunIcon;
    std::optional<SponsorGunSelectInfo> _gunSelectInfo;
    bool _nowRoulette = false;
    RoutineHandle _roulette;
    RoutineHandle _issuedPowerOnTheBar;

    ENGINE_COMPONENT(SponsorBattleCell, Component, countLabel, gradeDisplay, titleLabel, prevButton, nextButton,
                     lockSelector, lockLabel, startButton, startLabelSelector, redDot, boxMaker, refreshButton,
                     difficultyInfo, gunAnchors, roulettes, gunIconTemplate, timeRouletteDelay, rollSound)
};

/// The sponsor box's panel of the box information popup: its grade and what it holds.
class SponsorBoxInfo : public BaseBoxInfo {
public:
    void UpdateBox(const Shared<DefsBox::BaseBoxObject>& box) override;

private:
    Ref<engine::Label> difficultyLabel;
    Ref<ZantoUIGrade> gradeBackground;
    std::vector<Ref<RewardCardTemplate>> rewardCards;

    ENGINE_COMPONENT(SponsorBoxInfo, BaseBoxInfo, difficultyLabel, gradeBackground, rewardCards)
};
