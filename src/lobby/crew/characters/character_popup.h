#pragma once

#include "ui/grids/page_indicator.h"
#include "ui/popup_base.h"
#include "ui/widgets.h"

namespace engine {
class Antialiasing;
class Camera;
} // namespace engine
class CameraRenderObject;
class CharInfoBox;
class CharacterCostumeAndAccessoryUI;
class CharacterStand;
class LeagueLock;
class ObjectSelector;
class TalentCount;
class ZantoNewBuyButton;

struct CharacterPageGridCellData : PageGridCellData {
    uint32_t CharacterID = 0;
};

/// The dot of one character's page, marked while the character is new.
class CharacterPageGridCell : public PageGridCell {
public:
    void UpdateCellData(const Any& item) override;
    void UpdateIndicator(bool isCurrent) override;

private:
    OptionalRef<SceneObject> objectNew;
    CharacterPageGridCellData charPageCellData;
    bool lastCurrent = false;

    ENGINE_COMPONENT(CharacterPageGridCell, PageGridCell, objectNew)
};

/// The zone Character: pages through the characters on sale one at a time, with the model on the hideout's stand,
/// and buys, chooses and levels them up.
class CharacterPopup : public PopupBase {
public:
    /// Wraps round at both ends.
    void Select(int index);
    void Next() { Select(currentCharacterIndex + 1); }
    void Prev() { Select(currentCharacterIndex - 1); }
    /// Shows the same character again, for the prices a tutorial's end gives back, with what it is trying on.
    void UpdateUI();
    void InitPage();
    void Buy();
    void Equip();
    void OnTalent();
    void OnBackButton();
    /// Turns the stand about its own up axis.
    void Drag(float dx, float dy);
    void DragStart() {}
    void DragEnd() {}

    int currentCharacterIndex = 0;
    uint32_t currentCharacterID = 0;
    bool isMine = false;

private:
    void UpdateButtons();
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnOpenEnd() override;
    void OnCloseEnter() override;
    void OnCloseEnd() override;

    void _OnBought();
    void _OnChosen();

    Ref<CharInfoBox> charInfoBox;
    Ref<SceneObject> characterSelectBtns;
    Ref<CharacterCostumeAndAccessoryUI> costumeAndAccessory;
    Ref<Button> equipButton;
    Ref<ZantoNewBuyButton> buyButton;
    Ref<ObjectSelector> buttonSelector;
    Ref<LeagueLock> leagueLock;
    Ref<Picture> characterRender;
    Ref<CameraRenderObject> cameraRender;
    Ref<PageIndicator> pageIndicator;
    Ref<TalentCount> talentCount;

    OptionalRef<CharacterStand> characterStand;
    /// Smooths the stand's picture while the screen shows it.
    OptionalRef<engine::Antialiasing> anti;
    OptionalRef<engine::Camera> _camera;
    engine::LayerMask preCullMask;
    Quat characterStandRotateOrigin{1, 0, 0, 0};

    ENGINE_COMPONENT(CharacterPopup, PopupBase, charInfoBox, characterSelectBtns, costumeAndAccessory, equipButton,
                     buyButton, buttonSelector, leagueLock, characterRender, cameraRender, pageIndicator, talentCount)
};
