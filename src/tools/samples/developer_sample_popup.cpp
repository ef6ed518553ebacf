#include "tools/samples/developer_sample_popup.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/graph/state_graph.h"
#include "engine/render/camera.h"
#include "engine/ui/label.h"
#include "engine/ui/localization.h"
#include "presentation/camera/camera_render_object.h"
#include "tools/samples/popup_samples.h"
#include "tools/samples/service_samples.h"
#include "tools/samples/test_fire_controller.h"
#include "tools/samples/test_purchaser.h"
#include "ui/fade_in_out_popup.h"
#include "ui/popup_manager.h"

ENGINE_REGISTER(DeveloperSamplePopup, ToggleGameServices, ChanceTrial, QueueTestPopups, StartProjectile, OpenGridPopup,
                ShowStoryPopup, QueueOnePopup, StreamPopups, Fade, ToggleTracers, Blast, MakeGunRecord, InitializeStore,
                BuyTestProduct, RestorePurchases)

namespace {

/// The fade sample covers the screen and never lifts by itself; the bench lifts it after this long.
constexpr float kFadeShown = 1.5f;
constexpr std::string_view kTweenLine = "Tween X:";
/// The samples write plain lines, and the store's in this category; the lobby's own categories stay out of the panel.
constexpr std::string_view kStoreCategory = "[IAP]";

bool IsSampleLine(std::string_view text)
{
    return !text.starts_with('[') || text.starts_with(kStoreCategory);
}

void Show(Component& component, bool shown)
{
    component.GetObject().SetActive(shown);
}

} // namespace

void DeveloperSamplePopup::OnCreated()
{
    PopupBase::OnCreated();
    _stage = engine::Instantiate(stageTemplate);
    gameController = _stage->GetComponentInChildren<TestGameController>(true);
    fireController = _stage->GetComponentInChildren<TestFireController>(true);
    blastGraph = _stage->GetComponentInChildren<engine::StateGraph>(true);
    stageView->Init(_stage->GetComponentInChildren<engine::Camera>(true));
    // A forward shot flies a thousand seconds out, far past this small stage: the bench's tracers go to the target.
    fireController->fireType = RayBullet::MOVEMENT_TYPE::TOTARGET_MOVE;
}

void DeveloperSamplePopup::OnOpenEnter(const Any& data, const Callback<>& open)
{
    _lines.clear();
    logLabel->SetText("");
    tweenLabel->SetText("");
    _ShowStates();
    PopupBase::OnOpenEnter(data, open);
}

void DeveloperSamplePopup::OnActivate()
{
    PopupBase::OnActivate();
    _stage->SetActive(true);
    // The samples write at the info level, which listeners do not hear unless someone asks.
    _heardInfo = engine::Log::Hears(engine::LogLevel::Info);
    engine::Log::HearFrom(engine::LogLevel::Info);
    engine::Log::written.Add(this, &DeveloperSamplePopup::_OnLog);
}

void DeveloperSamplePopup::OnDeactivate()
{
    engine::Log::written.Remove(this, &DeveloperSamplePopup::_OnLog);
    if (!_heardInfo)
        engine::Log::HearFrom(engine::LogLevel::Warning);
    if (_stage)
        _stage->SetActive(false);
    PopupBase::OnDeactivate();
}

void DeveloperSamplePopup::OnDestroy()
{
    if (_stage)
        _stage->Destroy();
}

void DeveloperSamplePopup::_OnLog(const engine::LogMessage& message)
{
    // The tween is read every frame; its own line keeps it from pushing everything else out.
    if (const size_t tween = message.text.find(kTweenLine); tween != std::string::npos) {
        tweenLabel->SetText(message.text.substr(tween));
        return;
    }
    if (!IsSampleLine(message.text))
        return;
    _lines.push_back(message.text);
    while (_lines.size() > kLogLines)
        _lines.pop_front();
    logLabel->SetText(engine::Join(std::vector<std::string>{_lines.begin(), _lines.end()}, "\n"));
}

void DeveloperSamplePopup::_ShowStates()
{
    const auto onOff = [](bool on) { return engine::Localize(on ? "Dev_Samples_On" : "Dev_Samples_Off"); };
    gameServicesState->SetText(onOff(gameController->GetObject().IsActive()));
    tracerState->SetText(onOff(fireController->GetObject().IsActive()));
}

void DeveloperSamplePopup::ToggleGameServices()
{
    Show(*gameController, !gameController->GetObject().IsActive());
    if (!gameController->GetObject().IsActive())
        tweenLabel->SetText("");
    _ShowStates();
}

void DeveloperSamplePopup::ChanceTrial()
{
    gameController->Tick();
}

void DeveloperSamplePopup::QueueTestPopups()
{
    // The stream that follows the five lives on the game-services sample, so that switching it off stops the stream.
    Show(*gameController, true);
    _ShowStates();
    gameController->testPopup();
}

void DeveloperSamplePopup::StartProjectile()
{
    Show(*gameController, true);
    _ShowStates();
    gameController->StopRoutine("_StartProjectile");
    gameController->StartRoutine(gameController->_StartProjectile(), "_StartProjectile");
}

void DeveloperSamplePopup::OpenGridPopup()
{
    PopupManager::Open<TestPopup2>(TestPopup2Data{});
}

void DeveloperSamplePopup::ShowStoryPopup()
{
    // The sample shows its cut-scene as it starts, so each showing starts it afresh.
    Show(*popupController, false);
    Show(*popupController, true);
}

void DeveloperSamplePopup::QueueOnePopup()
{
    popupController->CreatePopup();
}

void DeveloperSamplePopup::StreamPopups()
{
    popupController->StopRoutine("CreatePopups");
    popupController->StartRoutine(popupController->CreatePopups(), "CreatePopups");
}

void DeveloperSamplePopup::Fade()
{
    fadeSample->SetActive(false);
    fadeSample->SetActive(true);
    CallAfterRealTime(kFadeShown, [] { PopupManager::Close("FadeInOutPopup"); });
}

void DeveloperSamplePopup::ToggleTracers()
{
    Show(*fireController, !fireController->GetObject().IsActive());
    _ShowStates();
}

void DeveloperSamplePopup::Blast()
{
    blastGraph->SendEvent(kBlastEvent);
}

void DeveloperSamplePopup::MakeGunRecord()
{
    gunLoader->Load();
    Debug::Log("TestGunLoader: an empty owned-gun record made");
}

void DeveloperSamplePopup::InitializeStore()
{
    purchaser->InitializePurchasing();
}

void DeveloperSamplePopup::BuyTestProduct()
{
    purchaser->BuyProductID();
}

void DeveloperSamplePopup::RestorePurchases()
{
    purchaser->RestorePurchase();
}
