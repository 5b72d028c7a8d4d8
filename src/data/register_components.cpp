/*
 * Adds ten component types of the data layer to the registry, each under a string equal to its
 * class name. The compiler does not compare the string with the type, so renaming a class leaves
 * the old string in place until it is changed here too.
 */
#include "app/register_components.h"

#include "data/balance/balance_config.h"
#include "data/balance/balance_manager.h"
#include "data/bundles/asset_bundles_manager.h"
#include "data/config/build_info.h"
#include "data/config/config_manager.h"
#include "data/config/main_config.h"
#include "data/download/download_manager.h"
#include "data/download/download_manager_popup.h"
#include "data/download/streaming_assets_manager.h"

void RegisterDataComponents(engine::Registry& registry) {
    registry.Add<AssetBundlesManager>("AssetBundlesManager");
    registry.Add<AssetBundlesSettings>("AssetBundlesSettings");
    registry.Add<BalanceConfig>("BalanceConfig");
    registry.Add<BalanceManager>("BalanceManager");
    registry.Add<BuildInfo>("BuildInfo");
    registry.Add<ConfigManager>("ConfigManager");
    registry.Add<DownloadManager>("DownloadManager");
    registry.Add<DownloadManagerPopup>("DownloadManagerPopup");
    registry.Add<MainConfig>("MainConfig");
    registry.Add<StreamingAssetsManager>("StreamingAssetsManager");
}
