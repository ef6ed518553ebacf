/*
 * Declares the character panel and two smaller displays for a score and for plain stats. Data is
 * pushed in from outside: callers pass a table row or an owned record, and the overload taken sets
 * how the character is drawn. CharInfoBox keeps what it was given, because its tooltips and its
 * level-up button need it after the call has returned.
 */
#pragma once

#include "data/master/defs/defs_character.h"
#include "ui/behaviours/activators.h"
#include "ui/widgets.h"

namespace MasterData {
struct MasterCharacterInfo;
struct WASObject_CharacterInfo;
} // namespace MasterData
class CharacterAddStatEffect;
class CharacterStand;
class CharacterUIMine;
class GridBase;
class ObjectSelector;
class UIDisableLabel;
class ZantoNewBuyButton;

/// A character's defence score; grey for one the player does not own.
class CharacterScore : public Component {
public:
    void UpdateScore(const MasterData::MasterCharacterInfo& row);
    void UpdateScore(const MasterData::WASObject_CharacterInfo& info);

private:
    void _Show(float score, bool owned);

    Ref<Sprite> spriteIcon;
    Ref<UIDisableLabel> labelScoreName;
    Ref<UIDisableLabel> labelScore;

    ENGINE_COMPONENT(CharacterScore, Component, spriteIcon, labelScoreName, labelScore)
};

/// A character's plain stats from its row.
class CharacterStat : public Component {
public:
    void UpdateCharacter(const MasterData::MasterCharacterInfo& row);

private:
    Ref<Label> labelLevel;
    Ref<Label> labelHP;
    Ref<Label> labelArmor;
    Ref<Label> labelRegen;

    ENGINE_COMPONENT(CharacterStat, Component, labelLevel, labelHP, labelArmor, labelRegen)
};

/// The character screen's panel: name, level, stats with their bonuses, special skills, score and level-up.
class CharInfoBox : public Component {
public:
    /// Forgets the records that the stat rows count up from.
    void Init();
    void SetCharacterInfo(const Shared<MasterData::WASObject_CharacterInfo>& info,
                          const OptionalRef<CharacterStand>& stand);
    // Shows a character the player does not own. CharacterPopup passes the row of level 1, which
    // matches the level this overload writes on the label.
    void SetCharacterInfo(const Shared<MasterData::MasterCharacterInfo>& row);

    void OnTooltipHP();
    void OnTooltipHPRegen();
    void OnTooltipArmor();
    void OnCloseTooltip();
    void OnLevelUpButton();

    // Reads the character shown last, so its text changes with each SetCharacterInfo that is given
    // a character.
    std::string _GetToolTipMsg(CharacterStatType type) const;

private:
    // Stops the effect along with the panel, so that it is not left switched on for the next time
    // the panel appears.
    void OnDeactivate() override { RestartEffect(levelUpEffect, false); }

    void _OpenTooltip(CharacterStatType type, const SceneObject& row);
    void _SendLevelUp();
    void _OnLevelledUp();

    Ref<Label> charName;
    Ref<Label> characterLevel;
    Ref<Label> characterMaxLevel;
    Ref<Label> characterDesc;
    Ref<ObjectSelector> maxLevelSelector;
    Ref<CharacterAddStatEffect> healthStat;
    Ref<CharacterAddStatEffect> recoverStat;
    Ref<CharacterAddStatEffect> armorStat;
    Ref<CharacterUIMine> mineUI;
    OptionalRef<SceneObject> levelUpEffect;
    Ref<ZantoNewBuyButton> levelUpButton;
    Ref<GridBase> skillGrid;
    Ref<SceneObject> objectRedDot;
    OptionalRef<SceneObject> objectNewCharacter;
    Ref<CharacterScore> characterScore;

    // Set by the owned overload alone and used after a level-up. It may be empty, so it is tested
    // before use.
    OptionalRef<CharacterStand> characterStand;
    // Null while the panel shows a character that is not owned, or before it has shown one.
    // Tooltips and level-up depend on this.
    Shared<MasterData::WASObject_CharacterInfo> currentCharacterInfo;
    // The row shown last for a character not owned. It stays set when an owned character follows,
    // so it counts only while currentCharacterInfo is null.
    Shared<MasterData::MasterCharacterInfo> masterCharacterInfo;

    ENGINE_COMPONENT(CharInfoBox, Component, charName, characterLevel, characterMaxLevel, characterDesc,
                     maxLevelSelector, healthStat, recoverStat, armorStat, mineUI, levelUpEffect, levelUpButton,
                     skillGrid, objectRedDot, objectNewCharacter, characterScore)
};
