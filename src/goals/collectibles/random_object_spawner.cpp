/*
 * Draws which extra objects to show, testing each candidate on its own, so one call may return
 * several or none. The caller's list of names is both read and extended, which carries the
 * exclusions from one spawner to the next.
 */
#include "goals/collectibles/random_object_spawner.h"

void RandomObjectSpawner::RandomObject::Describe(engine::Fields& fields) {
    fields("name", name);
    fields("object", object);
    fields("chance", chance);
}

std::vector<Handle<engine::Object>> RandomObjectSpawner::GetRandomObjects(std::vector<std::string>& forbiddenObjects) {
    std::vector<Handle<engine::Object>> drawn;
    for (RandomObject& candidate : randomObjects) {
        if (engine::Contains(forbiddenObjects, candidate.name)) continue;
        candidate.chance = std::clamp(candidate.chance, 0.0f, 1.0f);
        // A chance of 0.3 succeeds for values below 0.3. The second test lets a chance of 1
        // succeed even if the random value is 1.
        if (candidate.chance <= engine::Random::Value() && candidate.chance < 1) continue;
        drawn.push_back(candidate.object);
        forbiddenObjects.push_back(candidate.name);
    }
    return drawn;
}

std::vector<Handle<engine::Object>> RandomObjectSpawner::GetAllObjects() const {
    std::vector<Handle<engine::Object>> objects;
    for (const RandomObject& candidate : randomObjects) objects.push_back(candidate.object);
    return objects;
}
