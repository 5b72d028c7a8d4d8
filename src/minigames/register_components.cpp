/*
 * Hands the engine's registry the component types that the minigames use, each paired with a
 * string that repeats its class name. The games stand side by side with the smaller components
 * that they work with, such as the spots of the search games. The function keeps no state of its
 * own and does nothing but call the registry that it is given.
 */
#include "app/register_components.h"

#include "engine/engine.h"

#include "minigames/aim/gun_script.h"
#include "minigames/aim/minigame_aim.h"
#include "minigames/aim/object_holder.h"
#include "minigames/aim/object_to_create.h"
#include "minigames/build_path/minigame_build_path.h"
#include "minigames/colour_order/minigame_correct_color_order.h"
#include "minigames/drag_and_drop/minigame_drag_and_drop.h"
#include "minigames/gears/minigame_gears.h"
#include "minigames/go_to/minigame_go_to.h"
#include "minigames/hack_n_slash/hack_n_slash_enemy.h"
#include "minigames/hack_n_slash/hack_n_slash_operative.h"
#include "minigames/hack_n_slash/minigame_hack_n_slash.h"
#include "minigames/quick_time/minigame_qte.h"
#include "minigames/rotate_puzzle/minigame_rotate_puzzle.h"
#include "minigames/search/hidden_difference.h"
#include "minigames/search/minigame_choose.h"
#include "minigames/search/minigame_search.h"
#include "minigames/sequence/minigame_button_sequence.h"
#include "minigames/simple/minigame_click_button.h"
#include "minigames/simple/minigame_pump.h"
#include "minigames/simple/minigame_slide.h"
#include "minigames/simple/minigame_struggle.h"
#include "minigames/slider/grid_builder.h"
#include "minigames/slider/minigame_slider.h"
#include "minigames/sort_items/minigame_sort_items.h"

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
    // The string follows the class name letter for letter, capitals included, as it does for
    // MinigameSORTITEMS, MinigamePUMP and MinigameSTRUGGLE below. Renaming a class does not touch
    // its string, so the two have to be kept in step by hand.
    registry.Add<MinigameDRAGANDDROP>("MinigameDRAGANDDROP");
    registry.Add<MinigameGears>("MinigameGears");
    registry.Add<Gear>("Gear");
    registry.Add<MinigameRotatePuzzle>("MinigameRotatePuzzle");
    registry.Add<RotateEncreaser>("RotateEncreaser");
    registry.Add<MinigameSlider>("MinigameSlider");
    registry.Add<GridBuilder>("GridBuilder");
    registry.Add<SliderScript>("SliderScript");
    registry.Add<CrushableObject>("CrushableObject");

    registry.Add<MinigameHackNSlash>("MinigameHackNSlash");
    registry.Add<HackNSlashRoom>("HackNSlashRoom");
    registry.Add<HackNSlashOperative>("HackNSlashOperative");
    registry.Add<HackNSlashEnemy>("HackNSlashEnemy");
    registry.Add<MinigameButtonSequence>("MinigameButtonSequence");
    // A game in its own right and also the base of MinigameSearch and MinigameChoose. Its
    // declaration arrives through their headers.
    registry.Add<MinigameSearchDifferences>("MinigameSearchDifferences");
    registry.Add<MinigameSearch>("MinigameSearch");
    registry.Add<MinigameChoose>("MinigameChoose");
    registry.Add<HiddenDifference>("HiddenDifference");
    registry.Add<GrowingObject>("GrowingObject");
    registry.Add<MinigameGoTo>("MinigameGoTo");
    registry.Add<MinigameSORTITEMS>("MinigameSORTITEMS");
    registry.Add<MinigameQTE>("MinigameQTE");
    registry.Add<MinigameBuildPath>("MinigameBuildPath");
    registry.Add<MinigameClickButton>("MinigameClickButton");
    registry.Add<MinigameSlide>("MinigameSlide");
    registry.Add<MinigamePUMP>("MinigamePUMP");
    registry.Add<MinigameSTRUGGLE>("MinigameSTRUGGLE");
}
