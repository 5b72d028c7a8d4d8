#pragma once

#include <gtest/gtest.h>

#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "level/flow/level_types.h"
#include "support/game/sheet_text.h"
#include "support/harness.h"

enum class Edition { Premium, FreeToPlay };

struct GameOptions {
    Edition edition = Edition::Premium;
    /// Fields of the main configuration, written as in a scene: R"("debugMode": true)".
    std::string config = {};
    /// The splash pictures take seconds; without this they count as shown.
    bool showSplash = false;
    /// Without this the privacy policy counts as accepted.
    bool askConsent = false;
    /// Runs before the first scene loads, at each start: the place to override files or fill the store.
    std::function<void()> beforeBoot = {};
};

/// The real game on its shipped content, from the first scene on. `Restart` starts it again with the same store.
class Game : public Harness {
public:
    explicit Game(GameOptions options = {});

    /// Runs until the switch to that content has ended and the curtain has had time to lift.
    void RunUntilContent(ContentType content, float timeoutSeconds = 60);
    /// From wherever the game is, switches as the game's own code would and waits for it.
    void GoTo(ContentType content);
    /// Starts a level as the map does, whether or not it is unlocked, and runs until it is loaded.
    void StartLevel(const std::string& level, int difficulty = 0, TimelineType firstTimeline = TimelineType::Gameplay);

    /// The lines of this run's diagnostic log.
    std::vector<std::string> DiagnosticLog() const;
    /// The errors and warnings about content that the game has reported since the last call.
    std::vector<std::string> TakeProblems();
    /// Where each light of the lesson on show falls, on the screen.
    static std::vector<engine::Rect> LessonLights();

private:
    void RunUntilIdle();
};

/// For `beforeBoot`: the device's clock reads an afternoon, so that a test of what a new day brings meets no midnight
/// of its own on the way, whatever the hour at which it runs.
void SetDeviceClockToAnAfternoon();

/// A test that is run on both editions: `INSTANTIATE_TEST_SUITE_P(, Suite, kBothEditions,
/// testing::PrintToStringParamName());`
class EditionTest : public testing::TestWithParam<Edition> {};
inline const auto kBothEditions = testing::Values(Edition::Premium, Edition::FreeToPlay);
inline void PrintTo(Edition edition, std::ostream* out) { *out << engine::EnumName(edition); }

/// A case of an edition on a screen of a size, named as "Premium_1280x720".
using EditionOnScreen = std::tuple<Edition, std::pair<int, int>>;
inline std::string EditionOnScreenName(const testing::TestParamInfo<EditionOnScreen>& info) {
    const auto& [edition, size] = info.param;
    return std::string(engine::EnumName(edition)) + "_" + std::to_string(size.first) + "x" +
           std::to_string(size.second);
}

/// Sets the language back to English as it goes, whichever way the test that holds it ends.
struct EnglishAfterwards {
    ~EnglishAfterwards() { C::SetLanguage(SupportedLanguages::en); }
};
