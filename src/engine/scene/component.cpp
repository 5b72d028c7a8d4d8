/*
 * Connects components to the world, the scheduler and the fault log. Routines and delayed calls
 * both go to the Scheduler and differ there by Kind, so stopping one sort leaves the other
 * running. Faults become text that names the component and its object's path; broken fields go
 * first to a receiver, if one is set for the moment, and otherwise to Faults.
 */
#include "engine/scene/component.h"

#include <fmt/core.h>

#include "engine/base/log.h"
#include "engine/base/service.h"
#include "engine/base/strings.h"
#include "engine/routine/scheduler.h"
#include "engine/routine/waits.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// The action is a parameter by value, so it lives in the coroutine's own frame throughout the
// wait. An owner that is gone by then turns the call into nothing.
Routine CallLater(float seconds, Action action) {
    co_await Seconds(seconds);
    action();
}

}  // namespace

Field Component::FindField(std::string_view name) {
    Fields fields;
    Describe(fields);
    return fields.Find(name);
}

DescribedMethod Component::FindMethod(std::string_view name) {
    Fields fields;
    Describe(fields);
    return fields.FindMethod(name);
}

std::string Component::TypeName() const { return ClassName(typeid(*this)); }
void Component::SetEnabled(bool enabled) { Service<World>().SetEnabled(*this, enabled); }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_object->IsActive()) {
        Log::Warning(fmt::format("{} on the inactive {} cannot start a routine", TypeName(), _object->Path()));
        return {};
    }
    return Service<Scheduler>().Start(*this, std::move(routine), Scheduler::Kind::Routine);
}

void Component::StopAllRoutines() {
    if (_routineCount > 0) Service<Scheduler>().StopAll(*this, Scheduler::Kind::Routine);
}

RoutineHandle Component::Delay(float seconds, Action action) {
    // There is no check for an active object as in StartRoutine, so a delayed call can also be
    // started on an inactive one.
    return Service<Scheduler>().Start(*this, CallLater(seconds, std::move(action)), Scheduler::Kind::DelayedCall);
}

void Component::CancelDelayedCalls() {
    if (_routineCount > 0) Service<Scheduler>().StopAll(*this, Scheduler::Kind::DelayedCall);
}

void ReportException(const Component* culprit, std::string_view during) {
    std::string what = "unknown exception";
    try {
        // Rethrows the exception being handled to learn its type, so this must run inside a catch
        // block; elsewhere a bare throw ends the program.
        throw;
    } catch (const std::exception& error) {
        what = error.what();
    } catch (...) {
    }
    const std::string where =
        culprit ? fmt::format(" of {} on {}", culprit->TypeName(), culprit->GetObject()->Path()) : "";
    Faults::Report(fmt::format("{} in {}{}", what, during, where));
}

namespace {

struct BrokenFieldReceiver {
    const std::function<void(std::string)>* report = nullptr;
};

}  // namespace

void ReportBrokenField(const Component& owner, std::string_view field, std::string_view problem) {
    std::string message =
        fmt::format("{} on {}: \"{}\" {}", owner.TypeName(), owner.GetObject()->Path(), field, problem);
    if (const auto* report = Service<BrokenFieldReceiver>().report) return (*report)(std::move(message));
    Faults::Report(std::move(message));
}

void ReportBrokenFieldsTo(const Component& component, const std::function<void(std::string)>& report) {
    // The previous receiver is put back afterwards, so calls may nest. Guarded swallows what the
    // component throws, which lets the restoring line run; such an exception goes to Faults, not
    // to `report`.
    const auto* previous = std::exchange(Service<BrokenFieldReceiver>().report, &report);
    Guarded(&component, "ReportBrokenFields", [&] { component.ReportBrokenFields(); });
    Service<BrokenFieldReceiver>().report = previous;
}

}  // namespace engine
