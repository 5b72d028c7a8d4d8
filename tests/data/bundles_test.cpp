/*
 * Follows asset bundles from packed bytes to loaded scenes and templates, and checks the
 * bookkeeping around them: a provider downloads missing bundles and records their paths, the
 * manager shares one open request among its users, and the records are cleaned when a provider
 * reads them back from the store. Downloads are imitated by writing real bundle files into the
 * persistent data folder, so loading and unloading run as they would in the game. The last test
 * covers a neighbouring loader, which puts pictures from files onto images.
 */
#include <fstream>

#include "engine/platform/key_value_store.h"
#include "engine/platform/platform.h"
#include "engine/render/sprite.h"
#include "engine/widgets/image.h"

#include "core/c.h"
#include "core/event_manager.h"
#include "data/bundles/asset_bundles_extensions.h"
#include "data/bundles/asset_bundles_manager.h"
#include "data/download/streaming_assets_manager.h"
#include "level/flow/level_manager.h"
#include "profile/player_profile.h"
#include "support/game/bare_levels.h"
#include "support/game/game.h"
#include "ui/menu.h"
#include "ui/ui_manager.h"

namespace {

/// Writes a bundle into the persistent data folder and returns its path.
std::string WriteBundle(const std::string& name, const engine::Files::Package& files) {
    const std::filesystem::path folder = engine::Platform::PersistentDataFolder() / C::ASSET_BUNDLES_DIR;
    std::filesystem::create_directories(folder);
    // Binary mode keeps line breaks inside the packed data unchanged. The temporary stream closes
    // at the end of the statement, so the file is complete before its path is returned.
    std::ofstream(folder / name, std::ios::binary) << AssetBundle::Pack(files);
    return folder / name;
}

/// "Downloads" an episode's two bundles by writing them.
class LocalProvider : public AssetBundlesProvider {
public:
    Routine DownloadAssetBundlesForNonScene(std::string, RecordRef, RecordsRef scenes, DownloadVisualization) override {
        // Waiting a frame makes this a routine that really takes time, so callers have to wait for
        // it.
        co_await engine::NextFrame();
        ++downloads;
        AddDownloadedAssetPath({"ab_episode", WriteBundle("ab_episode", {{"templates/Props/Kettle.json", "{}"}})});
        // Scene bundles are reported through the caller's list as well as in the records. A bundle
        // is known by the name in its record; the file may be called something else, as "kitchen"
        // is here.
        scenes.Value().push_back({"ab_scene_Kitchen", WriteBundle("kitchen", {{"scenes/Kitchen.json", "{}"}})});
        AddDownloadedAssetPath(scenes.Value().back());
    }
    using AssetBundlesProvider::AddDownloadedAssetPath;
    using AssetBundlesProvider::downloadedAssetPaths;

    int downloads = 0;

private:
    std::string ProviderTypeName() const override { return "Local"; }
};

TEST(Bundles, ACutShortOrForeignFileIsNoBundle) {
    // A variable may share the namespace's name: a name before "::" is looked up among namespaces
    // and types, so engine::Files below still works.
    const Harness engine;
    // The explicit length keeps the zero byte, where a plain literal would end. The line break and
    // the 0xff byte check that contents are not treated as text.
    const std::string bytes = AssetBundle::Pack({{"a.bin", std::string("\0\n\xff", 3)}, {"b.txt", "text"}});
    // In turn: nothing, a foreign text, a bundle short of its last byte, and a whole bundle
    // followed by an entry with a negative length.
    for (const std::string& broken :
         {std::string(), std::string("text\n"), bytes.substr(0, bytes.size() - 1), bytes + "c\n-1\n"}) {
        EXPECT_FALSE(AssetBundle::Load("broken", broken));
    }
    const auto bundle = AssetBundle::Load("whole", bytes);
    // Loading makes the packed files readable under their own paths, and unloading takes them away
    // again.
    EXPECT_EQ(engine::Files::Read("a.bin"), std::string("\0\n\xff", 3));
    bundle->Unload();
    EXPECT_FALSE(engine::Files::Exists("b.txt"));
}

TEST(Bundles, SwitchedOnALevelComesFromBundlesThatTheNextSwitchUnloads) {
    Game game({.beforeBoot = [] {
        // The switch and the files must be in place before boot. The scene is called Attic while
        // its bundle's name is in lower case.
        C::IF_LOAD_ASSETS_FROM_BUNDLES = true;
        UseBareLevels();
        SetBareScript("1_1", {"FADEIN|||30", "SCENE|Attic", "SPAWN|Ghost"});
        WriteBundle("ab_default_assets", {{"templates/Actors/Ghost.json", R"({"template": "Actors/Owl"})"}});
        WriteBundle("ab_scene_attic", {{"scenes/Attic.json", R"({"objects": [{"name": "Trunk"}]})"}});
    }});
    game.StartLevel("1_1");
    EXPECT_TRUE(M::LM()->GetActorTemplate("Ghost"));
    EXPECT_TRUE(engine::Scenes::Find("Attic"));
    EXPECT_EQ(M::MM()->ActorsAssetBundles().size(), 1);

    game.GoTo(ContentType::MainMenu);
    // Leaving the level removes the scene and the template together with the bundles that brought
    // them.
    EXPECT_FALSE(engine::Scenes::Exists("Attic") || engine::Templates::Exists("Actors/Ghost"));
}

class ProvidedBundles : public testing::Test {
protected:
    void SetUp() override {
        // Overridden before the first frames are run, so the manager meets these settings when it
        // loads them.
        engine::Files::Override("templates/Settings/AssetBundlesSettings.json",
                                R"({"components": {"AssetBundlesSettings": {
            "nonSceneBundlesSettings": [{"id": "episode", "assetBundleName": "ab_episode", "sizeInMb": 12.5}],
            "sceneBundlesSettings": [{"assetBundleName": "ab_scene_Kitchen", "nonSceneBundlesIds": ["episode"], "sizeInMb": 3},
                                     {"assetBundleName": "ab_scene_Other", "sizeInMb": 7}]}}})");
        game.RunUntilContent(ContentType::MainMenu);
        manager = M::AssetBundlesManager();
        // The manager takes ownership below. The raw pointer is kept so that tests can reach the
        // counter and the records, and it is valid while the manager holds this provider.
        provider = new LocalProvider;
        manager->Init(std::unique_ptr<AssetBundlesProvider>(provider));
    }
    void Run(Routine routine) {
        // The routine belongs to the manager, and frames are run until it ends, so a test can read
        // its results on the next line.
        const engine::RoutineHandle running = manager->StartRoutine(std::move(routine));
        game.RunUntil([&] { return !running.IsRunning(); });
    }

    Game game;
    Handle<AssetBundlesManager> manager;
    LocalProvider* provider = nullptr;
};

TEST_F(ProvidedBundles, AMissingBundleIsDownloadedOnceAndSharedUntilItsLastUserLetsGo) {
    // The episode's own 12.5 and the 3 of the scene that names it make 15.5; the other scene does
    // not list the episode and adds nothing.
    EXPECT_EQ(manager->AssetBundlesSettings()->GetDownloadSizeInMb("episode"), 15.5f);
    EXPECT_FALSE(manager->HasDownloadedAssetsForNonScene("episode"));
    // An id without settings has nothing to download and so counts as complete.
    EXPECT_TRUE(manager->HasDownloadedAssetsForNonScene("named nowhere"));

    const Ref<BundleRequest> first, second;
    const Ref<BundleRequests> scenes;
    Run(manager->GetBundleRequestForNonScene("episode", first));
    Run(manager->GetBundleRequestForNonScene("episode", second));
    Run(manager->GetBundleRequestForScenes({"Kitchen"}, "episode", scenes));
    game.RunUntil([&] { return first.Value()->IsDone() && scenes.Value().at(0)->IsDone(); });
    EXPECT_EQ(provider->downloads, 1);
    // Both callers get the very same request, so the bundle is opened once for two users.
    EXPECT_EQ(first.Value(), second.Value());
    EXPECT_TRUE(engine::Scenes::Exists("Kitchen"));

    const auto bundle = first.Value()->GetAssetBundle();
    EXPECT_TRUE(AssetBundlesExtensions::GetAsset<engine::Object>(*bundle, "kettle", ""));
    // Two requests were made, so the first release leaves the bundle loaded and the second closes
    // it. Releasing by object and by name draw on the same count.
    manager->UnloadAssetBundle(bundle);
    EXPECT_TRUE(bundle->IsLoaded());
    manager->UnloadAssetBundle("ab_episode");
    EXPECT_FALSE(bundle->IsLoaded());
}

TEST_F(ProvidedBundles, TheMapDownloadsTheCurrentEpisodeOnlyWhileItIsMissing) {
    M::PP()->SetCurrentEpisode("episode");
    // The main menu does not trigger a download, the first visit to the map does, and the second
    // finds the bundles present, so the count stays at 1.
    for (auto [content, downloads] :
         {std::pair{ContentType::MainMenu, 0}, {ContentType::MapMenu, 1}, {ContentType::MapMenu, 1}}) {
        M::EM()->OnMenuShown(M::UI()->currentMenu, content);
        // Enough frames for the provider's one frame wait to pass and the download to be counted.
        game.RunFrames(3);
        EXPECT_EQ(provider->downloads, downloads);
    }
}

TEST_F(ProvidedBundles, RecordsAreReplacedByNameAndDroppedWithTheirFiles) {
    const std::string kept = WriteBundle("kept", {});
    for (const AssetBundleData& record : {AssetBundleData{"a", "old"}, {"b", "gone"}, {"c", "gone"}, {"a", kept}}) {
        provider->AddDownloadedAssetPath(record);
    }
    // The second "a" replaces the first and moves to the end. "c" is not kept, because "b" already
    // holds the same path.
    EXPECT_EQ(provider->downloadedAssetPaths.paths, (std::vector<AssetBundleData>{{"b", "gone"}, {"a", kept}}));

    const char* key = AssetBundlesProvider::DownloadedAssetBundlesPathsKey;
    engine::Store().SetString(key, provider->downloadedAssetPaths.ToJson());
    // A new provider reads the store as it is created and drops "b", whose file does not exist. It
    // also writes the shortened list back, which the next line reads.
    EXPECT_FALSE(LocalProvider().HasDownloadedAssetBundle("b"));
    EXPECT_EQ(engine::Store().GetString(key), R"({"paths":[{"name":"a","path":")" + kept + R"("}]})");

    // Unreadable records count as none, so the provider starts with an empty list instead of
    // failing.
    engine::Store().SetString(key, "{not json");
    EXPECT_EQ(LocalProvider().downloadedAssetPaths.Count(), 0);
}

TEST(StreamingAssets, APictureThatCannotBeReadLeavesTheImageAsItWas) {
    Harness game;
    const Handle<engine::Object> object = engine::Object::Create("Preview");
    const auto files = object->AddComponent<StreamingAssetsManager>();
    const auto image = object->AddComponent<engine::Image>();
    // Starts the load, gives it two frames, and returns whatever the image then shows, whether new
    // or old.
    const auto show = [&](const char* folder, const char* file) {
        image->StartRoutine(files->SetSpriteOnImage(folder, file, {}, image));
        game.RunFrames(2);
        return image->sprite;
    };
    const Asset<engine::Sprite> star = show("particles", "star.png");
    // Without a first picture, the comparisons below would also hold between two empty sprites.
    ASSERT_TRUE(star);
    engine::Files::Override("Art/broken.png", "not a picture");
    // The first file exists but cannot be decoded, and the second does not exist. Both must leave
    // the star in place and name the file in the error output.
    for (auto [folder, file] : {std::pair{"Art", "broken.png"}, {"Nowhere", "absent.png"}}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(show(folder, file), star);
        EXPECT_TRUE(engine::HasText(testing::internal::GetCapturedStderr(), file));
    }
}

}  // namespace
