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
    void OnAnimationFinish() override;

    using Popup::Open;
    /// 1, 2 or 3.
    void Open(int starNumber);
    /// Flies the star that has waited longest.
    void OnCloseAnimationFinish();

private:
    /// Raises or lowers the words and the star to where they hide no bubble on show, if there is such a place.
    void PlaceClearOfBubbles();

    std::deque<int> starsToDisplay;
};
