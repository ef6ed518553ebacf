#pragma once

#include "ui/popup_base.h"

#include <deque>

namespace engine {
class Label;
}

/// The battle screen's place for the battle server's achievement messages. It stays hidden: the achievements
/// themselves are counted by the platform.
class AchievementUI : public Component {
public:
    /// The target of the battle server's achievement count.
    void CheckAchievement(int id, int count) {}

    Ref<SceneObject> objectUI;
    Ref<engine::Label> labelName;
    Ref<engine::Label> labelDesc;

private:
    void OnCreate() override { objectUI->SetActive(false); }

    std::vector<uint32_t> notificatedGameGuideList;

    ENGINE_COMPONENT(AchievementUI, Component, objectUI, labelName, labelDesc)
};

struct EditorAchievementPopupData {
    EditorAchievementPopupData(std::string id, float progress) : ID(std::move(id)), Progress(progress) {}

    std::string ID;
    float Progress = 0;
};

/// Shows achievement banners one at a time, as they are handed to it. The banner's own presentation calls ShowEnd
/// once it has been seen long enough.
class EditorAchievementPopup : public PopupBase {
public:
    void ShowEnd();

    Ref<SceneObject> achievementBanner;
    Ref<engine::Label> labalAchievementID;
    Ref<engine::Label> labalAchievementProgress;

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnUpdateData(const Any& data) override;
    Routine _ShowBanners();

    bool _nowShowing = false;
    std::deque<std::optional<EditorAchievementPopupData>> _achievementBannerDatas;
    bool _routineRunning = false;

    ENGINE_COMPONENT(EditorAchievementPopup, PopupBase, achievementBanner, labalAchievementID, labalAchievementProgress)
};
