/*
 * Ties the presentation components of a level to the names by which the engine's registry knows
 * them. It holds one function, which adds them in a single pass to the registry that it is handed
 * and keeps no state of its own.
 */
#include "app/register_components.h"

#include "engine/engine.h"

#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "level/presentation/bubbles/bubble_component.h"
#include "level/presentation/bubbles/bubble_component_compound.h"
#include "level/presentation/bubbles/bubble_component_hearts.h"
#include "level/presentation/bubbles/bubble_item.h"
#include "level/presentation/bubbles/bubble_speaker.h"
#include "level/presentation/bubbles/speech_visualizer.h"
#include "level/presentation/hud/clock.h"
#include "level/presentation/hud/hud.h"
#include "level/presentation/hud/ingame_menu.h"
#include "level/presentation/hud/objectives_ui.h"
#include "level/presentation/labels/score_label.h"
#include "level/presentation/labels/score_label_canvas.h"
#include "level/presentation/summary/summary_popup.h"
#include "level/presentation/summary/summary_popup_ml.h"
#include "level/presentation/summary/summary_star.h"

// Each name repeats the spelling of its class, so renaming a class means changing both halves of
// its line.
void RegisterPresentationComponents(engine::Registry& registry) {
    registry.Add<Bubble>("Bubble");
    registry.Add<BubbleCanvas>("BubbleCanvas");
    registry.Add<BubbleSpeaker>("BubbleSpeaker");
    // Has no header of its own name among the includes above, as is also true of
    // BubbleHeartContainer below.
    registry.Add<KeptInSight>("KeptInSight");
    registry.Add<BubbleItem>("BubbleItem");
    registry.Add<SpeechVisualizer>("SpeechVisualizer");
    registry.Add<BubbleComponentFill>("BubbleComponentFill");
    registry.Add<BubbleComponentMind>("BubbleComponentMind");
    registry.Add<BubbleComponentSimpleNoTip>("BubbleComponentSimpleNoTip");
    registry.Add<BubbleComponentThought>("BubbleComponentThought");
    registry.Add<BubbleComponentTutorialQuestion>("BubbleComponentTutorialQuestion");
    registry.Add<BubbleComponentTutorialQuestionNoTip>("BubbleComponentTutorialQuestionNoTip");
    registry.Add<BubbleComponentCompound>("BubbleComponentCompound");
    registry.Add<BubbleComponentHearts>("BubbleComponentHearts");
    registry.Add<BubbleHeartContainer>("BubbleHeartContainer");
    registry.Add<Clock>("Clock");
    registry.Add<HUD>("HUD");
    registry.Add<IngameMenu>("IngameMenu");
    registry.Add<ObjectivesUI>("ObjectivesUI");
    registry.Add<ScoreLabel>("ScoreLabel");
    // One entry serves bonuses and warnings alike, since the canvas draws both from pools of
    // BonusLabel. The pools themselves are plain members of ScoreLabelCanvas and take no entry.
    registry.Add<BonusLabel>("BonusLabel");
    registry.Add<ScoreLabelCanvas>("ScoreLabelCanvas");
    registry.Add<SummaryPopup>("SummaryPopup");
    // Registered beside SummaryPopup under a name of its own, so the two stay distinct entries.
    registry.Add<SummaryPopupML>("SummaryPopupML");
    registry.Add<SummaryStar>("SummaryStar");
}
