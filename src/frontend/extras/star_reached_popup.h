#pragma once

#include "ui/popups/popup.h"

namespace engine {
class Image;
}  // namespace engine

/// Announces a star during gameplay, and flies it to the HUD when it has closed.
class StarReachedPopup : public Popup {
public:
    Handle<engine::Image> starImage;

    void Describe(engine::Fields& fields) override;
    void Init() override;

    using Popup::Open;
    /// 1, 2 or 3.
    void Open(int starNumber);
    /// Flies the star that has waited longest.
    void OnCloseAnimationFinish();

private:
    std::deque<int> starsToDisplay;
};
