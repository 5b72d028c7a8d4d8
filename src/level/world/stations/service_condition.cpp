/*
 * Compares a stocker's count with zero, its maximum or a set target to tell whether a service
 * point may accept visits.
 */
#include "level/world/stations/service_condition.h"

#include "level/world/mechanics/stocker.h"

void ServiceConditionStocker::Describe(engine::Fields& fields) {
    fields("stocker", _stocker);
    fields("targetCount", _targetCount);
    fields("conditionType", _conditionType);
}

// The count is read anew on each call, and `_stocker` must be set. With a target of 3 and a count
// of 3, `NotGreaterThanTargetCount` holds but `LessThanTargetCount` does not.
bool ServiceConditionStocker::CheckIfMet() const {
    const int count = _stocker->Count();
    switch (_conditionType) {
        case ConditionType::Empty: return count == 0;
        case ConditionType::Full: return count == _stocker->MaxCount();
        case ConditionType::EqualsTargetCount: return count == _targetCount;
        case ConditionType::GreaterThanTargetCount: return count > _targetCount;
        case ConditionType::LessThanTargetCount: return count < _targetCount;
        case ConditionType::NotEmpty: return count != 0;
        case ConditionType::NotFull: return count != _stocker->MaxCount();
        case ConditionType::NotEqualsTargetCount: return count != _targetCount;
        case ConditionType::NotGreaterThanTargetCount: return count <= _targetCount;
        case ConditionType::NotLessThanTargetCount: return count >= _targetCount;
    }
    // Reached only by a value outside the enum, which then blocks nothing.
    return true;
}
