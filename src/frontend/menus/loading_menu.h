#pragma once

#include "ui/menu.h"

namespace engine {
class Image;
class SkeletonGraphic;
class Text;
}  // namespace engine

/// The loading screen: a hint, a character and a bar that never fills faster than the minimum loading time.
class LoadingMenu : public Menu {
public:
    Handle<engine::Object> loadingVisuals;
    Handle<engine::Image> progressBar;
    Handle<engine::SkeletonGraphic> skeletonGraphic;
    Handle<engine::Text> loadingHint;
    /// Translation keys.
    std::vector<std::string> genericLoadingScreenHints;
    /// Translation keys of the tips shown until the first shift is won, in place of the others: they speak only of
    /// what a newcomer can use before meeting a guest.
    std::vector<std::string> firstLoadingScreenHints;

    void Describe(engine::Fields& fields) override;
    void Init() override;

    // The visuals
    void ShowLoadingVisuals();
    void HideLoadingVisuals();
    void SetVisualsVisibility(bool visible);
    /// Translated; never the tip on show last while there is another.
    std::string GetRandomLoadingHint() const;
    void SetRandomAnimation();

    // The bar
    void SetProgress(float progress) { actualProgress = std::min(progress, 1.f); }
    void ResetProgress() { ResetProgressBar(); }
    void ResetProgressBar();
    void SetLoadBarFill(float val);
    bool LoadingBarInProgress() const { return _barRoutine.IsRunning(); }

private:
    Routine RunBar();
    Routine LoadCharacter();
    std::string RandomHintKey() const;

    bool initialized = false;
    float actualProgress = 0;
    /// The key of the tip last shown.
    std::string _shownHint;
    engine::RoutineHandle _barRoutine;
};
