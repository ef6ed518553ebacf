#pragma once

#include "platform/publisher/kex_results.h"
#include "ui/popup_base.h"

namespace engine {
class Picture;
}

/// The campaigns that the player has asked not to see again today.
struct IgnoredCampaigns {
    /// Empty when the stored marks are of another day, or are not marks at all.
    static std::vector<int> Load();
    /// An empty list leaves what is stored.
    static void Save(const std::vector<int>& ids);
};

/// Shows the publisher's banners one after the other. Its data is a std::vector<KEX_Front_data>.
class KexCrossPromotionPopup : public PopupBase {
public:
    void Close() override;

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnOpenEnd() override { StartRoutine(LoadTexture()); }
    void OnEventCustomBackBtn() override { NextInfo(); }

    void ApplyIgnoreList();
    Routine LoadTexture();
    void NextInfo();
    void OnIgnore();

    Ref<engine::Picture> _Texture;
    /// The check mark.
    Ref<SceneObject> _IgnoreBtn;
    Ref<SceneObject> window;

    std::vector<KEX_Front_data> _DataList;
    std::vector<int> IgnoreList;
    std::optional<KEX_Front_data> showingData;
    bool DoNext = false;

    ENGINE_COMPONENT(KexCrossPromotionPopup, PopupBase, _Texture, _IgnoreBtn, window)
};
