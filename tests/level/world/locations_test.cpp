#include "core/main_manager.h"
#include "level/world/bare_world.h"
#include "level/world/paths/path_target.h"
#include "level/world/paths/queue_target.h"
#include "level/world/spots/order_target.h"

namespace {

/// "Target from Node" for each way that the guides of the loaded graphs lack.
std::vector<std::string> MissingWays() {
    std::vector<std::string> missing;
    for (const auto& target : engine::FindAllOfType<PathTarget>(engine::Inactive::Include)) {
        if (!target->node || !target->guides) {
            missing.push_back(target->TypeName() + " on " + target->Name() + " stands on no graph");
            continue;
        }
        for (const auto& node : target->node->GetObject()->Parent()->GetComponentsInChildren<Node>()) {
            if (!target->guides->contains(node)) missing.push_back(target->Name() + " from " + node->Name());
        }
    }
    return missing;
}

/// "Node: Place, Place" for each node on which two who wait in one line would stand together, the leaders of its
/// groups and their followers, from each waiting spot back to the end of its line.
std::vector<std::string> SharedWaitingPlaces() {
    std::vector<std::string> shared;
    for (const auto& spot : engine::FindAllOfType<QueueTarget>(engine::Inactive::Include)) {
        if (spot->GetComponent<OrderTarget>()) continue;
        std::map<const Node*, std::vector<std::string>> standing;
        std::vector<const QueueTarget*> line = {spot.Get()};
        for (size_t i = 0; i < line.size(); ++i) {
            standing[line[i]->node].push_back(line[i]->Name());
            for (const auto& follower : line[i]->GetFollowerTargets()) {
                standing[follower->node].push_back(line[i]->Name() + " follower");
            }
            for (const auto& behind : line[i]->queueTargets) {
                if (behind && !engine::Contains(line, behind.Get())) line.push_back(behind.Get());
            }
        }
        for (const auto& [node, places] : standing) {
            if (places.size() > 1) shared.push_back(node->Name() + ": " + engine::Join(places, ", "));
        }
    }
    return shared;
}

/// The scenes of locations, and one sampler of every kind of place.
std::set<std::string> LocationScenes() {
    engine::Files::Override("scenes/sampler.json", R"({ "objects": [{ "template": "world_sampler" }] })");
    std::set<std::string> locations = {"sampler"};
    for (const std::string& scene : engine::Files::List("scenes", ".json")) {
        if (engine::HasText(*engine::Files::Read("scenes/" + scene + ".json"), "NodeGraph")) locations.insert(scene);
    }
    return locations;
}

}  // namespace

class Locations : public BareWorld {
protected:
    // A location that is opened without a main manager boots the whole game.
    Locations() { Make<MainManager>()->SetEnabled(false); }
};

TEST_F(Locations, EveryTargetIsReachableFromEveryNode) {
    for (const std::string& scene : LocationScenes()) {
        engine::Scenes::Load(scene);
        EXPECT_THAT(MissingWays(), testing::IsEmpty()) << scene;
        engine::Scenes::UnloadAsync(scene);
        RunFrames();
    }
}

TEST_F(Locations, WhoWaitInOneLineEachHaveASpotOfTheirOwn) {
    std::set<std::string> locations = LocationScenes();
    locations.erase("sampler");
    for (const std::string& scene : locations) {
        engine::Scenes::Load(scene);
        EXPECT_THAT(SharedWaitingPlaces(), testing::IsEmpty()) << scene;
        engine::Scenes::UnloadAsync(scene);
        RunFrames();
    }
}
