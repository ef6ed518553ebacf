#pragma once

#include "core/prelude.h"
#include "engine/ui/touch.h"

class CarSkinInfo;
class CharacterPopup;

/// Lies over a stand's picture and hands the drags on it to whoever turns the stand.
class DragStand : public Component, public engine::TouchHandler {
public:
    void OnDragStart() override {}
    void OnDragEnd() override {}
    virtual void OnDrag(float /*dx*/, float /*dy*/) {}

private:
    void OnDrag(Vec2 delta) final;

    ENGINE_COMPONENT(DragStand, Component)
};

class DragStandCharacter : public DragStand {
public:
    void OnDragEnd() override;
    void OnDrag(float dx, float dy) override;

private:
    Ref<CharacterPopup> characterPopup;

    ENGINE_COMPONENT(DragStandCharacter, DragStand, characterPopup)
};

class DragStandCar : public DragStand {
public:
    void OnDragEnd() override;
    void OnDrag(float dx, float dy) override;

private:
    Ref<CarSkinInfo> carSkinInfo;

    ENGINE_COMPONENT(DragStandCar, DragStand, carSkinInfo)
};
