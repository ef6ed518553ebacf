/*
 * Flashes a body by overwriting its renderers' materials and later writing back the copies kept
 * from binding. Renderers are grouped by body zone, and a hit looks up the material set of its
 * zone to paint that zone or all of them. One named routine times the flash, while doingEmit and
 * _oldDefType tell the next hit what is still showing.
 */
#include "battle/units/unit_emitter.h"

#include "battle/units/hit_box.h"
#include "battle/units/unit.h"
#include "engine/render/renderer.h"

ENGINE_REGISTER(UnitEmitter)

void UnitEmitter::RebindRenderer(const Ref<Unit>& owner)
{
    _OnwerUnit = owner;
    _RebindRenderer();
}

void UnitEmitter::_RebindRenderer()
{
    if (!_OnwerUnit)
        return;
    for (const Ref<engine::Renderer>& renderer : _OnwerUnit->GetObject().GetComponentsInChildren<engine::Renderer>()) {
        // A hit box decides the zone before a marker does; a renderer with neither is filed under
        // DefInitial.
        DefenseTypeEnum zone = DefenseTypeEnum::DefInitial;
        if (const Ref<HitBox> hitBox = renderer->GetComponent<HitBox>())
            zone = hitBox->defenseType;
        else if (const Ref<HitBoxDefenseType> marker = renderer->GetComponent<HitBoxDefenseType>())
            zone = marker->defenseType;
        _originMatList[zone].AddData({zone, renderer, renderer->GetMaterial()});
    }
}

void UnitEmitter::RemappingRenderer()
{
    _RemappingRenderer();
}

void UnitEmitter::_RemappingRenderer()
{
    // Whatever the renderers wear now becomes the original look, so this must not run during a
    // flash, or the flash material would be kept as the original.
    for (auto& [zone, list] : _originMatList)
        for (UnitEmitterData& data : list.dataList)
            if (data.renderer)
                data.materials = data.renderer->GetMaterial();
}

void UnitEmitter::StartEmit(DefenseTypeEnum target)
{
    // Stopping the routine leaves the flash material and doingEmit as they are, which is how the
    // new routine knows that a flash is running.
    _StopCorutine();
    StartRoutine(_StartEmitCorutine(target), "emitCorutine");
}

void UnitEmitter::ResetToOriginMaterials()
{
    _StopCorutine();
    _ChangeToOriginMat();
    doingEmit = false;
}

Routine UnitEmitter::_StartEmitCorutine(DefenseTypeEnum target)
{
    // A second hit on the same zone paints nothing and only restarts the wait: with 0.07 seconds,
    // a hit 0.05 into a flash ends it at about 0.12. A hit on another zone paints over what shows,
    // and the end restores both.
    const bool showing = doingEmit && _oldDefType == target;
    const bool changed = !showing && _ChangeTargetMat(target);
    if (!changed && !doingEmit)
        co_return;
    _oldDefType = target;
    doingEmit = true;
    co_await engine::Seconds(emitTime);
    _ChangeToOriginMat();
    doingEmit = false;
}

// A null flash means restoring each renderer's own stored material. The result is true if at least
// one renderer was written.
bool UnitEmitter::_ChangeMat(UnitEmitterDataList& list, const engine::Material* flash)
{
    // A renderer that has gone with its piece (a body thrown off, a wreck's loose parts) is no fault: its entry goes.
    std::erase_if(list.dataList, [](const UnitEmitterData& data) { return !data.renderer; });
    bool changed = false;
    for (UnitEmitterData& data : list.dataList) {
        if (!data.materials) {
            Debug::LogErrorFormat("UnitEmitter emitData is null : {0}", GetObject().name);
            continue;
        }
        data.renderer->GetMaterial() = flash ? *flash : *data.materials;
        changed = true;
    }
    return changed;
}

bool UnitEmitter::_ChangeTargetMat(DefenseTypeEnum target)
{
    const auto set = std::ranges::find(dataSet, target, &UnitEmitterMaterialSet::defenseType);
    if (set == dataSet.end())
        return false;
    if (set->changeMaterialType == MATERIAL_CHANGE_TYPE::CHANGE_ALL_DEFENCETYPE) {
        bool changed = false;
        // _ChangeMat stands before the || on purpose: the other way round, the first painted zone
        // would short-circuit the rest and leave them unpainted.
        for (auto& [zone, list] : _originMatList)
            changed = _ChangeMat(list, &set->material) || changed;
        return changed;
    }
    UnitEmitterDataList* list = _originMatList.Find(set->defenseType);
    return list && _ChangeMat(*list, &set->material);
}

void UnitEmitter::_ChangeToOriginMat()
{
    for (auto& [zone, list] : _originMatList)
        _ChangeMat(list, nullptr);
}
