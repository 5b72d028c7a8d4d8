#pragma once

#include "engine/engine.h"

namespace services {

using Parameters = engine::OrderedMap<std::string, std::string>;

/// The stand-ins' scripted answers, and the log of what they were asked.
namespace Script {

/// A flag reads as 0 or 1.
int Number(std::string_view key, int fallback);
std::string Text(std::string_view key, std::string fallback = {});

/// Appends a line to "services.log" in the data folder, which each run that holds the folder starts anew. Never give it
/// a key.
void Record(const std::string& line, const Parameters& parameters = {});

/// What the stand-ins keep from one run to the next, in a file of their own beside the game's saves: it outlives a
/// run as the services' own files outlive one on a device. Empty when nothing is kept under the key.
std::string Kept(std::string_view key);
void Keep(std::string_view key, std::string value);

/// Calls back on the main thread, a few frames from now.
void Later(Action answer);

}  // namespace Script
}  // namespace services
