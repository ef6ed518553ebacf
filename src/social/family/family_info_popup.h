/*
 * Holds the form that founds a family or edits one, along with the data its opener hands over.
 * Whether that data carries a family decides the InfoType, and with it the request that
 * SendConfirm sends. The button handlers only change the values kept here; nothing is sent before
 * the player confirms.
 */
#pragma once

#include "social/family/defs_family.h"
#include "ui/popup_base.h"
#include "ui/widgets.h"

namespace engine {
class TextInput;
}

namespace ZANTO::Family {

// The popup keeps a copy in _data, so OpenChatTab is still at hand when the answer to the request
// arrives.
struct FamilyInfoPopupData {
    /// The family to change; none to found one.
    Shared<MasterData::WASObject_Family> info;
    /// Run once a family has been founded.
    Callback<> OpenChatTab;
};

/// Founds a family, or changes the settings of the player's own.
class FamilyInfoPopup : public PopupBase {
public:
    ENGINE_NESTED_ENUM(InfoType, None, Create, Setting);

    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    /// The mark chosen in the mark selector.
    void OnUpdateData(const Any& data) override;

    void SendConfirm();
    void CheckFamilyName();
    void IncreseFameCondtion();
    void DecreseFameCondtion();
    void IncreseJoinType();
    void DecreseJoinType();
    void OpenFamilyMarkSelectorPopup();

private:
    void UpdateFamilyMark(uint32_t id);
    void _UpdateFameCondition();
    void _UpdateJoinType();
    void _CreateFamily();
    void _ChangeFamilySetting();
    void _OnCreated();

    Ref<Label> title;
    Ref<Label> familyName;
    Ref<Picture> familyMark;
    Ref<SceneObject> createName;
    Ref<engine::TextInput> familyNameField;
    Ref<engine::TextInput> descriptionField;
    Ref<Label> fameCondtion;
    Ref<Button> increseFameConditionBtn;
    Ref<Button> decreseFameConditionBtn;
    // One press moves the fame condition by this much, less where 0 or maxFameCondition is nearer.
    int fameConditionIncrement = 200;
    int maxFameCondition = 3000;
    // Button presses keep this between 0 and maxFameCondition; opening takes over the family's own
    // value unclamped.
    int _fameCondition = 0;
    // The mark that the next request carries. Opening resets it to 1, and after that it changes
    // only to a mark that could be shown.
    uint32_t _familyMarkID = 1;
    Ref<Label> joinType;
    Ref<Button> increseJoinTypeBtn;
    Ref<Button> decreseJoinTypeBtn;
    Ref<Label> buttonLabel;
    Ref<Button> confirmButton;
    // Set on each opening. While it is None, SendConfirm sends nothing.
    InfoType type = InfoType::None;
    FamilyJoinType _joinType = FamilyJoinType::Public;
    FamilyInfoPopupData _data;

    ENGINE_COMPONENT(FamilyInfoPopup, PopupBase, title, familyName, familyMark, createName, familyNameField,
                     descriptionField, fameCondtion, increseFameConditionBtn, decreseFameConditionBtn,
                     fameConditionIncrement, maxFameCondition, joinType, increseJoinTypeBtn, decreseJoinTypeBtn,
                     buttonLabel, confirmButton)
};

} // namespace ZANTO::Family
