// The gold truck's props. Their templates are addressed by a path rather than by a bundle, and are found among the
// built-in templates under that path.
#include "battle/flow/item_manager.h"
#include "battle/hud/gauges/hp_gauge.h"
#include "battle/hud/robbery/robbery_ui.h"
#include "battle/units/gold_truck_car.h"
#include "battle/units/props/unit_prop.h"
#include "battle/units/type_converter.h"
#include "core/debug.h"
#include "data/assets/resource_manager.h"
#include "engine/scene/templates.h"
#include "ui/object_selector.h"

namespace {

// The common start of the paths for boxes, models and position sets. It ends in a slash, so names
// are appended directly.
const std::string kCarBox = "Prefab/UnitProp/CarBox/";

// `missing` is the text logged when no template has that path. The caller gets a fresh copy or
// none, never the template.
Ref<SceneObject> CopyOf(const std::string& path, std::string_view missing)
{
    const Ref<SceneObject> original = engine::Templates::Find(path);
    if (!original) {
        Debug::LogError(std::string{missing});
        return {};
    }
    return engine::Instantiate(original);
}

// Lets an empty copy through as an empty component, so callers can chain it to `CopyOf` and check
// only the final result.
template <class T>
Ref<T> ComponentOf(const Ref<SceneObject>& copy)
{
    return copy ? copy->GetComponent<T>() : nullptr;
}

} // namespace

Ref<UnitProp> ItemManager::CreateCarLock(const Shared<cPropInfo>& info) const
{
    // Only a part of type LOCK is accepted. A wrong or missing record logs the same message as a
    // missing template.
    if (!info || info->unitpPartType != ZANTO::UNIT_PROP_TYPE::LOCK) {
        Debug::LogError("Can't Load Car Lock Prefab!!");
        return {};
    }
    const Ref<UnitProp> lock =
        ComponentOf<UnitProp>(CopyOf("Prefab/UnitProp/CarLock/Lock", "Can't Load Car Lock Prefab!!"));
    if (lock)
        lock->SetInfo(info);
    return lock;
}

Ref<PropCarBox> ItemManager::CreateCarBox(const Shared<cCarBoxInfo>& info) const
{
    if (!info)
        return {};
    // The size's name completes three paths. For a size named Big, say, they are "BoxBig",
    // "Model/Broken_BOXBig" and, after the part type's name, the whole model.
    const std::string size = EnumName(info->sizeType);
    Ref<PropCarBox> box = ComponentOf<PropCarBox>(CopyOf(kCarBox + "Box" + size, "Can't Load Car Box Prefab!!"));
    if (!box)
        return {};
    const Ref<SceneObject> model = CreateCarBoxModel(info);
    if (!model)
        return {};
    box->SetObject(model);
    box->SetInfo(info);
    // The whole model goes into the selector before the broken one. Swapping the two pushes would
    // swap what each position in `Objs` shows.
    box->objSelector->Objs.push_back(model);
    const Ref<SceneObject> broken =
        CopyOf(kCarBox + "Model/Broken_BOX" + size, "Can't Load Car Broken Box Model Prefab!!");
    if (!broken)
        return {};
    box->objSelector->Objs.push_back(broken);
    return box;
}

Ref<SceneObject> ItemManager::CreateCarBoxModel(const Shared<cCarBoxInfo>& info) const
{
    if (!info)
        return {};
    // The name is the part type followed directly by the size, so the templates must be named
    // after both enumerators.
    return CopyOf(kCarBox + "Model/" + EnumName(info->unitpPartType) + EnumName(info->sizeType),
                  "Can't Load Car Box Model Prefab!!");
}

Ref<CarBoxPositionSet> ItemManager::CreateCarBoxPositionSetHolder(const std::string& name) const
{
    return ComponentOf<CarBoxPositionSet>(
        CopyOf(kCarBox + "PositionSet/" + name, "Can't Load Car Box Position Set Holder Prefab!!"));
}

Ref<ZantoHPGauge> ItemManager::CreateHpGauge(BATTLE_OBJECT_TYPE type) const
{
    // The object type is first converted to a gauge type, and that enumerator's name is the asset
    // name in "ui_battle". A new gauge type therefore needs an asset of the same name.
    const std::string name = EnumName(zqTypeConverter::ConvertHpGaugeType(type));
    const Ref<SceneObject> original = ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(
        "ui_battle", name, LoadedAssetType::InGameAsset);
    if (!original) {
        Debug::LogErrorFormat("Can't load HP Gauge - {0}", name);
        return {};
    }
    return ComponentOf<ZantoHPGauge>(engine::Instantiate(original));
}

Ref<RobberyCarIconUI> ItemManager::CreateRobberyCarIconUI() const
{
    // Kept with the battle screen's other parts rather than among the built-in templates.
    const Ref<SceneObject> original = ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(
        "ui_battle", "RobberyCarUI", LoadedAssetType::InGameAsset);
    // The template is checked before copying, so a failed load reaches the single error below as
    // an empty component.
    const Ref<RobberyCarIconUI> car = ComponentOf<RobberyCarIconUI>(original ? engine::Instantiate(original) : nullptr);
    if (!car)
        Debug::LogError("Can't load RobberyCarIconUI");
    return car;
}
