#pragma once

#include "ui/popup_base.h"

#include <deque>

class GunSpriteGrade;
namespace engine {
class Label;
class Picture;
class Sprite;
class StateGraph;
} // namespace engine
namespace MasterData {
struct MasterContentsGuide;
struct MasterGunInfo;
} // namespace MasterData

struct ContentsOpenPopupData {
    ContentsOpenPopupData(Shared<MasterData::MasterContentsGuide> row, OptionalRef<SceneObject> opened)
        : data(std::move(row)), target(std::move(opened))
    {
    }

    Shared<MasterData::MasterContentsGuide> data;
    /// What has opened; the effect flies onto it.
    OptionalRef<SceneObject> target;
};

/// Tells of a newly opened content and then flies an effect onto its button. Its graph hears "StartEnd" when OK is
/// tapped and "ActionEnd" once the destination is placed, calls UpdatePos and ForcedShowButton, and closes it.
class ContentsUnlockEffectPopup : public PopupBase {
public:
    void OnClickOK();
    void UpdatePos();
    void ForcedShowButton();

    Ref<engine::StateGraph> unlockFSM;
    Ref<SceneObject> TargetPos;
    Ref<SceneObject> InfoUI;
    Ref<engine::Sprite> IconSprite;
    Ref<engine::Label> TitleLabel;
    Ref<engine::Label> DescLabel;

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnEventCustomBackBtn() override;

    std::optional<ContentsOpenPopupData> CurrentData;

    ENGINE_COMPONENT(ContentsUnlockEffectPopup, PopupBase, unlockFSM, TargetPos, InfoUI, IconSprite, TitleLabel,
                     DescLabel)
};

/// Presents, one by one, the guns that a league opens; it closes itself after the last.
class ContentsLeagueUnlockPopup : public PopupBase {
public:
    using Guns = std::deque<Shared<MasterData::MasterGunInfo>>;

    /// The title panel's button.
    void ShowGunUI();
    void ShowNextGun();
    /// The gun panel's button.
    void OnNext() { ShowNextGun(); }

    Ref<SceneObject> unlockTitleUI;
    Ref<SceneObject> gunInfoUI;
    Ref<engine::Label> labelContents;
    Ref<engine::Picture> textureGunImage;
    Ref<engine::Label> labelGunName;
    Ref<GunSpriteGrade> gunSpriteGradeBackGround;
    Ref<engine::Sprite> spriteCompanyIcon;
    Ref<engine::Picture> textureSkillIcon;
    Ref<engine::Label> labelSkillName;
    Ref<engine::Label> labelSkillDesc;
    Ref<engine::Label> labelPassive;

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void SetUI(const MasterData::MasterGunInfo& gun);
    void SetGunUI(const MasterData::MasterGunInfo& gun);
    void SetSkillUI(const MasterData::MasterGunInfo& gun);

    Guns guns;

    ENGINE_COMPONENT(ContentsLeagueUnlockPopup, PopupBase, unlockTitleUI, gunInfoUI, labelContents, textureGunImage,
                     labelGunName, gunSpriteGradeBackGround, spriteCompanyIcon, textureSkillIcon, labelSkillName,
                     labelSkillDesc, labelPassive)
};

struct ContentsLockPopupData {
    ContentsLockPopupData() = default;
    ContentsLockPopupData(std::string name, std::string desc) : lockName(std::move(name)), lockDesc(std::move(desc)) {}

    std::string lockName;
    std::string lockDesc;
};

/// Says that a content is still locked, and what opens it.
class ContentsLockPopup : public PopupBase {
public:
    Ref<engine::Label> labelName;
    Ref<engine::Label> labelDesc;

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;

    ENGINE_COMPONENT(ContentsLockPopup, PopupBase, labelName, labelDesc)
};
