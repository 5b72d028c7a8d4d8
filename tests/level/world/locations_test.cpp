#include "core/main_manager.h"
#include "level/world/bare_world.h"
#include "level/world/paths/path_target.h"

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

}  // namespace

class Locations : public BareWorld {
protected:
    // A location that is opened without a main manager boots the whole game.
    Locations() { Make<MainManager>()->SetEnabled(false); }
};

TEST_F(Locations, EveryTargetIsReachableFromEveryNode) {
    engine::Files::Override("scenes/sampler.json", R"({ "objects": [{ "template": "world_sampler" }] })");
    std::set<std::string> locations = {"sampler"};
    for (const std::string& scene : engine::Files::List("scenes", ".json")) {
        if (engine::HasText(*engine::Files::Read("scenes/" + scene + ".json"), "NodeGraph")) locations.insert(scene);
    }

    for (const std::string& scene : locations) {
        engine::Scenes::Load(scene);
        EXPECT_THAT(MissingWays(), testing::IsEmpty()) << scene;
        engine::Scenes::UnloadAsync(scene);
        RunFrames();
    }
}
