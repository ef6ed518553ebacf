/*
 * Runs the page between two scenes from opening to closing. OnOpenEnter fills it from the master
 * data of the named scene, OnFrame then copies the scene manager's progress to the bar, and
 * OnCloseEnd releases what the page loaded. PreparePictures may run earlier, so that decoding is
 * under way before the page opens. The camera's clear mode is changed on opening and set to Depth
 * on closing, so a change to one of these steps needs the other checked.
 */
#include "ui/loading_page_popup.h"

#include "core/ceo.h"
#include "core/debug.h"
#include "core/plugin_util.h"
#include "core/tutorial_link.h"
#include "core/zq_scene_manager.h"
#include "data/assets/asset_pool.h"
#include "data/assets/resource_manager.h"
#include "data/master/master_table.h"
#include "data/master/rows/loading_pages.h"
#include "engine/render/camera.h"
#include "net/battle/network_rsv_data_holder.h"
#include "ui/controls/gauges.h"
#include "ui/extend_method.h"
#include "ui/loading_player_ui.h"
#include "ui/popup_manager.h"
#include "ui/screen_preparation.h"
#include "ui/widgets.h"

#include <set>

ENGINE_REGISTER(LoadingPagePopup);

namespace {

/// While scenes change there may be no other camera to wipe the screen.
void SetCameraClear(engine::CameraClear clear)
{
    if (const Ref<engine::Camera> camera = CEO::Instance()->popupManager->uiRenderCamera)
        camera->clear = clear;
}

/// The bundles of every picture that the page may show.
std::set<std::string> PictureBundles()
{
    // A set, because several rows may name the same bundle and it needs forgetting only once.
    std::set<std::string> bundles;
    for (const Shared<MasterData::MasterLoadingPageImage>& image : MasterTable::Instance()->master_loadingpageimage)
        if (image)
            bundles.insert(image->LoadingImageAssetBundle);
    return bundles;
}

} // namespace

void LoadingPagePopup::PreparePictures(const std::string& sceneName)
{
    const auto page = MasterTable::Instance()->GetMasterLoadingPage(sceneName);
    if (!page)
        return;
    // Every choice is started, because the page asks for its picture only later, in LoadImage.
    for (const Shared<MasterData::MasterLoadingPageImage>& image : page->GetLoadingImageChoices())
        if (image)
            ScreenPreparation::StartPicture(image->LoadingImageAssetBundle, image->LoadingImageTexture);
}

void LoadingPagePopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    // The page is filled before the base class begins to open it, so the opening already has its
    // picture and texts.
    LoadImage(data.Get<LoadingPagePopupData>().imageName);
    SetCameraClear(engine::CameraClear::Sky);
    PopupBase::OnOpenEnter({}, open);
}

void LoadingPagePopup::OnOpenEnd()
{
    // During the tutorial and in the story scene the other popups are left alone; the instances
    // are cleared in either case.
    if (!TutorialLink::Get().isPlaying() && zqSceneManager::Instance()->NowScene() != SCENE_TYPE::SCENE_STORY)
        PopupManager::CloseAll(popupBaseData.id);
    PopupManager::ClearPopupInstance();
}

void LoadingPagePopup::OnCloseEnter()
{
    SetCameraClear(engine::CameraClear::Depth);
}

// Tips and portraits are loaded as LoadingAsset, so one call here ends the life of both. The name
// of the page shown is not kept, hence the pictures of all pages are forgotten.
void LoadingPagePopup::OnCloseEnd()
{
    AssetPool::Instance()->ClearLoadedAssetByType(LoadedAssetType::LoadingAsset);
    // The pictures that were not drawn would otherwise stay decoded until the next load.
    for (const std::string& bundle : PictureBundles())
        ScreenPreparation::ForgetPictures(bundle);
}

void LoadingPagePopup::LoadImage(const std::string& imageName)
{
    const auto page = MasterTable::Instance()->GetMasterLoadingPage(imageName);
    // An unknown name leaves picture, title, tip and progress as they were, and the popup still
    // opens.
    if (!page) {
        Debug::LogErrorFormat("Invalid Loading Data : {0}", imageName);
        return;
    }
    loadingImage->SetTexture(page->GetLoadingImage());
    labelSceneName->SetText(page->GetLoadingSceneName());
    _ShowTip(page->GetLoadingTipPrefab());
    _ShowProgress(0);

    if (!loadingPlayerUI)
        return;
    const Shared<LoadingPlayerInfo> players = NetworkRsvDataHolder::Instance()->loading_playerInfo;
    loadingPlayerUI->SetActive(static_cast<bool>(players));
    if (players)
        loadingPlayerUI->UpdateUI(players);
}

void LoadingPagePopup::_ShowTip(const std::string& name)
{
    // The old tip goes before the new one is looked up, so a page without a tip does not keep the
    // previous one.
    if (_loadedTip)
        _loadedTip->DestroyNow();
    const auto tip = ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>("ui_loading", name,
                                                                                        LoadedAssetType::LoadingAsset);
    if (!tip)
        return;
    _loadedTip = PluginUtil::Instantiate(tip, pivotTip);
    if (const Ref<engine::Panel> tipPanel = _loadedTip->GetComponentInChildren<engine::Panel>(true))
        ExtendMethod::SetLayerOver(*tipPanel, *panel);
}

float LoadingPagePopup::LoadingProgressValue() const
{
    return loadingProgress->Value();
}

void LoadingPagePopup::OnFrame()
{
    constexpr float kNearlyDone = 0.99f;
    const Ref<zqSceneManager> scenes = zqSceneManager::Instance();
    // Scenes counted so far plus the share of the current one: a count of 1, a progress of 0.5 and
    // a total of 4 give 1.5 / 4 = 0.375.
    const float stepsDone = scenes->LoadingSceneProgress() + static_cast<float>(scenes->LoadingSceneCurrentCount());
    // A battle has more to set up after its scenes are loaded, so the bar stops at 99% until
    // battleInitialized is set.
    const bool awaitsBattle = scenes->nextZone == GAME_ZONE_TYPE::Battle && !scenes->battleInitialized;
    _ShowProgress(
        std::min(engine::Fraction(stepsDone, scenes->LoadingSceneTotalCount()), awaitsBattle ? kNearlyDone : 1));
}

void LoadingPagePopup::_ShowProgress(float progress)
{
    // Two lengths of the stripes from the start of the load to its end.
    constexpr float kStripesTravel = 2;
    loadingProgress->SetValue(progress);
    // The offset runs against the progress: 0.5 gives -1 and a full bar -2.
    if (progressStripes)
        progressStripes->SetSliderX(-progress * kStripesTravel);
    labelProgress->SetText(FormatValue(progress, "P0"));
}
