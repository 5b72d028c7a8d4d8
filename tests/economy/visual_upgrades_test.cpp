/*
 * Loads an oven from JSON and applies upgrade levels to it, checking both ways of showing a level:
 * replacing the object's own sprite or adding child objects.
 */
#include "economy/upgrades/visual_upgrades.h"

#include "engine/render/sprite_renderer.h"

#include "app/register_components.h"
#include "support/runtime_test.h"

namespace {

class VisualUpgradesTest : public RuntimeTest {
protected:
    Handle<VisualUpgrades> Scenery(const std::string& method) {
        RegisterEconomyComponents(engine::Service<engine::Registry>());
        LoadObjects(R"({"name": "Oven", "children": [{"name": "Shadow"}], "components": {"SpriteRenderer": {},
            "VisualUpgrades": {"spritesForLevel2": ["particles/dot", "particles/star"], "visualUpgradeMethod": ")" +
                    method + R"("}}})");
        return engine::FindOfType<VisualUpgrades>();
    }
};

TEST_F(VisualUpgradesTest, OverridingShowsTheFirstSpriteOfALevelThatHasOne) {
    const auto oven = Scenery("OverrideSprite");
    // Levels count from zero here, so spritesForLevel2 belongs to level 1. Levels 0, 3 and -1 have
    // no sprites and must leave the picture alone.
    for (const int level : {1, 0, 3, -1}) oven->Apply(level);
    EXPECT_EQ(oven->GetComponent<engine::SpriteRenderer>()->sprite, oven->GetSpritesForLevel(1).at(0));
    EXPECT_EQ(oven->GetObject()->ChildCount(), 1);
}

TEST_F(VisualUpgradesTest, AddedSpritesComeEverNearer) {
    const auto oven = Scenery("AddNewSprites");
    oven->Apply(1);
    // Child 0 is the Shadow from the JSON; the added ones follow it, each 0.01 nearer.
    EXPECT_FLOAT_EQ(oven->GetObject()->Child(1)->LocalPosition().z, -0.02f);
    EXPECT_FLOAT_EQ(oven->GetObject()->Child(2)->LocalPosition().z, -0.03f);
}

}  // namespace
