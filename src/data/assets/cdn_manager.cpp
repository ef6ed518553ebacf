/*
 * Works out the bundle folder from three sources in a fixed order: the publisher's address, the
 * development server, then the "cdn" record. BuildManager and `cdnType` steer the choice.
 */
#include "data/assets/cdn_manager.h"

#include "net/web/build_manager.h"

ENGINE_REGISTER(CDNManager)

std::string CDNManager::GetAssetBudleDownloadURL() const
{
    // `useUDW` wins over whatever `cdnType` says, and the two development types need no record.
    // Only DepandOnWAS appends to the record's address: version "7" gives address +
    // "AssetBundle/<type>/Android/7/".
    const Ref<BuildManager> build = BuildManager::Instance();
    if (build->useUDW)
        return udwInfo.cdn_address;
    if (cdnType == CDNType::DEV)
        return Settings::Current().devContentServer + "AssetBundle/Android/1.0/";
    if (cdnType == CDNType::DEV_CUSTOM)
        return Settings::Current().devContentServer + Format("AssetBundle/{0}/", customDevCDN);
    if (!cdnInfo)
        return {};
    if (cdnType != CDNType::DepandOnWAS)
        return cdnInfo->cdn_address;
    return Format("{0}AssetBundle/{1}/Android/{2}/", cdnInfo->cdn_address, build->GetCDNType(),
                  cdnInfo->cdn_version_android);
}

bool CDNManager::IsOurCDN() const
{
    // False only for DepandOnWAS in a QAZEL or Live build.
    const BuildType build = BuildManager::Instance()->ZantoBuildType();
    return cdnType != CDNType::DepandOnWAS || (build != BuildType::QAZEL && build != BuildType::Live);
}

std::string CDNManager::GetTargetCDNName() const
{
    return cdnType == CDNType::DEV_CUSTOM ? Format("{0} : {1}", cdnType, customDevCDN)
                                          : EnumName(BuildManager::Instance()->ZantoBuildType());
}
