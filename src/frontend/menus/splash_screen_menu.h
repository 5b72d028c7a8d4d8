#pragma once

#include "engine/engine.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Image;
class RawImage;
class Sprite;
class VideoPlayer;
}  // namespace engine

class AssetBundle;

/// Plays the splash pictures and clips in name order while the game loads behind them.
class SplashScreenMenu : public engine::Component {
public:
    static constexpr float WaitTime = 1;

    std::vector<std::string> splashVideoNames;
    Handle<engine::Canvas> canvas;
    Handle<engine::Image> image;
    /// Keep it outside the fading group: clips are not faded.
    Handle<engine::RawImage> videoScreen;
    float fadeTime = 0.8f;
    float displayTime = 1;

    void Describe(engine::Fields& fields) override;

    Routine GetSplashAssets();
    const std::vector<std::string>& GetSplashVideoNames(const std::string& /*splashDirectoryPath*/) const {
        return splashVideoNames;
    }

    void DisplayAllAssets() { StartRoutine(DisplaySequence()); }
    Routine DisplayNextAsset();
    Routine DisplaySprite(Asset<engine::Sprite> sprite);
    /// A clip that cannot be played is skipped.
    Routine DisplayClip(std::string clipUrl);
    Routine Fade(float source, float destination, float overtime);
    void SetAlpha(float newAlpha);

private:
    void OnCreate() override;
    void Start() override;
    Routine CollectPictures();
    Routine DisplaySequence();

    std::vector<std::string> _splashAssetsNames;
    std::map<std::string, Asset<engine::Sprite>> _sprites;
    std::map<std::string, std::string> _videoUrls;
    int _splashIndex = 0;
    Handle<engine::VideoPlayer> _videoPlayer;
    Handle<engine::CanvasGroup> _fadeGroup;
    std::shared_ptr<AssetBundle> _splashScreenAssetBundle;
};
