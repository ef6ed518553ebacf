#pragma once

#include "core/prelude.h"

class SponsorBattleUI;

/// The sponsor day last introduced on this device.
struct SponsorSaveData {
    uint32_t SponsorID = 0;
    DateTime playTime;

    ENGINE_RECORD(SponsorSaveData, SponsorID, playTime)
};

/// The sponsor's page as it opens: the company's cut-in the first time a sponsor day is seen, then the battle panel.
class SponsorBattleOpenUI : public Component {
public:
    static constexpr char kSaveFile[] = "Sponsor";

    /// `callBack` runs once the cut-in is done or not due.
    void InitSponsor(Callback<> callBack);
    void OnEndPopup();
    /// Whether the cut-in is due for today's sponsor.
    static bool CheckFirstOpen();
    /// The cut-in's graph calls this when it is done.
    void OnSkipOpenUI();

private:
    void _InitOpen();
    void _ShowOpenUI();
    void _HideOpenUI();
    void _ShowBattleUI();
    void _SaveSponsorData();

    Ref<SponsorBattleUI> battleUI;
    float timeBattleUIOpen = 1.5f;
    Ref<SceneObject> _openObject;
    uint32_t _sponsorID = 0;
    Callback<> _callBack;

    ENGINE_COMPONENT(SponsorBattleOpenUI, Component, battleUI, timeBattleUIOpen)
};
