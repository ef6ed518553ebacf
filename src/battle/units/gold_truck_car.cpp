/*
 * Builds a truck's cargo from its record and keeps the boxes hidden until the lock dies. SetInfo
 * stores the record; Init then makes the lock and the boxes, runs the shared car setup and
 * switches the boxes off. Each box gets its place from a layout object that tracks which slots are
 * taken. The lock's death callback leads to OpenDoor, which switches the boxes on.
 */
#include "battle/units/gold_truck_car.h"

#include "battle/flow/item_manager.h"
#include "battle/units/props/unit_prop.h"
#include "core/plugin_util.h"
#include "data/battle/unit_info.h"
#include "engine/scene/templates.h"
#include "ui/object_selector.h"

ENGINE_REGISTER(CarBoxPosition)
ENGINE_REGISTER(CarBoxPositionSet)
ENGINE_REGISTER(GoldTruckCar, OpenDoor)

// ---- The box layout

Ref<CarBoxPositionSet> CarBoxPositionSet::CreateCarBoxPositionSet(const std::string& name)
{
    const Ref<CarBoxPositionSet> set = ItemManager::Instance()->CreateCarBoxPositionSetHolder(name);
    if (set)
        set->Init();
    return set;
}

void CarBoxPositionSet::Init()
{
    // Entries follow the order of posSets, because GetIndex uses one index for both lists. Running
    // this again frees every slot.
    locateInfo.clear();
    for (int i = 0; i < std::ssize(posSets); ++i)
        locateInfo.push_back({.located = false, .posSetIndex = i});
}

// With two slots of one size, three boxes of that size get the first index, the second, and then
// -1. Until Init has filled locateInfo the answer is -1 as well.
int CarBoxPositionSet::GetIndex(ZANTO::UNIT_BOX_SIZE_TYPE sizeType)
{
    for (int i = 0; i < std::ssize(posSets) && i < std::ssize(locateInfo); ++i) {
        if (posSets[i] && posSets[i]->sizeType == sizeType && !locateInfo[i].located) {
            locateInfo[i].located = true;
            return i;
        }
    }
    return -1;
}

Ref<PropCarBox> CarBoxPositionSet::Locate(const Ref<SceneObject>& model, ZANTO::UNIT_BOX_SIZE_TYPE sizeType)
{
    // The fallback below reads posSets[0], so an empty layout has to leave here.
    if (posSets.empty())
        return {};
    const int index = GetIndex(sizeType);
    // With no free slot of that size, the box shares the first slot.
    const Ref<PropCarBox> box = _GetPropCarBox(posSets[index < 0 ? 0 : index]);
    if (box && model && box->childModelPos)
        PluginUtil::AttachObject(model, box->childModelPos);
    return box;
}

Ref<PropCarBox> CarBoxPositionSet::_GetPropCarBox(const Ref<CarBoxPosition>& slot)
{
    return slot ? slot->GetComponent<PropCarBox>() : nullptr;
}

// ---- The truck

void GoldTruckCar::OnCreate()
{
    // Unlike other battle cars it looks up no broken-state graph, shake or animator.
    AddInitComponent();
}

void GoldTruckCar::SetInfo(const Shared<cUnitBaseInfo>& info)
{
    ZantoCar::SetInfo(info);
    truckInfo = info.As<cGoldTruck>();
}

void GoldTruckCar::Init()
{
    // SetInfo has to come first: without a truck record there is neither lock nor boxes, and only
    // the shared car setup runs.
    if (truckInfo) {
        _CreateLock();
        _CreateBoxes();
    }
    ZantoCar::Init();
    // The boxes stay active while they are filled in and while the base class sets up, and are
    // hidden only after that.
    for (const Ref<PropCarBox>& box : boxProps)
        if (box)
            box->GetObject().SetActive(false);
}

void GoldTruckCar::OpenDoor()
{
    for (const Ref<PropCarBox>& box : boxProps)
        if (box)
            box->GetObject().SetActive(true);
}

void GoldTruckCar::_CreateLock()
{
    lockProp = ItemManager::Instance()->CreateCarLock(truckInfo->lockInfo);
    if (!lockProp) {
        Debug::LogError("Cant create propOBJ!");
        return;
    }
    if (lockAttachment)
        lockProp->GetObject().SetParent(lockAttachment);
    lockProp->SetPlayer(OwnerPlayer);
    lockProp->GenHitBox();
    lockProp->dieCallback = {this, &GoldTruckCar::OpenDoor};
}

void GoldTruckCar::_CreateBoxes()
{
    if (!truckInfo->boxInfo)
        return;
    boxSet = CarBoxPositionSet::CreateCarBoxPositionSet(truckInfo->boxInfo->boxPositionSetName);
    if (!boxSet)
        return;
    if (boxAttachment)
        PluginUtil::AttachObject(boxSet->GetObject(), boxAttachment);
    for (const Shared<cCarBoxInfo>& record : truckInfo->boxInfo->boxes) {
        const Ref<SceneObject> model = ItemManager::Instance()->CreateCarBoxModel(record);
        if (!model)
            continue;
        const Ref<PropCarBox> box = boxSet->Locate(model, record->sizeType);
        if (!box)
            continue;
        box->SetInfo(record);
        box->SetPlayer(OwnerPlayer);
        box->GenHitBox();
        // The intact model goes in ahead of the broken copy, so in a selector that starts empty 0
        // is intact and 1 is broken.
        box->objSelector->Objs.push_back(model);
        // The name ends in the enumerator's own spelling, so renaming a size breaks the lookup,
        // and the box then gets no broken model.
        const std::string brokenName =
            "Prefab/UnitProp/CarBox/Model/Broken_BOX" + std::string{EnumName(record->sizeType)};
        if (const Ref<SceneObject> broken = engine::Templates::Find(brokenName)) {
            const Ref<SceneObject> copy = engine::Instantiate(broken);
            box->objSelector->Objs.push_back(copy);
            if (box->childModelPos)
                PluginUtil::AttachObject(copy, box->childModelPos);
        }
        box->objSelector->Select(0);
        boxProps.push_back(box);
    }
}
