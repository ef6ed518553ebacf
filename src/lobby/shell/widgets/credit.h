#pragma once

#include "core/prelude.h"
#include "core/settings.h"
#include "core/zones.h"

namespace engine {
class Label;
}

/// The credits, with their own music while they show.
class Credit : public Component {
public:
    /// Hides the credits of the options' coupon panel.
    void CallCloseCredit();

    GAME_ZONE_TYPE prevZone = GAME_ZONE_TYPE::None;

private:
    void OnActivate() override;
    void OnDeactivate() override;

    ENGINE_COMPONENT(Credit, Component)
};

/// The version of the game, and the kind of build when it is not the live one.
class VersionInfo : public Component {
public:
    static std::string Describe(BuildType build, const std::string& version);

    Ref<engine::Label> labelVersion;

private:
    void OnActivate() override;

    ENGINE_COMPONENT(VersionInfo, Component, labelVersion)
};
