#pragma once

#include "ui/grid_base.h"
#include "ui/popup_base.h"
#include "ui/widgets.h"

class GunCompanyFriendshipGrid;
class ObjectSelector;
namespace MasterData {
struct GunCompanyFriendshipInfo;
struct MasterGunCompany;
struct MasterGunCompanyFriendShip;
} // namespace MasterData

/// The box that tells of a new friendship level after a gun level-up.
class GunCompanyFriendshipLevelUpResult : public Component {
public:
    void ShowCompanyFriendshipLevelUpResult(const Shared<MasterData::GunCompanyFriendshipInfo>& friendshipInfo);

private:
    OptionalRef<Sprite> spriteCompanyIcon;
    OptionalRef<Label> labelCompanyNameAndLevel;
    OptionalRef<Label> labelCompanyName;
    OptionalRef<Label> labelEffectDesc;

    ENGINE_COMPONENT(GunCompanyFriendshipLevelUpResult, Component, spriteCompanyIcon, labelCompanyNameAndLevel,
                     labelCompanyName, labelEffectDesc)
};

/// The player's friendship with one company: level, points, and the bonus of the levels reached.
class GunCompanyFriendship : public Component {
public:
    void UpdateGunCompany(uint32_t companyID, bool upgrade);
    /// The bar runs from before the gain to after it, through a level-up when the gain crossed one.
    Routine PlayFriendshipChange(uint32_t companyID, uint32_t increasePoint);

    /// Where the bar starts and ends, and the texts it shows meanwhile.
    struct Change {
        bool levelUp = false;
        float start = 0;
        float end = 0;
        std::string progress;
        std::string level;
    };
    /// Worked out from the record as it stands after the gain.
    static Change ChangeOf(const MasterData::GunCompanyFriendshipInfo& record, uint32_t increasePoint);

private:
    void _ShowCurrent(const MasterData::GunCompanyFriendshipInfo& record);

    Ref<Label> labelCompanyFriendshipLevel;
    OptionalRef<Sprite> spriteLevelFrame;
    Ref<Slider> progressCompanyFriendship;
    Ref<Label> labelCompanyFriendshipProgress;
    OptionalRef<ObjectSelector> maxLevelStateSelector;
    OptionalRef<Slider> progressCompanyFriendshipUpgrade;
    OptionalRef<SceneObject> objectFriendshipUpgrade;
    OptionalRef<GunCompanyFriendshipLevelUpResult> levelUpResult;
    OptionalRef<GridBase> gridStatBonus;

    ENGINE_COMPONENT(GunCompanyFriendship, Component, labelCompanyFriendshipLevel, spriteLevelFrame,
                     progressCompanyFriendship, labelCompanyFriendshipProgress, maxLevelStateSelector,
                     progressCompanyFriendshipUpgrade, objectFriendshipUpgrade, levelUpResult, gridStatBonus)
};

/// A gun company: its name, mark, description and the player's friendship with it.
class GunCompany : public Component {
public:
    void UpdateGunCompany(Shared<MasterData::MasterGunCompany> company);
    /// The friendship gain after a gun of the company was levelled up.
    Routine PlayGunCompanyFriendshipChange(uint32_t companyID, uint32_t increaseFriendshipPoint);
    void OnClickCompany();
    void ShowDescTooltip();
    void CloseDescTooltip();

    Shared<MasterData::MasterGunCompany> currentCompany;

private:
    void _ShowNameAndIcon(const MasterData::MasterGunCompany& company);

    OptionalRef<Label> labelCompanyName;
    OptionalRef<Label> labelCompanyDesc;
    OptionalRef<Sprite> spriteCompanyIcon;
    OptionalRef<GunCompanyFriendship> companyFriendship;

    ENGINE_COMPONENT(GunCompany, Component, labelCompanyName, labelCompanyDesc, spriteCompanyIcon, companyFriendship)
};

/// One summed bonus of the friendship levels reached.
class GunCompanyFriendshipStatCell : public GridCellBase {
public:
    void UpdateCellData(const Any& data) override;

private:
    Ref<Label> labelStatName;
    Ref<Label> labelStatBonus;

    ENGINE_COMPONENT(GunCompanyFriendshipStatCell, GridCellBase, labelStatName, labelStatBonus)
};

/// One friendship level of a company, locked until the player reaches it.
class GunCompanyFriendshipGridCell : public GridCellBase {
public:
    void UpdateCellData(const Any& data) override;
    void Select(bool value);
    void OnClickCell();

private:
    bool _Locked() const;

    Ref<Label> labellevel;
    Ref<Label> labelDesc;
    Ref<Sprite> spriteIcon;
    Ref<SceneObject> objectSelect;
    OptionalRef<ObjectSelector> lockSelector;
    Color unLockColor;
    Color lockColor;
    Shared<MasterData::MasterGunCompanyFriendShip> currentFriendship;
    Shared<MasterData::GunCompanyFriendshipInfo> friendshipInfo;

    ENGINE_COMPONENT(GunCompanyFriendshipGridCell, GridCellBase, labellevel, labelDesc, spriteIcon, objectSelect,
                     lockSelector, unLockColor, lockColor)
};

class GunCompanyFriendshipGrid : public GridBase {
public:
    void InitList(const std::vector<Shared<MasterData::MasterGunCompanyFriendShip>>& friendshipList);

    ENGINE_COMPONENT(GunCompanyFriendshipGrid, GridBase)
};

/// A company with all its friendship levels.
class GunCompanyPopup : public PopupBase {
public:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;

private:
    Ref<GunCompany> gunCompany;
    Ref<GunCompanyFriendshipGrid> friendshipGrid;
    Shared<MasterData::MasterGunCompany> currentCompany;

    ENGINE_COMPONENT(GunCompanyPopup, PopupBase, gunCompany, friendshipGrid)
};

/// What companies and friendship are, in words and pictures.
class GunCompanyHelpPopup : public PopupBase {
    ENGINE_COMPONENT(GunCompanyHelpPopup, PopupBase)
};
