#pragma once

#include "core/prelude.h"

namespace engine {
class Texture;
}

namespace MasterData {

struct MasterLoadingPageImage;

/// What is shown while a scene loads. Pictures and tips are drawn at random from groups of rows; the last row
/// of a group of several is never drawn.
struct MasterLoadingPage {
    Shared<engine::Texture> GetLoadingImage() const;
    /// The pictures that GetLoadingImage draws from.
    std::vector<Shared<MasterLoadingPageImage>> GetLoadingImageChoices() const;
    /// The name of a tip's template, fitting the lobby or the kind of battle that comes next.
    std::string GetLoadingTipPrefab() const;
    std::string GetLoadingSceneName() const;

    uint32_t ID = 0;
    std::string Scene;
    uint32_t LoadingImage_TloadingPageImage_ID = 0;
    std::string SceneNameLocalKey;
    uint32_t PvP_TloadingPageTip_ID = 0;
    uint32_t Story_TloadingPageTip_ID = 0;
    uint32_t Sponsor_TloadingPageTip_ID = 0;
    uint32_t Agit_TloadingPageTip_ID = 0;

    ENGINE_RECORD(MasterLoadingPage, ID, Scene, LoadingImage_TloadingPageImage_ID, SceneNameLocalKey,
                  PvP_TloadingPageTip_ID, Story_TloadingPageTip_ID, Sponsor_TloadingPageTip_ID, Agit_TloadingPageTip_ID)
};

struct MasterLoadingPageImage {
    Shared<engine::Texture> GetLoadingImage() const;

    uint32_t ID = 0; ///< Shared by the rows of a group.
    std::string Name;
    std::string LoadingImageAssetBundle;
    std::string LoadingImageTexture;

    ENGINE_RECORD(MasterLoadingPageImage, ID, Name, LoadingImageAssetBundle, LoadingImageTexture)
};

struct MasterLoadingPageTip {
    uint32_t ID = 0; ///< Shared by the rows of a group.
    std::string Prefab_Tip;

    ENGINE_RECORD(MasterLoadingPageTip, ID, Prefab_Tip)
};

} // namespace MasterData
