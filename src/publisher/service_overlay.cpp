#include "publisher/service_overlay.h"

#include "engine/input/input.h"
#include "engine/widgets/text.h"

#include "core/m.h"
#include "ui/input/input_manager.h"
#include "ui/localisation/lang_manager.h"

void ServiceOverlay::Present(const std::string& caption, void (*closed)()) {
    const auto overlay = engine::FindOfType<ServiceOverlay>(engine::Inactive::Include);
    if (!overlay) return closed();
    overlay->_waiting.push_back(closed);
    // A page of our own names its text by its key; the stand-ins' own captions are shown as they are.
    overlay->_caption->SetText(M::LANG()->Item(caption));
    overlay->SetActive(true);
    M::IN()->SetEnabled(false);
}

void ServiceOverlay::Describe(engine::Fields& fields) {
    fields("caption", _caption);
    fields.Method("Close", this, &ServiceOverlay::Close);
}

void ServiceOverlay::Close() {
    SetActive(false);
    M::IN()->SetEnabled(true);
    for (const auto closed : std::exchange(_waiting, {})) closed();
}

void ServiceOverlay::Update() {
    // The press that leaves the page is the page's own: the game sees none of it, and finds itself back a frame later.
    if (std::exchange(_leaving, false)) return Close();
    const engine::Input& input = engine::Service<engine::Input>();
    for (int player = 0; player < input.PlayerCount(); ++player)
        _leaving |= input.Player(player).Button("Escape").pressed;
}
