/*
 * Searches the tutorial canvas before the room's, so a tutorial bubble wins when both show the
 * same words.
 */
#include "support/game/bubble_saying.h"

#include "engine/widgets/text.h"

#include "core/m.h"
#include "level/presentation/bubbles/bubble.h"
#include "level/presentation/bubbles/bubble_canvas.h"
#include "ui/ui_manager.h"

Handle<Bubble> BubbleSaying(const std::string& text) {
    for (BubbleCanvas* canvas : {M::UI()->UITutorialBubbleCanvas.Get(), M::UI()->bubbleCanvas.Get()}) {
        for (const Handle<Bubble>& bubble : canvas->bubbles) {
            // The null checks come first, as the later calls need the object; a bubble already
            // hiding does not count.
            if (bubble && bubble->IsActive() && !bubble->IsHiding() && bubble->GetObject()->IsActive() &&
                bubble->TextT() && bubble->TextT()->GetText() == text) {
                return bubble;
            }
        }
    }
    return nullptr;
}
