/*
 * Turns category text into a category and a category into its sprite name, with `Count` standing
 * for no category, so unknown text ends as an empty sprite name.
 */
#include "data/master/defs/defs_gun.h"

namespace DefsGun {

std::string GetGunPartsMaterialSpriteName(GunCategory category)
{
    switch (category) {
    case GunCategory::Pistol: return GunPartsMaterialName1;
    case GunCategory::Machine: return GunPartsMaterialName2;
    case GunCategory::Shotgun: return GunPartsMaterialName3;
    case GunCategory::Rifle: return GunPartsMaterialName4;
    default: return "";
    }
}

GunCategory GetGunCategory(std::string_view text)
{
    return ParseEnum<GunCategory>(text).value_or(GunCategory::Count);
}

} // namespace DefsGun
