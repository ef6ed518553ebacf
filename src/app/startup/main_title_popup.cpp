/*
 * Runs the title screen by polling. Each fixed step asks CEO whether the user data has arrived and
 * checks a flag that a RadioStation event sets once the lobby has loaded; until both hold, the
 * step mirrors CEO's progress in a label and a bar. When both hold, polling stops and the start
 * prompt appears after a short delay. End then fades the screen and closes the popup.
 */
#include "app/startup/main_title_popup.h"

#include "core/ceo.h"
#include "core/plugin_util.h"
#include "core/radio_station.h"
#include "core/settings.h"
#include "core/tutorial_link.h"
#include "core/zanto_answer.h"
#include "data/assets/asset_bundle_controller.h"
#include "data/assets/resource_manager.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "tutorials/tutorial_actions.h"
#include "ui/fade_in_out_popup.h"
#include "ui/popup_manager.h"

namespace ZANTO {

ENGINE_REGISTER(MainTitlePopup, End)

namespace {

constexpr float kPromptDelay = 0.5f;
constexpr std::string_view kDownloadPopup = "DownloadPopup";

} // namespace

void MainTitlePopup::End()
{
    // Taps are shut off first, so that a second one during the fade cannot start another.
    backCollider->SetActive(false);
    PopupManager::Open<FadeInOutPopup>(
        FadeInOutData{.autoClose = true, .fadeInDoneCallback = {this, &MainTitlePopup::EndMainTitle}});
}

void MainTitlePopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    backCollider->SetActive(false);
    startLabel->SetActive(false);
    labelState->SetActive(false);
    masterDataProgress->SetActive(false);
    labelVersion->SetText("v" + Settings::Current().version);
    // Starting from None makes the first real state count as a change in _ShowState, which then
    // sets the label.
    _state = MailTiltleState::None;

    Debug::Log("[Platform]", " LoginScene Start");
    CEO::Instance()->LoadLoginScene();
    _LoadTitle();
    PopupBase::OnOpenEnter(data, open);
}

void MainTitlePopup::OnOpenEnd()
{
    // The flag is cleared before the handler is added, so that this cannot wipe out a completion
    // that the handler has noted.
    _lobbyLevelLoaded = false;
    RadioStation::OnLoadCompleteInTitleZone.Add(this, &MainTitlePopup::_Skippable);
}

void MainTitlePopup::OnCloseEnd()
{
    // Undoes the Add of OnOpenEnd, so the event no longer calls into a popup that has closed.
    RadioStation::OnLoadCompleteInTitleZone.Remove(this, &MainTitlePopup::_Skippable);
    RadioStation::MainTileEnd();
    // The logo is null if the popup closes before the prompt was shown.
    for (const Ref<SceneObject>& instance : {_titleInstance, _logoInstance}) {
        if (instance)
            instance->DestroyNow();
    }
}

void MainTitlePopup::OnFixedStep()
{
    if (_disableUpdate)
        return;
    _CheckReady();
    _ShowState();
    _ShowDownload();
}

void MainTitlePopup::_LoadTitle()
{
    const Ref<SceneObject> artwork = ResourceManager::Instance()->Load<SceneObject>("Prefab/PopupObject/Title");
    _titleInstance = PluginUtil::Instantiate(artwork, pivotTitle);
}

void MainTitlePopup::_Skippable()
{
    // Set before the tutorial call, so that an exception there is only logged and cannot keep the
    // title waiting for the lobby.
    _lobbyLevelLoaded = true;
    try {
        TutorialActions::ChangeEventMask(backCollider, TutorialLink::Get().isPlaying());
    } catch (const std::exception& error) {
        Debug::LogFormat("[Platform]", "MainTitle Skippalbe Error : {0}", error.what());
    }
}

void MainTitlePopup::_EnableSkipButton()
{
    backCollider->SetActive(true);
    startLabel->SetActive(true);
    labelState->SetActive(false);
    masterDataProgress->SetActive(false);
    const Ref<SceneObject> logo = ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(
        "ui_logo", "ZantoLogo", LoadedAssetType::OutGameAsset);
    _logoInstance = PluginUtil::Instantiate(logo, pivotLogo);
}

void MainTitlePopup::_CheckReady()
{
    const bool userDataReceived = CEO::Instance()->userDataReceived;
    if (userDataReceived && _lobbyLevelLoaded) {
        // Without this, each fixed step during the delay would schedule another call, and every
        // call would instantiate one more logo.
        _disableUpdate = true;
        CallAfter(kPromptDelay, &MainTitlePopup::_EnableSkipButton);
        return;
    }
    Debug::LogFormat("[MainTitle]", "MainTiltle userDataReceived : {0}", userDataReceived ? "true" : "false");
    Debug::LogFormat("[MainTitle]", "MainTiltle _lobbyLevelLoaded : {0}", _lobbyLevelLoaded ? "true" : "false");
}

void MainTitlePopup::_ShowState()
{
    const Ref<CEO> ceo = CEO::Instance();
    const bool measured = ceo->mainTitleState == MailTiltleState::DecompressMasterData ||
                          ceo->mainTitleState == MailTiltleState::LoadMasterData;
    // The download popup tells how its download goes; the step's text under it would still say that updates are
    // being checked when the download is complete.
    const bool downloading = PopupManager::IsOpendPopup(kDownloadPopup);
    // A new state sets the text and decides whether the bar shows. In an unchanged state only the
    // label's visibility can need correcting: it is wrong when the label is active during a
    // download or inactive without one, which is when the two booleans are equal.
    if (ceo->mainTitleState != _state) {
        _state = ceo->mainTitleState;
        labelState->SetActive(!downloading);
        labelState->SetKey(Format("Label_MainState_{0}", _state));
        masterDataProgress->SetActive(measured);
    } else if (_state != MailTiltleState::None && labelState->IsActiveSelf() == downloading) {
        labelState->SetActive(!downloading);
    }
    if (measured) {
        masterDataProgress->SetValue(ceo->masterDataDownloadProgress);
        // P0 writes a fraction as a percentage without decimals, so 0.42 reads as 42 percent.
        labelMasterDataProgress->SetText(Format("{0:P0}", ceo->masterDataDownloadProgress));
    }
}

void MainTitlePopup::_ShowDownload()
{
    if (AssetBundleController::Instance()->state != AssetBundleController::State::DownloadAssetBundleStart)
        return;
    // Several fixed steps can pass before a queued popup opens.
    if (PopupManager::IsOpendPopup(kDownloadPopup) || CEO::Instance()->popupManager->GetOpenedPopupData(kDownloadPopup))
        return;
    ZantoAnswer::LogLoginFlow("CDN Show Download");
    PopupManager::Open(kDownloadPopup);
}

} // namespace ZANTO
