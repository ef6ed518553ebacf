/*
 * Builds a table that leads from an action to a surface to a list of candidate effects, and draws
 * from it at random to play a hit sound or show a pooled particle. Prepare feeds the authored rows
 * through ConvertTo and Add, and until rows are in, the lookups find nothing and the Create
 * methods return false. Get is the lookup behind GetRandom and Remove, and both Create methods
 * draw through GetRandom. SoundEffectSet holds no table of its own: it hands its audio source to
 * CreateSound.
 */
#include "battle/effects/battle_particle_manager.h"

#include "core/object_pool.h"
#include "core/path_getter.h"
#include "data/assets/resource_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/base/errors.h"
#include "engine/base/random.h"
#include "presentation/sound/sound_manager.h"

ENGINE_REGISTER(BattleParticleData)
ENGINE_REGISTER(BattleParticleManager)
ENGINE_REGISTER(SoundEffectSet)

namespace {

constexpr char kBundle[] = "sound";
/// A particle of an effect shown without its sound goes back to its pool after this long.
constexpr float kEffectSeconds = 1;

// A row without a particle counts as an empty name, so it sorts ahead of the named rows of its
// action and surface.
std::string NameOf(const ParticleObject& obj)
{
    return obj.particle ? obj.particle->name : std::string{};
}

} // namespace

void ParticleDataSetForEditor::Sort()
{
    // Stable, so rows with equal action, surface and name keep their authored order.
    std::ranges::stable_sort(dataSet, [](const ParticleObjectSetForEditor& a, const ParticleObjectSetForEditor& b) {
        return std::tuple{a.actionType, a.materialType, NameOf(a.obj)} <
               std::tuple{b.actionType, b.materialType, NameOf(b.obj)};
    });
}

void BattleParticleManager::Prepare()
{
    // Without it the table stays as it was.
    const Ref<SceneObject> asset = ResourceManager::Instance()->TryLoadAssetFromAssetBundle<SceneObject>(
        kBundle, battleParticleDataName, LoadedAssetType::CommonAsset);
    const Ref<BattleParticleData> data = asset ? asset->GetComponent<BattleParticleData>() : nullptr;
    if (!data || data->particles_Editor.dataSet.empty())
        return;
    ConvertTo(data->particles_Editor);
    // Only after the conversion, which reads the rows straight out of the asset's component.
    ResourceManager::Instance()->UnloadAsset(kBundle, battleParticleDataName);
}

void BattleParticleManager::ConvertTo(const ParticleDataSetForEditor& rows)
{
    for (const ParticleObjectSetForEditor& row : rows.dataSet)
        Add(row.actionType, row.materialType, row.obj);
}

void BattleParticleManager::Add(EFFECT_ACTION_TYPE actionType, MATERIAL_TYPE materialType, const ParticleObject& obj)
{
    // The indexing creates the action and surface levels on first use. Duplicates are kept, so a
    // row listed twice is twice as likely to be drawn. Loading a whole table again leaves the odds
    // alone: two rows become four entries, still half each.
    particles.actionSet[actionType].materialSet[materialType].objs.push_back(Make<ParticleObject>(obj));
}

const ParticleTemplateList* BattleParticleManager::Get(EFFECT_ACTION_TYPE actionType, MATERIAL_TYPE materialType) const
{
    // Looked up with find, so that asking for an unknown pair adds no empty list to the table.
    const auto action = particles.actionSet.find(actionType);
    if (action == particles.actionSet.end())
        return nullptr;
    const auto material = action->second.materialSet.find(materialType);
    return material == action->second.materialSet.end() ? nullptr : &material->second;
}

Shared<ParticleObject> BattleParticleManager::GetRandom(EFFECT_ACTION_TYPE actionType, MATERIAL_TYPE materialType) const
{
    const ParticleTemplateList* list = Get(actionType, materialType);
    if (!list || list->objs.empty())
        return {};
    // The size is passed as the upper bound, so this counts on Range leaving that bound out: with
    // 3 entries the index must be 0 to 2.
    return list->objs[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list->objs.size())))];
}

void BattleParticleManager::Remove(EFFECT_ACTION_TYPE actionType, MATERIAL_TYPE materialType,
                                   const Ref<SceneObject>& particle, const Shared<engine::SoundClip>& sound)
{
    // Asked first because the indexing below would otherwise create an empty list for an unknown
    // pair.
    const ParticleTemplateList* found = Get(actionType, materialType);
    if (!found)
        return;
    auto& objs = particles.actionSet[actionType].materialSet[materialType].objs;
    // The start clip is not compared, so entries that differ only there count as equal. The first
    // match alone is erased; further copies stay.
    const auto entry = std::ranges::find_if(objs, [&](const Shared<ParticleObject>& obj) {
        return obj->particle == particle && obj->soundClip.Get() == sound;
    });
    if (entry != objs.end())
        objs.erase(entry);
}

bool BattleParticleManager::CreateSound(EFFECT_ACTION_TYPE actionType, MATERIAL_TYPE materialType,
                                        const Ref<SceneObject>& /*parent*/, Vec3 /*pos*/, Vec3 /*forward*/,
                                        Quat /*rot*/, const Ref<engine::AudioSource>& audio) const
{
    if (materialType == MATERIAL_TYPE::NONE)
        return false;
    const Shared<ParticleObject> entry = GetRandom(actionType, materialType);
    // Judged on the one entry drawn, so the result can be false although another entry of the list
    // has a clip.
    if (!entry || (!entry->startClip && !entry->soundClip))
        return false;
    // A missing audio source still gives true: the result tells that a clip was found, not that it
    // was heard.
    if (audio)
        audio->PlayOneShot(entry->startClip ? entry->startClip.Get() : entry->soundClip.Get());
    return true;
}

bool BattleParticleManager::CreateEffectNSound(EFFECT_ACTION_TYPE actionType, MATERIAL_TYPE materialType,
                                               const Ref<SceneObject>& parent, Vec3 pos, Vec3 forward, Quat rot,
                                               const Ref<engine::AudioSource>& /*audio*/) const
{
    if (materialType == MATERIAL_TYPE::NONE)
        return false;
    const Shared<ParticleObject> entry = GetRandom(actionType, materialType);
    if (!entry)
        return false;
    const Ref<zqObjectPoolElement> shown = zqObjectPoolManager::Instance()->Spawn(entry->particle);
    // True here as well, since an entry was found even though nothing was spawned for it.
    if (!shown)
        return true;
    SceneObject& object = shown->GetObject();
    // Attached before it is placed, so that the position and rotation set below are the final
    // ones.
    if (parent)
        object.SetParent(parent);
    object.SetRotation(engine::LookRotation(forward));
    object.SetPosition(pos);
    object.SetRotation(rot);
    shown->Despawn(kEffectSeconds);
    return true;
}

Ref<SoundEffectSet> SoundEffectSet::PrepareTemplate()
{
    const Ref<SceneObject> original =
        ResourceManager::Instance()->Load<SceneObject>(ZANTO::PathGetter::GetSoundEffectSetPath());
    return original ? original->GetComponent<SoundEffectSet>() : nullptr;
}

void SoundEffectSet::OnCreate()
{
    audio = GetComponent<engine::AudioSource>();
    if (audio)
        SoundManager::Instance()->SetGroup(ZANTO::SOUND_CATEGORY::effect_vol, audio);
}

bool SoundEffectSet::PlayEffect(EFFECT_ACTION_TYPE actionType, MATERIAL_TYPE matType)
{
    const SceneObject& object = GetObject();
    // CreateSound ignores the placement arguments, so what is heard depends on this object's own
    // audio source. OnCreate may have found none, which CreateSound accepts.
    return BattleParticleManager::Instance()->CreateSound(actionType, matType, object.Parent(), object.Position(),
                                                          object.Forward(), object.Rotation(), audio);
}
