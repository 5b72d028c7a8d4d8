/*
 * Rewrites the interface's root template in memory and overrides the file with it, so that the
 * listed screens come from plain templates. Only layers already under "overrides" are visited, so
 * a screen whose layer is absent there is not added.
 */
#include "support/game/bare_screens.h"

#include "engine/engine.h"

namespace {

using engine::Json;

struct BareScreen {
    const char* layer;
    const char* name;
    const char* original;
};

constexpr BareScreen kScreens[] = {
    {"#MenuLayer", "BubbleCanvas", "presentation/bubble_canvas"},
    {"#MenuLayer", "ScoreLabelCanvas", "presentation/score_label_canvas"},
    {"#MenuLayer", "GamePlayMenu", "presentation/game_play_menu"},
    {"#PopupLayer", "SummaryPopup", "presentation/summary_popup"},
    {"#TutorialLayer", "UITutorialBubbleCanvas", "presentation/bubble_canvas"},
};

}  // namespace

void UseBareLevelScreens() {
    constexpr const char* kRoot = "templates/ui/root.json";
    Json root = engine::Files::ReadJson(kRoot).value();
    Json layers = root.At("overrides");
    for (auto& [layer, settings] : layers.Members()) {
        Json children = settings.Find("children") ? settings.At("children") : Json::Array();
        for (const BareScreen& screen : kScreens) {
            // The shipped entry is removed from whichever layer holds it, before the layer check
            // below, so that no second screen of the same name remains.
            std::erase_if(children.Items(), [&](const Json& child) {
                return child.Find("name") && engine::EqualsIgnoreCase(child.At("name").AsString(), screen.name);
            });
            if (layer != screen.layer) continue;
            // Doubled braces come out of the format as single ones, which makes each entry a JSON
            // object.
            children.Add(
                Json::Parse(fmt::format(R"({{"name": "{}", "template": "{}"}})", screen.name, screen.original)));
        }
        settings.Set("children", children);
    }
    root.Set("overrides", layers);
    engine::Files::Override(kRoot, root.Dump());
}
