/*
 * Registers the tutorial and hint components with the engine, each under a name equal to that of
 * its class.
 */
#include "app/register_components.h"

#include "engine/engine.h"

#include "tutorials/hints/hint_manager.h"
#include "tutorials/hints/hint_pointer.h"
#include "tutorials/sequences/ui_tutorial_config.h"
#include "tutorials/sequences/ui_tutorial_sequence.h"
#include "tutorials/spotlight_overlay.h"
#include "tutorials/tutorial_dynamic_object.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/tutorial_point.h"

void RegisterTutorialComponents(engine::Registry& registry) {
    // The names are plain strings, so renaming a class does not change the name it is registered
    // under.
    registry.Add<TutorialManager>("TutorialManager");
    registry.Add<TutorialDynamicObject>("TutorialDynamicObject");
    registry.Add<TutorialPoint>("TutorialPoint");
    registry.Add<SpotlightOverlay>("SpotlightOverlay");
    registry.Add<UITutorialSequence>("UITutorialSequence");
    registry.Add<UITutorialConfig>("UITutorialConfig");
    registry.Add<HintManager>("HintManager");
    registry.Add<HintPointer>("HintPointer");
    // HintPoint has no header of its own above; its declaration comes in through one of the
    // others.
    registry.Add<HintPoint>("HintPoint");
}
