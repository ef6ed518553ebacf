/*
 * Builds players from queued or direct requests and pools them, inactive, under their spawn key.
 * Both ways end in _LoadPlayer, which picks the template, attaches the record, pools the copy and,
 * for an immediate request, has BattlePlayerManager wake it. The queue can be emptied in one go or
 * a few requests per frame. Apart from the pool, BattleUnitCreator assembles a shooter or driver
 * by hanging a character's avatar under a body template, and a small component reports a scene
 * object's unit to the player manager.
 */
#include "battle/roster/battle_player_loader.h"

#include "data/master/tables/csv_manager.h"
#include "data/master/tables/unit_tables.h"

#include "battle/flow/battle_folders.h"
#include "battle/flow/game_manager.h"
#include "battle/roster/battle_player_info_holder.h"
#include "battle/roster/battle_player_manager.h"
#include "battle/roster/player.h"
#include "battle/roster/player_state.h"
#include "battle/units/shooters/shooter_base.h"
#include "battle/units/unit.h"
#include "data/assets/resource_manager.h"
#include "presentation/models/zanto_character_avatar.h"

#include <algorithm>
#include <limits>

ENGINE_REGISTER(BattlePlayerLoader)
ENGINE_REGISTER(AddBattlePlayerManager)
ENGINE_REGISTER(DummyShooterData)

namespace {

constexpr const char* kPlayerBundle = "battle_player";
/// Added to the name of a character's model for the model that drives.
constexpr const char* kDriverModelSuffix = "_Driver";

// A player without a state counts as waiting, as does one that is still disabled; an empty
// reference does not.
bool Waiting(const Ref<ZANTO::Player>& player)
{
    return player && (!player->state || player->state->GetState() == STATE_PAYER::DISABLE);
}

} // namespace

void BattlePlayerLoader::Reset()
{
    _reqReadyPlayerInfo.clear();
    _createdPlayer.clear();
}

void BattlePlayerLoader::AddLoadPlayer(const Shared<BattlePlayerLoaderInfo>& request)
{
    // A request already in the queue is not queued twice. Once it has been built and removed it
    // can be added again.
    if (!request || std::ranges::find(_reqReadyPlayerInfo, request) != _reqReadyPlayerInfo.end())
        return;
    _reqReadyPlayerInfo.push_back(request);
}

void BattlePlayerLoader::AddLoadTablePlayer(const SpawnInfoId& spawnId, bool spawnImmeatly, const Callback<>& onCreated)
{
    // Other spawn types are dropped here without a request, so their onCreated is not stored
    // either.
    if (spawnId.spawn_type != ZantoPacket::SpawnTypeEnum::Minion)
        return;
    const auto record = CSVManager::Instance()->playerTable->TocPlayerInfo(static_cast<uint32_t>(spawnId.spawn_id));
    // A request without a record is queued all the same; _LoadPlayer turns it away later and gives
    // no player.
    AddLoadPlayer(Make<BattlePlayerLoaderInfo>(spawnId, record, spawnImmeatly, onCreated, ZantoPacket::UnitIDInfo{}));
}

std::vector<Ref<ZANTO::Player>> BattlePlayerLoader::LoadPlayer()
{
    std::vector<Ref<ZANTO::Player>> made;
    // A request may queue more while the players are built; those are built too.
    _LoadQueued(std::numeric_limits<size_t>::max(), &made);
    return made;
}

// Requests that fail count towards kPlayersPerFrame too, so one call never tries more than that
// many.
void BattlePlayerLoader::LoadNextPlayers()
{
    _LoadQueued(kPlayersPerFrame, nullptr);
}

void BattlePlayerLoader::_LoadQueued(size_t count, std::vector<Ref<ZANTO::Player>>* made)
{
    size_t taken = 0;
    // The size is read anew each round, because a build may queue or clear requests. With a count
    // of 2 and A, B, C queued, where building A queues D, this builds A and B and leaves C, D.
    while (taken < count && taken < _reqReadyPlayerInfo.size()) {
        // Held by its own pointer, not by a reference into the queue, which may move its storage
        // when a build adds a request.
        const Shared<BattlePlayerLoaderInfo> request = _reqReadyPlayerInfo[taken++];
        const Ref<ZANTO::Player> player = _LoadPlayer(request);
        if (made && player)
            made->push_back(player);
    }
    // Requests queued while these were built stay behind the rest, in order. A build that emptied the queue itself
    // leaves less to take.
    taken = std::min(taken, _reqReadyPlayerInfo.size());
    _reqReadyPlayerInfo.erase(_reqReadyPlayerInfo.begin(), _reqReadyPlayerInfo.begin() + std::ptrdiff_t(taken));
}

Ref<ZANTO::Player> BattlePlayerLoader::LoadPlayer(const Shared<BattlePlayerLoaderInfo>& loadInfo)
{
    return _LoadPlayer(loadInfo);
}

Ref<ZANTO::Player> BattlePlayerLoader::_LoadPlayer(const Shared<BattlePlayerLoaderInfo>& loadInfo)
{
    if (!loadInfo || !loadInfo->playerInfo)
        return nullptr;
    // Decides both the template and the Setup call, so the local ids must be set before a player
    // is loaded. The record must carry its player data.
    const bool mine = BattlePlayerInfoHolder::Instance()->IsMyRecord(*loadInfo->playerInfo->playerData);
    const Ref<SceneObject> original = ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(
        kPlayerBundle, mine ? "UserPlayer" : "Player", LoadedAssetType::InGameAsset);
    if (!original) {
        Debug::LogErrorFormat("Can't Load Player Prefab!! : {0}", kPlayerBundle);
        return nullptr;
    }
    const Ref<SceneObject> copy = engine::Instantiate(original);
    const Ref<ZANTO::Player> player = copy->GetComponent<ZANTO::Player>();
    // The record is attached before Setup, so that Setup can already read it.
    player->playerInfo = loadInfo->playerInfo;
    player->Setup(mine);
    copy->SetActive(false);
    if (const Ref<BattleFolders> folders = GameManager::Instance()->inGameFolders)
        copy->SetParent(folders->playersRoot);
    // Several players may share one key and are kept in the order they were built. The entry has
    // to be in the pool before AwakePlayer is called with the same key.
    _createdPlayer[loadInfo->spawnInfo].push_back({player, loadInfo->spawnImmeatly, loadInfo->onCreated});
    if (loadInfo->spawnImmeatly)
        BattlePlayerManager::Instance()->AwakePlayer(loadInfo->spawnInfo, loadInfo->unitIdInfo);
    return player;
}

// Reads the pool alone, so a player that _EraseAtPool has taken out is no longer among them.
std::vector<Ref<ZANTO::Player>> BattlePlayerLoader::GetImmediatlyPlayer() const
{
    std::vector<Ref<ZANTO::Player>> players;
    for (const auto& [key, pooled] : _createdPlayer)
        for (const CreatePlayerInfo& entry : pooled)
            if (entry.spawnImmeatly)
                players.push_back(entry.myPlayer);
    return players;
}

// Takes the oldest entry of the key, whatever state its player is in, and hands the player over.
Ref<ZANTO::Player> BattlePlayerLoader::_EraseAtPool(const SpawnInfoId& id)
{
    std::vector<CreatePlayerInfo>* pooled = _createdPlayer.Find(id);
    if (!pooled || pooled->empty())
        return nullptr;
    // Copied before the erase, which destroys the pool's own entry.
    const Ref<ZANTO::Player> player = pooled->front().myPlayer;
    pooled->erase(pooled->begin());
    // A key goes together with its last entry, so no empty lists stay behind. The `pooled` pointer
    // must not be used after this.
    if (pooled->empty())
        _createdPlayer.Remove(id);
    return player;
}

// Unlike _EraseAtPool this leaves the entry in the pool and skips players already in use: with one
// in play and two disabled, it gives the first disabled one.
Ref<ZANTO::Player> BattlePlayerLoader::_GetPool(const SpawnInfoId& id) const
{
    if (const std::vector<CreatePlayerInfo>* pooled = _createdPlayer.Find(id))
        for (const CreatePlayerInfo& entry : *pooled)
            if (Waiting(entry.myPlayer))
                return entry.myPlayer;
    return nullptr;
}

size_t BattlePlayerLoader::PooledCount() const
{
    size_t count = 0;
    for (const auto& [key, pooled] : _createdPlayer)
        count += pooled.size();
    return count;
}

namespace BattleUnitCreator {

namespace {

Ref<SceneObject> Load(const std::string& bundle, const std::string& asset)
{
    return ResourceManager::Instance()->LoadAssetFromAssetBundle<SceneObject>(bundle, asset,
                                                                              LoadedAssetType::InGameAsset);
}

/// The body template with the avatar under it, and its health; none when the body has no shooter.
Ref<ShooterBase> Body(const Ref<SceneObject>& avatar, const char* asset, const char* missing)
{
    // The `missing` text is a format that takes the bundle and the asset name; it serves both for
    // a template that cannot be loaded and for a body without a shooter.
    const Ref<SceneObject> original = Load(kPlayerBundle, asset);
    if (!original) {
        Debug::LogErrorFormat(missing, kPlayerBundle, asset);
        return nullptr;
    }
    const Ref<SceneObject> body = engine::Instantiate(original);
    avatar->SetParent(body, SceneObject::Keep::LocalPlacement);
    Ref<ShooterBase> shooter = body->GetComponent<ShooterBase>();
    if (!shooter) {
        Debug::LogErrorFormat(missing, kPlayerBundle, asset);
        return nullptr;
    }
    // Done here so that shooters and drivers alike leave with their health in place.
    shooter->CreateHealthSystem();
    return shooter;
}

} // namespace

Ref<ShooterBase> CreateShooter(const Shared<cShooterBaseInfo>& characterInfo,
                               const Shared<cAvataCostumeInfo>& headCostume,
                               const Shared<cAvataCostumeInfo>& bodyCostume, Ref<SceneObject>& avata)
{
    // Cleared first, so that a failed load does not leave the caller with an avatar from an
    // earlier call.
    avata = nullptr;
    const auto& bundle = characterInfo->characterAssetBundleName;
    const auto& asset = characterInfo->characterAssetName;
    const Ref<SceneObject> original = Load(bundle, asset);
    if (!original) {
        Debug::LogErrorFormat("Can't Load Chatacter {0} {1}", bundle, asset);
        return nullptr;
    }
    const Ref<SceneObject> avatar = engine::Instantiate(original);
    // Costumes are optional: a model without this component keeps the look of its template.
    if (const Ref<ZantoCharacterAvatar> dresser = avatar->GetComponent<ZantoCharacterAvatar>())
        dresser->SetCostumeInfo(headCostume, bodyCostume);
    const Ref<ShooterBase> shooter = Body(avatar, "Shooter", "Can't Load Shooter {0} {1}");
    // The avatar is handed out only together with a shooter, so a caller that gets one has both.
    if (shooter)
        avata = avatar;
    return shooter;
}

Ref<ShooterBase> CreateDriver(const Shared<cShooterBaseInfo>& driverInfo, Ref<SceneObject>& driverAvata)
{
    driverAvata = nullptr;
    const auto& bundle = driverInfo->characterAssetBundleName;
    // A character at the wheel wears its driver model: the same body, which sits and stands on the driver's own
    // animation rather than on the gunner's.
    const std::string asset = driverInfo->characterAssetName + kDriverModelSuffix;
    // The driver model comes from the character's own bundle: an asset called "Hero" is looked up
    // there as "Hero_Driver". There is no fallback to the plain model.
    const Ref<SceneObject> original = Load(bundle, asset);
    if (!original) {
        Debug::LogErrorFormat("Can't Load Driver Character {0} {1}", bundle, asset);
        return nullptr;
    }
    const Ref<SceneObject> avatar = engine::Instantiate(original);
    driverAvata = avatar;
    return Body(avatar, "Driver", "Can't Load Driver {0} {1}");
}

} // namespace BattleUnitCreator

// An object without a Unit component adds nothing to the manager.
void AddBattlePlayerManager::OnFirstFrame()
{
    if (const Ref<Unit> unit = GetComponent<Unit>())
        BattlePlayerManager::Instance()->AddUnit(unit);
}
