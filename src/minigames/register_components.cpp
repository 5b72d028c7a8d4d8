#include "app/register_components.h"

#include "engine/engine.h"

#include "minigames/aim/gun_script.h"
#include "minigames/aim/minigame_aim.h"
#include "minigames/aim/object_holder.h"
#include "minigames/aim/object_to_create.h"
#include "minigames/colour_order/minigame_correct_color_order.h"
#include "minigames/drag_and_drop/minigame_drag_and_drop.h"
#include "minigames/gears/minigame_gears.h"
#include "minigames/rotate_puzzle/minigame_rotate_puzzle.h"
#include "minigames/slider/grid_builder.h"
#include "minigames/slider/minigame_slider.h"

void RegisterMinigameComponents(engine::Registry& registry) {
    registry.Add<MinigameAim>("MinigameAim");
    registry.Add<GunScript>("GunScript");
    registry.Add<BulletShot>("BulletShot");
    registry.Add<ObjCell>("ObjCell");
    registry.Add<ObjectHolder>("ObjectHolder");
    registry.Add<ObjectClockWiseRotator>("ObjectClockWiseRotator");
    registry.Add<ObjectToCreate>("ObjectToCreate");
    registry.Add<WastedObjectCollector>("WastedObjectCollector");
    registry.Add<MinigameCorrectColorOrder>("MinigameCorrectColorOrder");
    registry.Add<ColorButton>("ColorButton");
    registry.Add<MinigameDRAGANDDROP>("MinigameDRAGANDDROP");
    registry.Add<MinigameGears>("MinigameGears");
    registry.Add<Gear>("Gear");
    registry.Add<MinigameRotatePuzzle>("MinigameRotatePuzzle");
    registry.Add<RotateEncreaser>("RotateEncreaser");
    registry.Add<MinigameSlider>("MinigameSlider");
    registry.Add<GridBuilder>("GridBuilder");
    registry.Add<SliderScript>("SliderScript");
    registry.Add<CrushableObject>("CrushableObject");
}
