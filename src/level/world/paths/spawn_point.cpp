/*
 * Maps the fields of both components to their names in a scene; only a target point's own station
 * is marked optional.
 */
#include "level/world/paths/spawn_point.h"

#include "level/world/paths/node.h"
#include "level/world/stations/operative_target.h"

void SpawnPoint::Describe(engine::Fields& fields) {
    fields("spawn", spawn);
    fields("followerSpawns", followerSpawns);
}

void TargetPoint::Describe(engine::Fields& fields) {
    fields("target", target, engine::optional);
    fields("followerTargets", followerTargets);
}
