/*
 * Loads the version record by a path joined from two `C` constants.
 */
#include "data/config/build_info.h"

#include "core/c.h"

Handle<BuildInfo> BuildInfo::Load() {
    return engine::Templates::Load<BuildInfo>(fmt::format("{}/{}", C::SETTINGS_PATH, C::BUILD_INFO_SETTINGS));
}
