#pragma once

#include "support/game/small_story.h"
#include "ui/popups/popup.h"
#include "ui/ui_manager.h"

/// The small story with the popups of the profile and the economy, bare of layout. A popup's parts are named after
/// the fields that refer to them.
class SmallStoryScreensTest : public SmallStoryTest {
protected:
    void AfterTables() override;

    /// Clicks the button at a path such as "shopPopup/boostersToogle", if it is on, and runs a frame.
    void Click(const std::string& path) { Click(Part(path)); }
    void Click(engine::Object* button);
    /// The parts that are found at a path, whether they are active or not.
    static Handle<engine::Object> Part(const std::string& path);
    static std::string TextOf(const std::string& path);
    static bool IsOpen(const std::string& popup);
};
