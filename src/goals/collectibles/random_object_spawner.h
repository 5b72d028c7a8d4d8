#pragma once

#include "engine/engine.h"

/// The things that may turn up beside a bought collectible, each by its own chance.
class RandomObjectSpawner : public engine::Component {
public:
    struct RandomObject {
        void Describe(engine::Fields& fields);

        /// Of those with one name, a visit shows at most one.
        std::string name;
        Handle<engine::Object> object;
        /// From 0 to 1.
        float chance = 0;
    };

    void Describe(engine::Fields& fields) override { fields("randomObjects", randomObjects); }

    /// Draws among those not forbidden, and forbids the names of those it returns.
    std::vector<Handle<engine::Object>> GetRandomObjects(std::vector<std::string>& forbiddenObjects);
    std::vector<Handle<engine::Object>> GetAllObjects() const;

    std::vector<RandomObject> randomObjects;
};
