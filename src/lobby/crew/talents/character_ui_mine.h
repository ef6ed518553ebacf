#pragma once

#include "ui/widgets.h"

/// How the character screen looks for a character that the player owns, and for one not owned: a grey picture,
/// dimmed labels, and objects that show for one or the other.
class CharacterUIMine : public Component {
public:
    void UpdateUI(bool isMine);

private:
    /// Shows the owned list and hides the other, or the reverse.
    void SetObjectEnable(bool enableValue);
    void OnDeactivate() override;

    OptionalRef<Sprite> characterIcon;
    engine::SpriteName enableIconName;
    engine::SpriteName disableIconName;
    std::vector<Ref<Label>> labels1;
    std::vector<Ref<Label>> labels2;
    Color labelColor1{1, 1, 1, 1};
    Color labelColor2{1, 1, 1, 1};
    Color disableColor{0.5f, 0.52f, 0.6f, 1};
    std::vector<Ref<SceneObject>> showObjects;
    std::vector<Ref<SceneObject>> hideObjects;
    /// Turned grey for a character not owned: the picture of the stand.
    OptionalRef<Sprite> colorCorrection;

    bool _wasGray = false;

    ENGINE_COMPONENT(CharacterUIMine, Component, characterIcon, enableIconName, disableIconName, labels1, labels2,
                     labelColor1, labelColor2, disableColor, showObjects, hideObjects, colorCorrection)
};

/// The talent points that a purchase brings; hidden for none.
class TalentCount : public Component {
public:
    void UpdateTalentCount(uint32_t count);

private:
    Ref<Label> countLabel;

    ENGINE_COMPONENT(TalentCount, Component, countLabel)
};
