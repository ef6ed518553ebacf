/*
 * Loads pictures onto optional widgets and turns values into the localized texts and bar shares of
 * the armory.
 */
#include "lobby/armory/armory_art.h"

#include "data/assets/resource_manager.h"

namespace ArmoryArt {

void ShowTexture(const OptionalRef<Picture>& widget, const std::string& bundle, const std::string& name)
{
    if (!widget)
        return;
    widget->SetTexture(ResourceManager::Instance()->LoadAssetFromAssetBundle<engine::Texture>(
        bundle, name, LoadedAssetType::OutGameAsset));
}

std::string PerMax(uint64_t value, uint64_t maxValue)
{
    return Localize("CODE_VALUE_PER_MAXVALUE", value, maxValue);
}

// 30 of 120 gives 0.25; a value above the whole gives more than 1.
float Ratio(double value, double whole)
{
    return whole <= 0 ? 1.0f : static_cast<float>(value / whole);
}

} // namespace ArmoryArt
