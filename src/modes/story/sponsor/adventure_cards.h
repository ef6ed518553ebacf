#pragma once

#include "core/prelude.h"

namespace DefsBox {
struct StoryBoxObject;
}
namespace engine {
class Label;
class Sprite;
} // namespace engine
class StoryBoxInfo;

/// One day of the sponsor week on the adventure list's sponsor card; today's stands out.
class AdditiveSponsorDay : public Component {
public:
    void UpdateDay(int day);

private:
    Ref<engine::Sprite> daySprite;
    Ref<SceneObject> todayMark;
    /// One per weekday, Monday first.
    std::vector<std::string> daySprites;
    float selectedScale = 1.2f;

    ENGINE_COMPONENT(AdditiveSponsorDay, Component, daySprite, todayMark, daySprites, selectedScale)
};

/// The sponsor card of the adventure list: the week of sponsor days and the rewards left today.
class AdditiveSponsor : public Component {
private:
    void OnActivate() override;

    Ref<SceneObject> dayTable;
    Ref<SceneObject> dayTemplate;
    Ref<engine::Label> rewardLabel;
    bool _built = false;

    ENGINE_COMPONENT(AdditiveSponsor, Component, dayTable, dayTemplate, rewardLabel)
};

/// The story card of the adventure list: the story box's progress, and its button.
class AdditiveStory : public Component {
public:
    void UpdateUI();
    bool IsWaitTime() const;
    void ShowRewardPopup();
    void WaitForEpisodeReward() { UpdateUI(); }

private:
    void OnActivate() override { UpdateUI(); }

    Ref<SceneObject> lockUI;
    Ref<SceneObject> normalUI;
    Ref<SceneObject> rewardUI;
    Ref<engine::Label> levelLabel;
    OptionalRef<StoryBoxInfo> boxInfo;
    uint32_t _boxLevel = 1;

    ENGINE_COMPONENT(AdditiveStory, Component, lockUI, normalUI, rewardUI, levelLabel, boxInfo)
};

/// A marker of the sponsor screens; it does nothing.
class SponsorBattleChecker : public Component {
    ENGINE_COMPONENT(SponsorBattleChecker, Component)
};
