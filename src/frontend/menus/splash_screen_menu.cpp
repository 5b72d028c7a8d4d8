/*
 * Gathers the splash pictures and clips, sorts their names into one list and shows them one after
 * another. Start launches GetSplashAssets, which fills _sprites and _videoUrls, then raises
 * MainManager::splashAssetsReady and starts DisplaySequence. Each name in the list is a key of one
 * of those maps, and the map that holds it decides between a faded picture and a played clip.
 * DisplaySequence raises splashScreensDone after the last one.
 */
#include "frontend/menus/splash_screen_menu.h"

#include "engine/platform/web_request.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/video/video_player.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"

#include "core/c.h"
#include "core/m.h"
#include "core/main_manager.h"
#include "data/bundles/asset_bundles_manager.h"
#include "frontend/screen_helpers.h"

namespace {

constexpr const char* kFolder = "SplashScreens";
constexpr const char* kBundle = "ab_splash";
constexpr int kVideoWidth = 1920, kVideoHeight = 1080;
constexpr float kPollSeconds = 0.1f;
constexpr float kPrepareTimeout = 5;
constexpr float kVideoRevealDelay = 0.5f;

/// The folder's pictures in name order; other files are passed over.
std::vector<std::string> ListPictureFiles() {
    std::vector<std::string> paths;
    for (const std::string& name : engine::Files::List(kFolder, "")) {
        if (C::IsValidImageFile(name)) paths.push_back(engine::Files::Locate(fmt::format("{}/{}", kFolder, name)));
    }
    return paths;
}

}  // namespace

void SplashScreenMenu::Describe(engine::Fields& fields) {
    fields("splashVideoNames", splashVideoNames);
    fields("canvas", canvas);
    fields("image", image);
    fields("videoScreen", videoScreen);
    fields("fadeTime", fadeTime);
    fields("displayTime", displayTime);
}

void SplashScreenMenu::OnCreate() { _fadeGroup = GetComponent<engine::CanvasGroup>(); }

void SplashScreenMenu::Start() {
    _videoPlayer = GetComponentInChildren<engine::VideoPlayer>();
    // The player draws into the same texture that videoScreen shows. It is created only when there
    // are clips to play.
    if (_videoPlayer && !splashVideoNames.empty()) {
        _videoPlayer->targetTexture = videoScreen->texture = engine::Texture::Create(kVideoWidth, kVideoHeight);
    }
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = engine::Camera::Main();
    StartRoutine(GetSplashAssets());
}

Routine SplashScreenMenu::GetSplashAssets() {
    // The pictures must be in before their names are copied, as _sprites is filled only by this
    // call.
    co_await CollectPictures();
    for (const auto& [name, sprite] : _sprites) _splashAssetsNames.push_back(name);
    for (const std::string& name : GetSplashVideoNames(kFolder)) {
        _splashAssetsNames.push_back(name);
        _videoUrls[name] = engine::Files::Locate(fmt::format("{}/{}", kFolder, name));
    }
    std::ranges::sort(_splashAssetsNames, frontend::ComesBeforeAsText);

    MainManager::splashAssetsReady = true;
    DisplayAllAssets();
}

Routine SplashScreenMenu::CollectPictures() {
    const std::vector<std::string> files = ListPictureFiles();
    for (const std::string& path : files) {
        engine::WebRequest request(path);
        co_await engine::Until([&request] { return request.IsDone(); });
        if (Asset<engine::Sprite> sprite = engine::Sprite::Decode(request.Text(), {0, 0})) {
            _sprites[path] = std::move(sprite);
        } else {
            engine::Log::Warning("Skipping the unreadable splash picture " + path);
        }
    }
    // One picture file in the folder is enough to keep the built-in pictures out, even if it could
    // not be decoded.
    if (!files.empty()) co_return;

    if (C::IF_LOAD_ASSETS_FROM_BUNDLES) {
        // While it is loaded, the bundle's pictures are found in the built-in folder.
        const Ref<std::shared_ptr<AssetBundle>> bundle;
        co_await M::AssetBundlesManager()->RequestAssetBundle(kBundle, bundle);
        // Held in a member so that the bundle stays loaded until DisplaySequence hands it back.
        _splashScreenAssetBundle = bundle.Value();
    }
    for (const auto& sprite : engine::Resources::LoadAll<engine::Sprite>(kFolder)) _sprites[sprite->Name()] = sprite;
}

Routine SplashScreenMenu::DisplaySequence() {
    co_await engine::Seconds(WaitTime);
    while (_splashIndex < engine::Count(_splashAssetsNames)) co_await DisplayNextAsset();
    // Raised before the last wait and the unloading, so whoever watches the flag is not held up by
    // them. With an empty list it is raised after the first second.
    MainManager::splashScreensDone = true;
    co_await engine::Seconds(WaitTime);
    if (_splashScreenAssetBundle)
        M::AssetBundlesManager()->UnloadAssetBundle(std::exchange(_splashScreenAssetBundle, nullptr));
}

Routine SplashScreenMenu::DisplayNextAsset() {
    const std::string name = _splashAssetsNames.at(_splashIndex);
    if (_sprites.contains(name)) {
        co_await DisplaySprite(_sprites[name]);
    } else if (_videoUrls.contains(name)) {
        co_await DisplayClip(_videoUrls[name]);
    }
    // Moves on for a name found in neither map too; otherwise the loop in DisplaySequence would
    // not end.
    ++_splashIndex;
}

Routine SplashScreenMenu::DisplaySprite(Asset<engine::Sprite> sprite) {
    image->sprite = std::move(sprite);
    co_await Fade(0, 1, fadeTime);
    co_await engine::Seconds(displayTime);
    co_await Fade(1, 0, fadeTime);
}

Routine SplashScreenMenu::Fade(float source, float destination, float overtime) {
    const double start = engine::Time::RealNow();
    // Over 0.8 seconds from 0 to 1, the alpha is 0.25 after 0.2 seconds. A time of zero skips the
    // loop, and with it the division, and goes straight to the destination.
    for (double passed = 0; passed < overtime; passed = engine::Time::RealNow() - start) {
        _fadeGroup->alpha = engine::Lerp(source, destination, static_cast<float>(passed) / overtime);
        co_await engine::NextFrame();
    }
    // The last frame in the loop falls short of the end, so the exact value is set here.
    _fadeGroup->alpha = destination;
}

Routine SplashScreenMenu::DisplayClip(std::string clipUrl) {
    videoScreen->SetActive(false);
    if (_videoPlayer && !clipUrl.empty()) {
        _videoPlayer->url = clipUrl;
        _videoPlayer->Prepare();
        // Checks every 0.1 seconds for about 5 seconds, so a clip that never gets ready cannot
        // hold up the sequence.
        for (float waited = 0; !_videoPlayer->IsPrepared() && waited < kPrepareTimeout; waited += kPollSeconds) {
            co_await engine::Seconds(kPollSeconds);
        }
    }
    if (!_videoPlayer || clipUrl.empty() || !_videoPlayer->IsPrepared()) {
        engine::Log::Warning("Skipping a splash clip that cannot be played");
        co_return;
    }

    _videoPlayer->Play();
    co_await engine::Seconds(kVideoRevealDelay);
    // Shown half a second after the start, which gives the player time to replace what the shared
    // texture held before.
    videoScreen->SetActive(true);
    while (_videoPlayer->IsPlaying()) co_await engine::Seconds(kPollSeconds);
}

void SplashScreenMenu::SetAlpha(float newAlpha) { image->SetAlpha(newAlpha); }
