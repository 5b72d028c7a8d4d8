/*
 * Runs the baker as a separate program on small sources and checks its output through the engine's
 * own loaders. Write puts SVG or CSV text below content, Run bakes that folder into data, and the
 * constructor has added data to the folders the engine reads from. The tests cover sprites and
 * their textures, repeated runs, tables and error messages.
 */
#include <cstdlib>
#include <fstream>

#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

#include "support/harness.h"

namespace {

using namespace engine;
using testing::HasSubstr;
namespace fs = std::filesystem;

/// Runs the real baker on content of the test's own, and lets the engine read the result.
class Bake : public testing::Test {
protected:
    Bake() {
        Files::AddRoot(root / "data");
        Write("art/style.svg", "<svg><style>.paint { fill: #f00 }</style></svg>");
    }

    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root / "content" / path).parent_path());
        std::ofstream(root / "content" / path) << text;
    }

    /// Returns what the baker printed if it failed, and else nothing.
    std::string Run() {
        const std::string command =
            fmt::format("'{0}/../bake' '{1}/content' '{1}/data' 2> '{1}/errors'", Files::DataFolder(), root.string());
        if (std::system(command.c_str()) == 0) return "";
        std::ifstream errors(root / "errors");
        // The prefix keeps a failure without any message from looking like success.
        return "failed: " + std::string(std::istreambuf_iterator<char>(errors), {});
    }

    Harness game;
    fs::path root = game.DataFolder();
};

TEST_F(Bake, SymbolsBecomeSpritesWithTheirPivotsBordersShownPixelsAndSharedParts) {
    // The lamp uses _top from another file, yet _top is not listed as a sprite.
    Write("art/room/_shared.svg", R"(<svg><symbol id="_top" viewBox="-10 -10 20 20">
        <rect class="paint" x="-10" y="-10" width="20" height="20"/></symbol></svg>)");
    Write("art/room/things.svg", R"(<svg>
        <symbol id="lamp" viewBox="-10 -40 40 50"><use href="#_top" y="-30"/></symbol>
        <symbol id="frame" viewBox="0 0 30 30" data-border="1 2 3 4"/>
        <symbol id="window" viewBox="0 0 30 30" data-border="8 8 8 10" data-inside="2 2 2 4"/>
        <symbol id="wall" viewBox="0 0 640 360"/></svg>)");
    ASSERT_EQ(Run(), "");
    EXPECT_THAT(Sprite::List("room"),
                testing::UnorderedElementsAre("room/lamp", "room/frame", "room/window", "room/wall"));

    const Asset<Sprite> lamp = Resources::Load<Sprite>("room/lamp");
    const Asset<Sprite> frame = Resources::Load<Sprite>("room/frame");
    // A viewBox starting at 0 0 puts the pivot in the middle, whereas the lamp's lies at the
    // origin of its drawing.
    EXPECT_EQ(frame->Pivot(), Vec2(0.5f));
    EXPECT_EQ(frame->PixelBorder(), (Border{1, 2, 3, 4}));
    EXPECT_EQ(frame->PixelInside(), frame->PixelBorder());
    const Asset<Sprite> window = Resources::Load<Sprite>("room/window");
    EXPECT_EQ(window->PixelBorder(), (Border{8, 8, 8, 10}));
    EXPECT_EQ(window->PixelInside(), (Border{2, 2, 2, 4}));
    EXPECT_EQ(frame->GetTexture(), lamp->GetTexture());
    EXPECT_NE(Resources::Load<Sprite>("room/wall")->GetTexture(), lamp->GetTexture());
    // The lamp's square fills the left half of its upper part; the frame shows nothing.
    const Rect shown = lamp->OpaqueBounds();
    // At 100 pixels to the unit, the square shifted by -30 covers x from -10 to 10 and y from -40
    // to -20, which is 0.2 to 0.4 upwards. The tolerance is just over one pixel.
    EXPECT_NEAR(shown.min.x, -0.1f, 0.011f);
    EXPECT_NEAR(shown.max.x, 0.1f, 0.011f);
    EXPECT_NEAR(shown.min.y, 0.2f, 0.011f);
    EXPECT_NEAR(shown.max.y, 0.4f, 0.011f);
    EXPECT_EQ(lamp->Bounds().max.y, 0.4f);
    EXPECT_EQ(frame->OpaqueBounds().Size(), Vec2(0));

    Scenes::CreateEmpty("test");
    Object::Create("Camera")->AddComponent<Camera>();
    Object::Create("Lamp")->AddComponent<SpriteRenderer>()->sprite = lamp;
    const Bitmap screen = game.Draw();
    // The origin is at pixel (640, 360), so the square covers x 630 to 650 and y 320 to 340. Two
    // samples lie just inside opposite corners, the third just outside.
    EXPECT_EQ(screen.At(640 - 9, 360 - 39), 0xffff0000);
    EXPECT_EQ(screen.At(640 + 9, 360 - 21), 0xffff0000);
    EXPECT_EQ(screen.At(640 + 11, 360 - 19), 0xff000000);
}

TEST_F(Bake, OnlyWhatChangedIsWrittenAndWhatIsGoneIsRemoved) {
    const auto sheet = [](int width) {
        return fmt::format(R"(<svg><symbol id="a" viewBox="0 0 {} 9"/></svg>)", width);
    };
    for (const char* file : {"art/same/s.svg", "art/changed/s.svg", "art/gone/s.svg"}) Write(file, sheet(10));
    Write("tables/Doc/Gone.csv", "#a");
    ASSERT_EQ(Run(), "");
    const fs::path untouched = root / "data/sprites/same/0.page";
    // Sets the clock's zero time, so that a rewrite would show even if it came within the same
    // tick as the first write.
    fs::last_write_time(untouched, {});

    Write("art/changed/s.svg", sheet(20));
    fs::remove(root / "content/art/gone/s.svg");
    fs::remove(root / "content/tables/Doc/Gone.csv");
    ASSERT_EQ(Run(), "");
    EXPECT_EQ(fs::last_write_time(untouched), fs::file_time_type());
    EXPECT_EQ(Resources::Load<Sprite>("changed/a")->PixelSize().x, 20);
    EXPECT_FALSE(Resources::Load<Sprite>("gone/a"));
    EXPECT_FALSE(Files::Exists("GameSheets/Doc/Gone.json"));
}

TEST_F(Bake, TablesKeepQuotedCellsAndArePaddedToTheHeader) {
    // The byte order mark is dropped, doubled quotes become one, and a backslash is plain text.
    // The second row is padded to three cells, the blank line becomes three empty cells, and the
    // two surplus empty cells of the last row are dropped.
    Write("tables/Doc/Intro 1.csv", "\xEF\xBB\xBF#a,#b,#c\r\n\"x, \"\"y\"\"\nz\",\\\r\n\n1,2,3,,");
    ASSERT_EQ(Run(), "");
    EXPECT_EQ(Files::ReadJson("GameSheets/Doc/Intro 1.json")->At("values").Dump(),
              Json::Parse(R"([["#a","#b","#c"], ["x, \"y\"\nz","\\",""], ["","",""], ["1","2","3"]])").Dump());
}

TEST_F(Bake, BrokenSourcesFailWithTheirFileAndPlace) {
    const std::array<const char*, 3> cases[] = {
        {"art/a/bad.svg", "<svg>\n<symbol></svg>", "line 2"},
        {"art/a/bad.svg", R"(<svg><symbol id="cup"/></svg>)", "\"cup\": it needs a viewBox"},
        {"art/a/bad.svg", R"-(<svg><symbol id="a" viewBox="0 0 9 9"><g fill="url(#no)"/></symbol></svg>)-", "\"no\""},
        {"art/a/bad.svg", R"(<svg><g id="a"/><g id="a"/></svg>)", "used twice"},
        {"tables/Doc/bad.csv", "#a,#b\n1,2\n1,2,3", "line 3"},
        {"tables/Doc/bad.csv", "#a\n\"open", "line 2"},
    };
    for (const auto& [file, text, place] : cases) {
        Write(file, text);
        EXPECT_THAT(Run(), testing::AllOf(HasSubstr(file), HasSubstr(place)));
        // Otherwise the next run would meet this broken source as well.
        fs::remove(root / "content" / file);
    }
}

}  // namespace
