#pragma once

#include "core/prelude.h"
#include "engine/render/material.h"
#include "net/protocol/battle_enums.h"

namespace engine {
class Renderer;
}
class Unit;

/// Whether a zone's flash shows on that zone's renderers alone or on every zone's.
ENGINE_ENUM(MATERIAL_CHANGE_TYPE, CHANGE_SELECTED_DEFENCETYPE, CHANGE_ALL_DEFENCETYPE);

/// The flash material of one zone.
struct UnitEmitterMaterialSet {
    DefenseTypeEnum defenseType = DefenseTypeEnum::DefInitial;
    MATERIAL_CHANGE_TYPE changeMaterialType = MATERIAL_CHANGE_TYPE::CHANGE_SELECTED_DEFENCETYPE;
    engine::Material material;

    ENGINE_RECORD(UnitEmitterMaterialSet, defenseType, changeMaterialType, material)
};

/// One renderer of a zone, with the materials it wore when bound.
struct UnitEmitterData {
    DefenseTypeEnum defenseType = DefenseTypeEnum::DefInitial;
    Ref<engine::Renderer> renderer;
    std::optional<engine::Material> materials;
};

struct UnitEmitterDataList {
    void AddData(UnitEmitterData data) { dataList.push_back(std::move(data)); }

    std::vector<UnitEmitterData> dataList;
};

/// Flashes the part of a body that a bullet hit, for a few hundredths of a second.
class UnitEmitter : public Component {
public:
    /// Binding appends: binding the same unit again adds its renderers again.
    void RebindRenderer(const Ref<Unit>& owner);
    /// Takes fresh copies of the materials after the look changed.
    void RemappingRenderer();
    /// A hit during a flash extends it.
    void StartEmit(DefenseTypeEnum target);
    void ResetToOriginMaterials();

    std::vector<UnitEmitterMaterialSet> dataSet;
    float emitTime = 0.07f;
    bool doingEmit = false;

private:
    void OnDeactivate() override { ResetToOriginMaterials(); }

    void _StopCorutine() { StopRoutine("emitCorutine"); }
    void _RebindRenderer();
    void _RemappingRenderer();
    Routine _StartEmitCorutine(DefenseTypeEnum target);
    bool _ChangeMat(UnitEmitterDataList& list, const engine::Material* flash);
    bool _ChangeTargetMat(DefenseTypeEnum target);
    void _ChangeToOriginMat();

    Ref<Unit> _OnwerUnit;
    OrderedMap<DefenseTypeEnum, UnitEmitterDataList> _originMatList;
    DefenseTypeEnum _oldDefType = DefenseTypeEnum::DefInitial;

    ENGINE_COMPONENT(UnitEmitter, Component, dataSet, emitTime)
};
