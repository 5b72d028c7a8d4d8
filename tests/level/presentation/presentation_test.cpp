/*
 * Boots a game on bare levels and screens and runs it into gameplay, so that each test body starts
 * with known star thresholds.
 */
#include "level/presentation/presentation_test.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace {

void UseBareContent(const std::string& level, int seconds) {
    UseBareLevels();
    UseBareLevelScreens();
    // With 600 seconds the second row reads FADEIN|||600; the length enters the script only there.
    SetBareScript(level, {"FADEIN|||0.1", fmt::format("FADEIN|||{}", seconds)});
}

}  // namespace

PresentationTest::PresentationTest(Edition edition, const std::string& level, int seconds)
    : game({.edition = edition, .beforeBoot = [=] { UseBareContent(level, seconds); }}) {
    game.StartLevel(level);
    game.RunSeconds(2);
    Gameplay()->star1Treshold = 100;
    Gameplay()->star2Treshold = 200;
    Gameplay()->star3Treshold = 300;
}

Handle<BubbleSpeaker> PresentationTest::AddSpeaker(Vec2 point) {
    const Handle<engine::Object> speaker = engine::Object::Create("Speaker");
    // The offset is in screen pixels: at 1280x720, (100, 50) becomes pixel (740, 410) before the
    // camera turns it into a world position.
    speaker->SetPositionXY(M::CM()->MainCamera()->ScreenToWorldPoint(engine::Screen::Size() / 2.f + point));
    return speaker->AddComponent<BubbleSpeaker>();
}
