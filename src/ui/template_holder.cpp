/*
 * Loads the bundle behind a template and unloads it again. needBundleUnload notes that this holder
 * did the loading, so a bundle that was already loaded is left for others to unload.
 */
#include "ui/template_holder.h"

#include "core/debug.h"
#include "core/game_data_manager.h"
#include "data/assets/resource_manager.h"
#include "ui/simple_info_popup.h"

ENGINE_REGISTER(TransformTemplate);

void TemplateHolderBase::LoadAssetBundle(const std::string& bundleName)
{
    const Ref<ResourceManager> resources = ResourceManager::Instance();
    if (needBundleUnload || resources->IsBundleLoaded(bundleName))
        return;
    resources->LoadAssetBundleData(bundleName, false);
    needBundleUnload = true;
}

void TemplateHolderBase::UnloadAssetBundle(const std::string& bundleName)
{
    // Clearing the flag in the same step makes a second call do nothing. Existing is asked first,
    // as the manager may be gone by now.
    if (std::exchange(needBundleUnload, false) && ResourceManager::Existing())
        ResourceManager::Instance()->UnloadAssetBundle(bundleName);
}

void TemplateHolderBase::_ReportMissingTemplate() const
{
    const std::string report = "template is null : " + GetObject().name;
    GameDataManager::WriteErrorLog(report);
    Debug::LogError(report);
    SimpleInfoPopup::ShowSimpleInfo(report, SimpleInfoType::Warning);
}
