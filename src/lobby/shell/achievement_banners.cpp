/*
 * Queues achievement data and shows it one banner at a time from a frame-driven routine.
 * OnUpdateData appends to the queue and starts the routine when none is running. The routine waits
 * while _nowShowing is set, and ShowEnd clears that flag to let the next banner through.
 */
#include "lobby/shell/achievement_banners.h"

#include "engine/ui/label.h"

ENGINE_REGISTER(AchievementUI)
ENGINE_REGISTER(EditorAchievementPopup, ShowEnd, Close)

void EditorAchievementPopup::ShowEnd()
{
    achievementBanner->SetActive(false);
    _nowShowing = false;
}

void EditorAchievementPopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    // Closing stopped the routine along with the popup.
    _routineRunning = _nowShowing = false;
    achievementBanner->SetActive(false);
    PopupBase::OnOpenEnter(data, open);
    // The data that the popup opens with takes its place in the queue like later data.
    OnUpdateData(data);
}

void EditorAchievementPopup::OnUpdateData(const Any& data)
{
    // Data of another kind takes a turn and shows nothing.
    const auto* banner = data.TryGet<EditorAchievementPopupData>();
    _achievementBannerDatas.push_back(banner ? std::optional{*banner} : std::nullopt);
    if (!_routineRunning)
        StartRoutine(_ShowBanners());
}

Routine EditorAchievementPopup::_ShowBanners()
{
    _routineRunning = true;
    while (true) {
        while (_nowShowing)
            co_await engine::NextFrame{};
        if (_achievementBannerDatas.empty()) {
            co_await engine::NextFrame{};
            continue;
        }
        const std::optional<EditorAchievementPopupData> banner = std::move(_achievementBannerDatas.front());
        _achievementBannerDatas.pop_front();
        if (!banner)
            continue;
        labalAchievementID->SetText(banner->ID);
        labalAchievementProgress->SetText(FormatValue(banner->Progress, "F0"));
        // The banner spends a frame switched off with its new texts already set, so that switching
        // it on is a fresh activation.
        achievementBanner->SetActive(false);
        co_await engine::NextFrame{};
        achievementBanner->SetActive(true);
        _nowShowing = true;
    }
}
