#pragma once

#include <gmock/gmock.h>

#include "engine/platform/device_clock.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "data/config/config_manager.h"
#include "goals/achievements/achievements_config.h"
#include "profile/player_profile.h"
#include "support/game/map_visit.h"
#include "ui/ui_manager.h"

/// A visit to the map, with the steps that the tests of the goals share.
class GoalsVisit : public MapVisit {
public:
    using MapVisit::MapVisit;

    /// For `beforeBoot`: bare levels in the premium edition, with the publisher that reports events.
    static void UsePublisher() {
        UseBareLevels();
        engine::Files::Override("templates/config/edition.json", R"({"name": "MainConfig", "template": "config/premium",
            "components": {"LarkspirePublishingManager": {}}})");
    }
    int Reported(const std::string& event) const {
        const auto lines = C::ReadLinesFromFile(DataFolder() / "services.log");
        return static_cast<int>(
            std::ranges::count_if(lines, [&](const auto& line) { return engine::HasText(line, event); }));
    }

    static Achievement& Goal(const std::string& title) {
        for (const auto& achievement : M::CFG()->achievementConfig->achievements) {
            if (achievement->title == title) return *achievement;
        }
        throw std::runtime_error("no achievement is titled " + title);
    }
    static void ReportWins(int count) {
        for (int win = 0; win < count; ++win) M::EM()->OnLevelComplete("1_1", false, std::vector<bool>(5));
    }

    void Relaunch() {
        Restart();
        RunUntilContent(ContentType::MainMenu);
        TapAndSettle("Play");
    }
    /// Leaves the picture at each shape of screen for a person to look at.
    void Photograph(const std::string& name) {
        if (!std::getenv("CLOUDBERRY_SCREENSHOTS")) return;
        for (const auto& [width, height] : {std::pair(1024, 768), std::pair(2560, 1080), std::pair(1280, 720)}) {
            SetScreenSize(width, height);
            RunFrames(5);
            Screenshot(fmt::format("{}_{}", name, width));
        }
    }
};
