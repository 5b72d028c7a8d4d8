#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/engine.h"

/// Clips that play one after another, and then from the first again.
using MusicList = std::vector<Asset<engine::AudioClip>>;
