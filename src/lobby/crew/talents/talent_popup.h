#pragma once

#include "net/web/requests/loadout_requests.h"
#include "ui/grid_base.h"
#include "ui/popup_base.h"
#include "ui/widgets.h"

namespace MasterData {
struct MasterTalent;
struct WASObject_Talent;
} // namespace MasterData
class CharacterTalentGrid;
class ObjectSelector;
class ZantoTabUI;

/// One talent of a page: its points as three bars (its room, what is stored, what is pending) and its bonus.
class CharacterTalentGridCellButton : public Component {
public:
    uint32_t TalentID() const;
    uint32_t TalentPoint() const { return count; }
    void InitTalent(const Shared<MasterData::MasterTalent>& talent, uint32_t page,
                    const Ref<CharacterTalentGrid>& grid);
    /// One more point, up to the talent's most; gives the points it now has.
    uint32_t AddPoint();
    void UpdatePoint(uint32_t points);
    void DisableTalent();
    void EnableTalentRow(bool enable);
    void OnClickButton();

    const Shared<MasterData::MasterTalent>& Talent() const { return _talent; }

private:
    void _Redraw();

    Ref<Button> button;
    Ref<Sprite> icon;
    Ref<Slider> baseBar;
    Ref<Slider> fixedBar;
    Ref<Slider> pendingBar;
    Ref<Label> nameLabel;
    Ref<Label> valueLabel;

    uint32_t _page = 0;
    Shared<MasterData::MasterTalent> _talent;
    Ref<CharacterTalentGrid> talentGrid;
    uint32_t count = 0;

    ENGINE_COMPONENT(CharacterTalentGridCellButton, Component, button, icon, baseBar, fixedBar, pendingBar, nameLabel,
                     valueLabel)
};

struct CharacterTalentGridCellData {
    Shared<MasterData::MasterTalent> masterTalent;
    uint32_t talentPage = 0;
};

/// A row of the talent page: a talent, the points that the page needs before it opens, and its shade while shut.
class CharacterTalentGridCell : public GridCellBase {
public:
    void UpdateCellData(const Any& item) override;
    void UpdateCurrentPoint(uint32_t point);
    void InitCell();
    void EnableTalentRow(bool enable);

    Ref<CharacterTalentGridCellButton> talentButton;

private:
    /// Shows the talent of the row on its button.
    void UpdateCellButton();
    Ref<Label> needPointLabel;
    Ref<SceneObject> disabledOverlay;

    CharacterTalentGridCellData _data;

    ENGINE_COMPONENT(CharacterTalentGridCell, GridCellBase, talentButton, needPointLabel, disabledOverlay)
};

/// One talent page: the rows, the points spent and left, and the buttons that apply, discard or reset them.
class CharacterTalentGrid : public GridBase {
public:
    using TalentPoint = REQ_APPLY_TALENT::TALENT_POINT;

    void InitTalent(uint32_t page);
    void InitTalent() { InitTalent(currentPage); }
    void RegistTalentButton(const Ref<CharacterTalentGridCellButton>& cellButton);
    void OnTalentButtonClick(const Ref<CharacterTalentGridCellButton>& cellButton);
    void ResetPoint();
    void SendResetTalent();
    void SendApplyTalent();
    void GameGuideClose();

    const std::vector<TalentPoint>& Pending() const { return _pending; }

    uint32_t currentPage = 1;

private:
    void UpdateTalentPoint();
    void UpdateCellPoint();
    void _OnChanged();

    Ref<Label> pagePointLabel;
    Ref<Label> remainingPointLabel;
    Ref<Button> initButton;
    Ref<Button> resetButton;
    Ref<Button> applyButton;
    Ref<SceneObject> applyRedDot;

    std::vector<TalentPoint> _pending;
    std::vector<Ref<CharacterTalentGridCellButton>> _buttons;
    std::vector<Ref<CharacterTalentGridCell>> _rows;
    /// On the page: stored and pending.
    uint32_t currentPoint = 0;

    ENGINE_COMPONENT(CharacterTalentGrid, GridBase, pagePointLabel, remainingPointLabel, initButton, resetButton,
                     applyButton, applyRedDot)
};

/// The talent screen: three pages that each spend the whole pool of points, one of them in force.
class TalentPopup : public PopupBase {
public:
    static constexpr char kLastTalentFile[] = "LastTalent";
    static constexpr uint32_t kPages = 3;

    void OnSetButton1() { _ShowPage(1); }
    void OnSetButton2() { _ShowPage(2); }
    void OnSetButton3() { _ShowPage(3); }
    void OnInitButton();
    void OnResetButton();
    void OnApplyButton();
    void OnHelpButton();
    void SendSelectTalentPage();

    uint32_t currentPage = 1;

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void _ShowPage(uint32_t page);
    void _UpdateCheck();
    void _OnPageSelected();

    Ref<ZantoTabUI> tabs;
    Ref<ObjectSelector> activeMark;
    Ref<Button> selectPageButton;
    Ref<Label> selectPageLabel;
    Ref<CharacterTalentGrid> grid;

    ENGINE_COMPONENT(TalentPopup, PopupBase, tabs, activeMark, selectPageButton, selectPageLabel, grid)
};

class TalentHelpPopup : public PopupBase {
    ENGINE_COMPONENT(TalentHelpPopup, PopupBase)
};

/// The active page and the points it leaves unspent; opens the talent screen.
class TalentLinkButton : public Component {
public:
    void OpenTalentPage();

private:
    void OnActivate() override;
    void OnDeactivate() override;
    void _Redraw();

    Ref<Label> infoLabel;
    Ref<Label> unspentLabel;

    ENGINE_COMPONENT(TalentLinkButton, Component, infoLabel, unspentLabel)
};

/// The talent points gained since the talent screen was last opened.
class TalentIndicator : public Component {
private:
    void OnActivate() override;
    void OnDeactivate() override;
    void _Redraw();

    Ref<Label> countLabel;

    ENGINE_COMPONENT(TalentIndicator, Component, countLabel)
};
