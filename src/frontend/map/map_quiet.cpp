/*
 * Runs a callback at once when no lesson is under way, and otherwise polls from a routine, frame
 * by frame, until the map has stayed quiet for one unbroken second of real time.
 */
#include "frontend/map/map_quiet.h"

#include "core/m.h"
#include "core/main_manager.h"
#include "tutorials/tutorial_manager.h"
#include "ui/input/input_manager.h"
#include "ui/popups/popup.h"
#include "ui/ui_manager.h"

namespace {

Routine WaitForAQuietMap(std::function<void()> open) {
    constexpr double kQuietSeconds = 1;
    for (double quietSince = -1;;) {
        co_await engine::NextFrame();
        if (!MapStandsQuiet()) {
            // -1 marks that no count is running, so a single unquiet frame makes the whole second
            // start again.
            quietSince = -1;
        } else if (quietSince < 0) {
            quietSince = engine::Time::RealNow();
        } else if (engine::Time::RealNow() - quietSince >= kQuietSeconds) {
            break;
        }
    }
    open();
}

}  // namespace

bool LessonUnderWayOnScreen() {
    return M::TutorialManager()->LessonUnderWay() || !M::IN()->UITutorialSequences.empty();
}

bool MapStandsQuiet() {
    if (M::MM()->GetContentType() != ContentType::MapMenu || M::MM()->IsLoadingScene()) return false;
    if (LessonUnderWayOnScreen()) return false;
    return std::ranges::none_of(
        M::UI()->openPopups, [](const Handle<Popup>& popup) { return popup && popup->isOpen && popup->showPopupDim; });
}

void OpenOnceTheMapIsQuiet(std::function<void()> open) {
    // Only a lesson delays the call here: an open popup or another screen does not.
    if (!LessonUnderWayOnScreen()) return open();
    M::TutorialManager()->StartRoutine(WaitForAQuietMap(std::move(open)));
}
