#pragma once

#include "core/singleton.h"

#include <unordered_map>

class zqObjectPool;

struct ObjectPoolData {
    int initSize = 12;
    /// Whether an exhausted pool grows. If not, it hands out its oldest live copy again, as that stands.
    bool increasement = true;
    int increasementSize = 1;

    ENGINE_RECORD(ObjectPoolData, initSize, increasement, increasementSize)
};

/// On every pooled copy. Each time the copy is handed out it is back in its template's local placement.
class zqObjectPoolElement : public Component {
public:
    void Despawn();
    /// After that much game time, unless the copy has been given back by then. A timed call, so that hiding the copy
    /// meanwhile does not keep it out of its pool for good.
    void Despawn(float time) { CallAfter(time, &zqObjectPoolElement::_DespawnLater); }

    Ref<zqObjectPool> Owner;
    bool spawnedFromPool = false;

private:
    friend class zqObjectPool;

    void OnActivate() override;
    void OnDeactivate() override { spawnedFromPool = false; }

    void _DespawnLater() { Despawn(); }
    void _RestoreInitTransform();
    void _SetInitTransform() const;

    Vec3 initPos{};
    Vec3 initScale{1};
    Quat initRot{};

    ENGINE_COMPONENT(zqObjectPoolElement, Component)
};

/// The copies of one template. Free ones wait inactive under its object.
class zqObjectPool : public Component {
public:
    void Init(const Ref<SceneObject>& original, const ObjectPoolData& settings);
    Ref<zqObjectPoolElement> Spawn();
    void AddDespawnPool(const Ref<zqObjectPoolElement>& element);
    /// Destroys the free copies.
    void Clear();

    Ref<SceneObject> PoolTemplate() const { return _template; }

private:
    using Elements = std::vector<Ref<zqObjectPoolElement>>;

    void _Create(int count);

    ObjectPoolData poolData;
    /// Both oldest first.
    Elements _spawnedPool;
    Elements _despawnedPool;
    /// Spawns out of free copies since those in use were last rid of the ones destroyed elsewhere.
    size_t _spawnsSinceSweep = 0;
    Ref<SceneObject> _template;

    ENGINE_COMPONENT(zqObjectPool, Component)
};

/// Keeps a pool for each template, so that bullets, effects and rows are reused rather than made and destroyed.
class zqObjectPoolManager : public Singleton<zqObjectPoolManager> {
public:
    using Template = Ref<SceneObject>;

    /// Does nothing when the template has a pool.
    void CreatePool(const Template& original, const ObjectPoolData& settings = {});
    /// A pool that lives and dies inside a screen. The template must not have one yet.
    void CreateUIPool(const Template& original, const Ref<SceneObject>& parent, const ObjectPoolData& settings = {});
    bool IsAlreadyPool(const Template& original) const;

    /// Makes the pool when there is none. Empty for an empty template.
    Ref<zqObjectPoolElement> Spawn(const Template& original);
    Ref<zqObjectPoolElement> Spawn(const Template& original, Vec3 position, Quat rotation, Vec3 scale);

    void ClearPool(const Template& original);
    void ClearAll();

private:
    void ReleaseInstance() override;
    void _AddPool(const Template& original, const Ref<SceneObject>& parent, const ObjectPoolData& settings);

    std::unordered_map<Template, Ref<zqObjectPool>> _pools;

    ENGINE_COMPONENT(zqObjectPoolManager, Component)
};
