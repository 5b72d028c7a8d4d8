#pragma once

#include "engine/engine.h"

class Stocker;

/// Lets the service point on its object refuse every visit while the condition is not met.
class ServiceCondition : public engine::Component {
public:
    virtual bool CheckIfMet() const { return true; }
};

/// A condition on the count of a stocker.
class ServiceConditionStocker : public ServiceCondition {
public:
    enum class ConditionType {
        Empty,
        Full,
        EqualsTargetCount,
        GreaterThanTargetCount,
        LessThanTargetCount,
        NotEmpty,
        NotFull,
        NotEqualsTargetCount,
        NotGreaterThanTargetCount,
        NotLessThanTargetCount,
    };

    void Describe(engine::Fields& fields) override;
    bool CheckIfMet() const override;

private:
    Handle<Stocker> _stocker;
    int _targetCount = 0;
    ConditionType _conditionType = ConditionType::Empty;
};
