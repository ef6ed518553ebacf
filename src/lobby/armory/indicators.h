#pragma once

#include "core/prelude.h"

/// The two badges of the lobby: the new mark (won and not looked at yet) and the red dot (can be levelled up now).
/// Where the new mark shows, the red dot does not.
class BaseIndicator : public Component {
public:
    BaseIndicator() = default;

protected:
    /// The new mark, and the red dot only when there is no new mark.
    void ShowMarks(bool isNew, bool canLevelUp) const;

    OptionalRef<SceneObject> newIndicator;
    OptionalRef<SceneObject> redDotIndicator;

    ENGINE_COMPONENT(BaseIndicator, Component, newIndicator, redDotIndicator)
};

/// On an add-on's card and on its information panel, which asks for the red dot alone.
class AddOnIndicator : public BaseIndicator {
public:
    void UpdateIndicator(uint32_t addOnID, bool onlyRedDot);

    ENGINE_COMPONENT(AddOnIndicator, BaseIndicator)
};

/// On the lobby's button to the add-ons and accessories.
class AddOnAndAccessoryIndicator_Lobby : public BaseIndicator {
public:
    void UpdateIndicator();

private:
    void OnActivate() override { UpdateIndicator(); }

    ENGINE_COMPONENT(AddOnAndAccessoryIndicator_Lobby, BaseIndicator)
};

/// On a gun's cell.
class GunIndicator_List : public BaseIndicator {
public:
    void UpdateIndicator(uint32_t gunID);

    ENGINE_COMPONENT(GunIndicator_List, BaseIndicator)
};

/// On the lobby's button to the armory.
class GunIndicator_Lobby : public BaseIndicator {
public:
    void UpdateIndicator();

private:
    void OnActivate() override { UpdateIndicator(); }

    ENGINE_COMPONENT(GunIndicator_Lobby, BaseIndicator)
};

/// On a gun company's button: a new gun of the company, or one of its guns that can be levelled up.
class GunCompanyGunAlram : public BaseIndicator {
public:
    void UpdateIndicatorGunCompany(uint32_t companyID);

    ENGINE_COMPONENT(GunCompanyGunAlram, BaseIndicator)
};
