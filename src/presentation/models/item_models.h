#pragma once

#include "core/prelude.h"
#include "data/assets/prepare_asset.h"

namespace MasterData {
struct MasterCarSkinInfo;
struct MasterCharacterInfo;
struct WASObject_CharacterInfo;
} // namespace MasterData

/// The models of the player's characters, cars and guns, as the lobby's stands and the battle show them. Each call
/// gives a fresh copy, which belongs to the caller, or nothing, logged, when the template cannot be loaded.
class ItemModels {
public:
    /// In the costumes that it wears.
    static Ref<SceneObject> CreateCharacter(const Shared<MasterData::WASObject_CharacterInfo>& info);
    /// In its default costumes.
    static Ref<SceneObject> CreateCharacter(const Shared<MasterData::MasterCharacterInfo>& row);
    /// Unlike the others, it logs nothing when the template is missing.
    static Ref<SceneObject> CreateCharacterWithCostume(const std::string& bundle, const std::string& asset,
                                                       uint32_t head, uint32_t body);
    /// A row of the non-player characters, dressed as its template is.
    static Ref<SceneObject> CreateJackCharacter(uint32_t id);

    static Ref<SceneObject> CreateCar(const std::string& bundle, const std::string& asset, LoadedAssetType group);
    static Ref<SceneObject> CreateCar(const Shared<MasterData::MasterCarSkinInfo>& skin);
    static Ref<SceneObject> CreateGun(const std::string& bundle, const std::string& asset, LoadedAssetType group);

    /// A copy of a bundle's template, or none (not logged) when it cannot be loaded.
    static Ref<SceneObject> Copy(std::string_view bundle, std::string_view asset, LoadedAssetType group);

    /// For a price that the player cannot pay.
    static constexpr Color notEnoughColor = Color::FromBytes(0xf0, 0x4c, 0x4c);
};
