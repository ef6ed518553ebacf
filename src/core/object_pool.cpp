#include "core/object_pool.h"

#include "core/plugin_util.h"
#include "engine/scene/kept_copies.h"

ENGINE_REGISTER(zqObjectPoolElement)
ENGINE_REGISTER(zqObjectPool)
ENGINE_REGISTER(zqObjectPoolManager)

namespace {

bool IsGone(const Ref<zqObjectPoolElement>& element)
{
    return !element || element->GetObject().IsDoomed();
}

void DropGoneFromFront(std::vector<Ref<zqObjectPoolElement>>& elements)
{
    while (!elements.empty() && IsGone(elements.front()))
        elements.erase(elements.begin());
}

void Dismantle(const Ref<zqObjectPool>& pool)
{
    if (!pool)
        return;
    pool->Clear();
    pool->SetActive(false);
    pool->GetObject().Destroy();
}

} // namespace

void zqObjectPoolElement::Despawn()
{
    CancelCall(&zqObjectPoolElement::_DespawnLater);
    // A copy that was moved elsewhere can outlive its pool, and then has nowhere to go back to.
    if (Owner)
        Owner->AddDespawnPool(this);
    else
        GetObject().Destroy();
}

void zqObjectPoolElement::OnActivate()
{
    if (!Owner)
        return;
    _SetInitTransform();
    if (!spawnedFromPool)
        Despawn();
}

void zqObjectPoolElement::_RestoreInitTransform()
{
    initPos = GetObject().LocalPosition();
    initRot = GetObject().LocalRotation();
    initScale = GetObject().LocalScale();
}

void zqObjectPoolElement::_SetInitTransform() const
{
    GetObject().SetLocalPosition(initPos);
    GetObject().SetLocalRotation(initRot);
    GetObject().SetLocalScale(initScale);
}

void zqObjectPool::Init(const Ref<SceneObject>& original, const ObjectPoolData& settings)
{
    _template = original;
    poolData = settings;
    _Create(poolData.initSize);
}

Ref<zqObjectPoolElement> zqObjectPool::Spawn()
{
    // Copies destroyed elsewhere are let go as they come to the front, rather than sought through the whole list at
    // every spawn, which is the same list by the time each is handed out.
    DropGoneFromFront(_despawnedPool);
    if (_despawnedPool.empty()) {
        // Out of free copies, as a long burst of fire leaves a pool, it hands out a new one or its oldest live one in
        // use. Telling whether a copy is gone walks up its tree, so the list of those in use is rid of the gone ones
        // only as often as it is long, and otherwise at its front, where the oldest live one is found all the same.
        if (++_spawnsSinceSweep >= _spawnedPool.size()) {
            std::erase_if(_spawnedPool, IsGone);
            _spawnsSinceSweep = 0;
        }
        DropGoneFromFront(_spawnedPool);
        if (poolData.increasement || _spawnedPool.empty())
            _Create(std::max(poolData.increasementSize, 1));
    }

    Elements& source = _despawnedPool.empty() ? _spawnedPool : _despawnedPool;
    const Ref<zqObjectPoolElement> element = source.front();
    source.erase(source.begin());
    _spawnedPool.push_back(element);
    // A copy handed out again while in use starts a new use: the return that its last one asked for is void.
    element->CancelCall(&zqObjectPoolElement::_DespawnLater);
    element->spawnedFromPool = true;
    element->SetActive(true);
    return element;
}

void zqObjectPool::AddDespawnPool(const Ref<zqObjectPoolElement>& element)
{
    std::erase(_spawnedPool, element);
    if (IsGone(element) || !IsActiveSelf())
        return;
    element->SetActive(false);
    element->GetObject().SetParent(GetObject());
    if (std::ranges::find(_despawnedPool, element) == _despawnedPool.end())
        _despawnedPool.push_back(element);
}

void zqObjectPool::Clear()
{
    for (const Ref<zqObjectPoolElement>& element : std::exchange(_despawnedPool, {})) {
        if (element)
            element->GetObject().Destroy();
    }
}

void zqObjectPool::_Create(int count)
{
    for (int made = 0; made < count; ++made) {
        const Ref<SceneObject> copy = engine::Instantiate(_template, GetObject());
        const Ref<zqObjectPoolElement> element = copy->AddComponent<zqObjectPoolElement>();
        engine::PrepareKeptCopy(*copy);
        element->_RestoreInitTransform();
        element->Owner = this;
        copy->SetActive(false);
        _despawnedPool.push_back(element);
    }
    // Either list may come to hold every copy, and then neither grows while the copies are handed out.
    const size_t copies = _spawnedPool.size() + _despawnedPool.size();
    _spawnedPool.reserve(copies);
    _despawnedPool.reserve(copies);
}

void zqObjectPoolManager::CreatePool(const Template& original, const ObjectPoolData& settings)
{
    if (original && !IsAlreadyPool(original))
        _AddPool(original, GetObject(), settings);
}

void zqObjectPoolManager::CreateUIPool(const Template& original, const Ref<SceneObject>& parent,
                                       const ObjectPoolData& settings)
{
    if (IsAlreadyPool(original))
        Debug::LogErrorFormat("{0} already has a pool", original->name);
    else if (original)
        _AddPool(original, parent, settings);
}

bool zqObjectPoolManager::IsAlreadyPool(const Template& original) const
{
    const auto pool = _pools.find(original);
    return original && pool != _pools.end() && pool->second;
}

Ref<zqObjectPoolElement> zqObjectPoolManager::Spawn(const Template& original)
{
    CreatePool(original);
    return original ? _pools.at(original)->Spawn() : nullptr;
}

Ref<zqObjectPoolElement> zqObjectPoolManager::Spawn(const Template& original, Vec3 position, Quat rotation, Vec3 scale)
{
    const Ref<zqObjectPoolElement> element = Spawn(original);
    if (element) {
        element->GetObject().SetPosition(position);
        element->GetObject().SetRotation(rotation);
        element->GetObject().SetLocalScale(scale);
    }
    return element;
}

void zqObjectPoolManager::ClearPool(const Template& original)
{
    if (const auto entry = _pools.extract(original))
        Dismantle(entry.mapped());
}

void zqObjectPoolManager::ClearAll()
{
    for (const auto& [original, pool] : std::exchange(_pools, {}))
        Dismantle(pool);
    TransformEx::DestroyChild(GetObject());
}

void zqObjectPoolManager::ReleaseInstance()
{
    ClearAll();
    Singleton::ReleaseInstance();
}

void zqObjectPoolManager::_AddPool(const Template& original, const Ref<SceneObject>& parent,
                                   const ObjectPoolData& settings)
{
    const Ref<zqObjectPool> pool =
        SceneObject::Create("zqPool-" + original->name, parent)->AddComponent<zqObjectPool>();
    _pools[original] = pool;
    pool->Init(original, settings);
}
