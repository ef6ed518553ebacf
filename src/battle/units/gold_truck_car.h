#pragma once

#include "battle/units/cars/zanto_car.h"
#include "data/battle/unit_prop_types.h"

class PropCarBox;
class UnitProp;
struct cGoldTruck;

/// One slot of a box layout, for boxes of one size. The same object carries the slot's box.
class CarBoxPosition : public Component {
public:
    ZANTO::UNIT_BOX_SIZE_TYPE sizeType = ZANTO::UNIT_BOX_SIZE_TYPE::NONE;

    ENGINE_COMPONENT(CarBoxPosition, Component, sizeType)
};

/// Whether a slot of a layout has been handed out.
struct CarBoxLocateInfo {
    bool located = false;
    int posSetIndex = 0;
};

/// Where a gold truck's boxes stand: each slot is handed out once, to the first box of its size.
class CarBoxPositionSet : public Component {
public:
    /// A fresh layout from its template, ready to hand out slots; none when there is no such template.
    static Ref<CarBoxPositionSet> CreateCarBoxPositionSet(const std::string& name);

    void Init();
    /// Hangs the model in the first free slot of its size, or in the first slot when none is free, and gives that
    /// slot's box.
    Ref<PropCarBox> Locate(const Ref<SceneObject>& model, ZANTO::UNIT_BOX_SIZE_TYPE sizeType);
    /// Takes the first free slot of that size; -1 when none is free.
    int GetIndex(ZANTO::UNIT_BOX_SIZE_TYPE sizeType);

    std::vector<Ref<CarBoxPosition>> posSets;
    std::vector<CarBoxLocateInfo> locateInfo;

private:
    static Ref<PropCarBox> _GetPropCarBox(const Ref<CarBoxPosition>& slot);

    ENGINE_COMPONENT(CarBoxPositionSet, Component, posSets)
};

/// A battle car that carries a lock and a load of boxes: the boxes stay hidden until the lock is broken.
class GoldTruckCar : public ZantoCar {
public:
    BATTLE_OBJECT_TYPE GetBattleObjectType() const override { return BATTLE_OBJECT_TYPE::GOLDTRUCK; }
    void SetInfo(const Shared<cUnitBaseInfo>& info) override;
    void Init() override;
    void OnStart() override {}
    void Die() override {}

    /// The lock died: every box shows.
    void OpenDoor();

    Shared<cGoldTruck> truckInfo;
    OptionalRef<SceneObject> lockAttachment;
    OptionalRef<SceneObject> boxAttachment;
    Ref<CarBoxPositionSet> boxSet;
    Ref<UnitProp> lockProp;
    std::vector<Ref<PropCarBox>> boxProps;

protected:
    void OnCreate() override;

private:
    void _CreateLock();
    void _CreateBoxes();

    ENGINE_COMPONENT(GoldTruckCar, ZantoCar, lockAttachment, boxAttachment)
};
