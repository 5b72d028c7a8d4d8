#pragma once

#include "engine/engine.h"

/// Where the host's face is drawn in her portrait on the open briefing, in screen pixels: the band of her figure from
/// her eyes down to her chin, which a word said over the portrait must leave in sight.
engine::Rect BriefingHostsFace();
