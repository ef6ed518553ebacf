/*
 * Walks the player through the bundle download while AssetBundleController does the work. The
 * popup opens with the question and the total size. OnDownloadOK clears the controller's
 * `waitAssetBundleDownload` and swaps the question for the progress view, OnFrame polls the
 * controller for what to show, and OnTouchScreenBtn closes the popup and clears
 * `waitDownloadSkip`. The two flags are the popup's only answers to the controller.
 */
#include "core/ceo.h"
#include "core/zanto_answer.h"
#include "data/assets/asset_bundle_controller.h"
#include "ui/popup_base.h"
#include "ui/widgets.h"

/// Asks before the asset bundles are downloaded, shows how far they have come, and waits for a touch at the end.
class DownloadPopup : public PopupBase {
    // Sets all four panels, because OnDownloadOK and OnFrame switch them later and leave them
    // switched.
    void OnOpenEnter(const Any& data, const Callback<>& open) override
    {
        CEO::Instance()->ShowLoadingIndicator(false);
        objectInfoDownloadCheck->SetActive(true);
        objectDownloading->SetActive(false);
        objectProgress->SetActive(true);
        objectTouchText->SetActive(false);
        // Read once here, so the controller must know the total before the popup opens.
        labelDownloadSize->SetText(
            AssetBundleController::DownloadSizeText(AssetBundleController::Instance()->totalAssetDownloadSize));
        PopupBase::OnOpenEnter(data, open);
    }

    void OnFrame() override
    {
        const Ref<AssetBundleController> update = AssetBundleController::Instance();
        Debug::Log("[CDN]",
                   Format("Download CDN : ( BundleSize {0} * CurProgress {1} + AcumBundleSize {2} ) / totaSize {3}",
                          update->CurDownloadBundleSize(), update->CurDownloadProgress(),
                          update->AcumDownloadBundleSize(), update->totalAssetDownloadSize));
        _ShowProgress(engine::Fraction(update->CurDownloadBundleSize(), update->totalAssetDownloadSize));
        // A bundle named "ui_popup" looks for the text "ui_popup_LodingText", and one without a
        // text of its own shows the default.
        const std::string ownText = Format("{0}_LodingText", update->CurDownloadBundleName());
        labelDoing->SetKey(engine::Localization::Has(ownText) ? ownText : "Default_LodingText");

        // Runs again on each frame spent in this state, which only repeats the same two settings.
        if (update->state == AssetBundleController::State::DownloadAssetBundleEnd) {
            objectProgress->SetActive(false);
            objectTouchText->SetActive(true);
        }
    }

    void OnDownloadOK()
    {
        ZantoAnswer::LogLoginFlow("CDN Download Start");
        AssetBundleController::Instance()->waitAssetBundleDownload = false;
        objectInfoDownloadCheck->SetActive(false);
        objectDownloading->SetActive(true);
        // Placeholders until the next OnFrame fills in the controller's figures.
        _ShowProgress(0);
        labelDoing->SetText("");
    }

    void OnTouchScreenBtn()
    {
        Close();
        AssetBundleController::Instance()->waitDownloadSkip = false;
    }

    void _ShowProgress(float share)
    {
        // `share` is a fraction of one: 0.42 is shown as 42 percent.
        downloadProgress->SetValue(share);
        labelProgress->SetText(Format("{0:P0}", share));
    }

    Ref<Slider> downloadProgress;
    Ref<Label> labelProgress;
    Ref<Label> labelDoing;
    Ref<Label> labelDownloadSize;
    Ref<SceneObject> objectInfoDownloadCheck;
    Ref<SceneObject> objectDownloading;
    Ref<SceneObject> objectProgress;
    Ref<SceneObject> objectTouchText;

    ENGINE_COMPONENT(DownloadPopup, PopupBase, downloadProgress, labelProgress, labelDoing, labelDownloadSize,
                     objectInfoDownloadCheck, objectDownloading, objectProgress, objectTouchText)
};
ENGINE_REGISTER(DownloadPopup, OnDownloadOK, OnTouchScreenBtn)
