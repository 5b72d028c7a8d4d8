#pragma once

// The core that all code builds on. It is precompiled; drawing, widgets and the rest are included where they are used.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/core.h>

#include "engine/base/enums.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/lists.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/ordered_map.h"
#include "engine/base/random.h"
#include "engine/base/resources.h"
#include "engine/base/service.h"
#include "engine/base/strings.h"
#include "engine/base/time.h"
#include "engine/routine/async_operation.h"
#include "engine/routine/routine.h"
#include "engine/routine/waits.h"
#include "engine/scene/callback.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/field_codecs.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/lookup.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"

using engine::Action;
using engine::Asset;
using engine::Callback;
using engine::Color;
using engine::Event;
using engine::Handle;
using engine::Routine;
using engine::Vec2;
using engine::Vec3;
