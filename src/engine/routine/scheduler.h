#pragma once

#include <memory>
#include <vector>

#include "engine/base/service.h"
#include "engine/routine/routine.h"

namespace engine {

class Component;

/// One started routine, with the chain of routines that it is awaiting.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine root;
    Handle<Component> owner;
    bool isDelayedCall = false;

    /// The innermost routine of the chain, and what it waits for since which frame.
    Routine::Frame current;
    Wait* wait = nullptr;
    int waitingSince = 0;
    bool waitsForEndOfFrame = false;
    std::vector<std::weak_ptr<RoutineState>> joiners;

    bool executing = false;
    bool ended = false;
};

/// Resumes the routines, in the order they were started.
class Scheduler final : public System {
public:
    enum class Kind { Routine, DelayedCall };

    RoutineHandle Start(Component& owner, Routine routine, Kind kind);
    void Stop(RoutineState& state);
    void StopAll(Component& owner, Kind kind);

    void OnPhase(Phase phase) override;

private:
    void Poll(const std::shared_ptr<RoutineState>& state);
    void Resume(const std::shared_ptr<RoutineState>& state);
    void ResumeJoiners(RoutineState& finished);

    std::vector<std::shared_ptr<RoutineState>> _routines;
};

}  // namespace engine
