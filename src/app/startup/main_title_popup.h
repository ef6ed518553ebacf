#pragma once

#include "core/main_title_state.h"
#include "ui/popup_base.h"

namespace engine {
class Label;
class Slider;
} // namespace engine

namespace ZANTO {

/// The title screen. It reports each step of the start-up that runs behind it, and offers to start once the profile
/// and the lobby are both in. Its closing raises OnMainTitleEnd.
class MainTitlePopup : public PopupBase {
public:
    void End();

private:
    void OnOpenEnter(const Any& data, const Callback<>& open) override;
    void OnOpenEnd() override;
    void OnCloseEnd() override;
    void OnFixedStep() override;

    void _LoadTitle();
    void _Skippable();
    void _EnableSkipButton();
    void _CheckReady();
    void _ShowState();
    void _ShowDownload();
    void EndMainTitle() { Close(); }

    /// Covers the screen and takes the tap.
    Ref<SceneObject> backCollider;
    Ref<SceneObject> startLabel;
    Ref<engine::Label> labelState;
    Ref<engine::Slider> masterDataProgress;
    Ref<engine::Label> labelMasterDataProgress;
    Ref<engine::Label> labelVersion;
    Ref<SceneObject> pivotTitle;
    Ref<SceneObject> pivotLogo;

    Ref<SceneObject> _titleInstance;
    Ref<SceneObject> _logoInstance;
    MailTiltleState _state = MailTiltleState::None;
    bool _lobbyLevelLoaded = false;
    bool _disableUpdate = false;

    ENGINE_COMPONENT(MainTitlePopup, PopupBase, backCollider, startLabel, labelState, masterDataProgress,
                     labelMasterDataProgress, labelVersion, pivotTitle, pivotLogo)
};

} // namespace ZANTO
