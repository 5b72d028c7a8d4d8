#pragma once

#include <cstdlib>

#include "engine/base/strings.h"

/// How many times longer than usual the tests run; tools/soak sets it.
inline int SoakFactor() {
    const char* factor = std::getenv("CLOUDBERRY_SOAK");
    return engine::ParseInt(factor ? factor : "").value_or(1);
}
