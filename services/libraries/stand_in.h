#pragma once

#include <functional>
#include <string>

#include "services/libraries/abi.h"

#define STAND_IN_EXPORT extern "C" __attribute__((visibility("default")))

/// What both libraries are built on; each has its own copy.
namespace stand_in {

const lssdk::StandInHost& Host();
void Record(const std::string& line);
/// " key=value" for each.
std::string Listed(const lssdk::CKeyValueParam* params, uint32_t count);
/// Runs on the library's worker thread, after all that was asked for earlier.
void Later(std::function<void()> work);

/// Each library's own: forgets everything, as a new process would have.
void Reset();

}  // namespace stand_in
