/*
 * Queues the platform's alerts and opens the confirmation popup for one at a time. The presenter
 * set by Install only appends to a shared queue, so alerts may arrive before there is a UI;
 * ShowWaiting looks at that queue once a frame.
 */
#include "ui/popups/alert_popups.h"

#include <deque>

#include "engine/platform/platform.h"

#include "core/m.h"
#include "core/main_manager.h"
#include "ui/localisation/lang_manager.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/ui_manager.h"

namespace {

using engine::Platform::Alert;

struct Waiting {
    std::deque<Alert> alerts;
    /// The one on screen, until the player answers it. A popup closed by a change of scene shows again.
    std::optional<Alert> shown;
    // Set by the popup's confirm action, not by its closing, and cleared at each showing.
    bool answered = false;
};

/// The game's text where its tables have one, else the alert's own.
std::string Worded(const std::string& id, const std::string& fallback, const Alert& alert) {
    const auto lang = M::LANG();
    std::string text = lang && !id.empty() ? lang->Item(id) : id;
    // A lookup that returns the id itself counts as missing. The fallback is returned as it is,
    // with no markers replaced.
    if (id.empty() || text == id) return fallback;
    for (const auto& [marker, value] : alert.markers) text = engine::ReplaceAll(text, marker, value);
    return text;
}

// An open popup may hold another question, so the alert waits rather than overwrite it.
bool MayShow(const UIManager& ui) {
    const Handle<ConfirmationPopup> popup = ui.confirmationPopup;
    return ui.Initialized() && popup && !popup->isOpen && !M::MM()->IsLoadingScene();
}

void Show(Waiting& waiting) {
    const Handle<ConfirmationPopup> popup = M::UI()->confirmationPopup;
    const Alert& alert = *waiting.shown;
    waiting.answered = false;
    // The flag is copied, so the action does not depend on the alert that is later replaced.
    const Action answered(popup, [&waiting, endsGame = alert.endsApplication] {
        waiting.answered = true;
        if (endsGame) engine::Runtime::RequestQuit();
    });
    popup->Open(answered, Worded(alert.titleId, alert.title, alert), Worded(alert.textId, alert.message, alert),
                M::LANG()->Item("ui_ok"), nullptr, true, true);
}

}  // namespace

void AlertPopups::Install() {
    engine::Platform::SetAlertPresenter([](const Alert& alert) { engine::Service<Waiting>().alerts.push_back(alert); });
}

Routine AlertPopups::ShowWaiting() {
    Waiting& waiting = engine::Service<Waiting>();
    for (;;) {
        co_await engine::NextFrame();
        const Handle<UIManager> ui = M::UI();
        if (!ui || !MayShow(*ui)) continue;
        // An unanswered alert comes before the queue, which keeps the order of arrival.
        if (waiting.shown && !waiting.answered) {
            Show(waiting);
        } else if (!waiting.alerts.empty()) {
            waiting.shown = std::move(waiting.alerts.front());
            waiting.alerts.pop_front();
            Show(waiting);
        }
    }
}
