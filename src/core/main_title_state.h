#pragma once

#include "engine/base/enum.h"

namespace ZANTO {

/// The start-up step that the title screen reports, in the order they run.
ENGINE_ENUM(MailTiltleState, None, CheckPermission, LoadLocalData, CheckUDW, CheckMasterData, DownloadMasterData,
            DownloadMasterCDNData, DecompressMasterData, LoadMasterData, CheckAssetBundle, PlatformLogin, WasLogin,
            Loading);

} // namespace ZANTO

using ZANTO::MailTiltleState;
