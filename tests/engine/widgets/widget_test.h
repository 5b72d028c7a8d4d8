#pragma once

#include <gmock/gmock.h>

#include "engine/widgets/rect_transform.h"

#include "support/harness.h"

/// A 1280x720 canvas on a camera that stands away from the origin, worked through real input.
class WidgetTest : public testing::Test, public engine::Tracked {
protected:
    /// The canvas's children, as the elements of a JSON list.
    void Show(const std::string& children) {
        engine::Files::Override("scenes/widgets.json", R"({"objects": [
            {"name": "Camera", "tag": "MainCamera", "position": [3, -2, -10],
             "components": {"Camera": {"orthographicSize": 5}, "EventSystem": {}, "StandardInputModule": {}}},
            {"name": "Canvas", "components": {"CanvasScaler": {}, "Canvas": {}}, "children": [)" +
                                                           children + "]}]}");
        engine::Scenes::Load("widgets");
        game.RunFrames(2);
    }

    static Handle<engine::RectTransform> RectOf(const std::string& name) {
        return Harness::Find<engine::RectTransform>(name);
    }
    /// Left, bottom, right and top in whole screen pixels.
    static std::vector<int> Pixels(const std::string& name) {
        const engine::Rect rect = RectOf(name)->ScreenBounds();
        return {engine::RoundToInt(rect.min.x), engine::RoundToInt(rect.min.y), engine::RoundToInt(rect.max.x),
                engine::RoundToInt(rect.max.y)};
    }

    Harness game;
};
